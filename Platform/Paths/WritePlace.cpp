#include "WritePlace.h"

#include "OthersMayChange.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace {

// As many links as the kernel follows in one path.
constexpr int linkLimit = 40;
constexpr int pathFlags = O_PATH | O_CLOEXEC;
constexpr mode_t folderMode = 0777;

// Whether the link described by link, standing in the folder held by folder,
// stands where no other account could have put it. A link with a second
// name may have been given it by another account, from wherever the user
// keeps it.
bool MayFollowLinkIn(int folder, const struct stat& link)
{
    struct stat info;
    if (fstat(folder, &info) != 0)
        return false;
    if ((info.st_mode & S_ISVTX) && IsUserOrRoot(info.st_uid) && IsUserOrRoot(link.st_uid) && link.st_nlink == 1)
        return true;
    return !OthersMayChange(folder);
}

bool OnProcFileSystem(int fd)
{
    struct statfs info;
    return fstatfs(fd, &info) == 0 && info.f_type == PROC_SUPER_MAGIC;
}

// The text of the link held by fd, an O_PATH descriptor of the link itself.
bool LinkText(int fd, std::string& text)
{
    char buffer[PATH_MAX];
    const ssize_t length = readlinkat(fd, "", buffer, sizeof buffer);
    if (length < 0)
        return false;
    if (static_cast<std::size_t>(length) == sizeof buffer) {
        errno = ENAMETOOLONG;
        return false;
    }
    text.assign(buffer, static_cast<std::size_t>(length));
    return true;
}

// The folder held by fd (an O_PATH descriptor), open as a directory that can
// be synced; a folder we may enter but not list stays held as it is.
int AsDirectory(Descriptor held)
{
    if (!held.isOpen())
        return -1;
    const int fd = openat(held.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 || errno != EACCES ? fd : held.release();
}

// The link at name in parent, when it may be followed, with its text; false
// with errno (ELOOP for a link not followed, ENOTDIR for no link).
bool FollowedLink(int parent, const std::string& name, int& links, std::string& text)
{
    const Descriptor entry(openat(parent, name.c_str(), pathFlags | O_NOFOLLOW));
    struct stat info;
    if (!entry.isOpen() || fstat(entry.get(), &info) != 0)
        return false;
    if (!S_ISLNK(info.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    if (links >= linkLimit || !MayFollowLinkIn(parent, info)) {
        errno = ELOOP;
        return false;
    }
    ++links;
    return LinkText(entry.get(), text);
}

// The folder text leads to from base, in one call, when no name on its way
// is a symbolic link; -1 when one is, or the kernel cannot tell (ENOSYS).
int FolderWithoutLinks(int base, const std::string& text)
{
    struct open_how how {};
    how.flags = O_PATH | O_CLOEXEC | O_DIRECTORY;
    how.resolve = RESOLVE_NO_SYMLINKS;
    return static_cast<int>(syscall(SYS_openat2, base, text.empty() ? "." : text.c_str(), &how, sizeof how));
}

int FolderAt(int base, const std::string& text, int& links, bool make);

// The folder name inside parent, reached through a link there only under the
// rule. With make, a missing folder is made first.
int EnterFolder(int parent, const std::string& name, int& links, bool make)
{
    if (name == "..")
        return openat(parent, "..", pathFlags | O_DIRECTORY);
    // O_DIRECTORY also mounts what an automounter keeps at the name.
    const int folder = openat(parent, name.c_str(), pathFlags | O_DIRECTORY | O_NOFOLLOW);
    if (folder >= 0)
        return folder;
    if (errno == ENOENT && make) {
        if (mkdirat(parent, name.c_str(), folderMode) != 0 && errno != EEXIST)
            return -1;
        // Whatever stands at the name now, made by us or not, is judged.
        return EnterFolder(parent, name, links, false);
    }
    if (errno != ENOTDIR)
        return -1;
    // Nobody can plant a link in /proc, and its links (a held folder's
    // /proc/self/fd/N) lead to the very folder held, whatever its name is now.
    if (OnProcFileSystem(parent))
        return openat(parent, name.c_str(), pathFlags | O_DIRECTORY);
    std::string text;
    if (!FollowedLink(parent, name, links, text))
        return -1;
    return FolderAt(parent, text, links, false);
}

// The folder that text leads to from base, walked one name at a time from
// "/" for an absolute text. With make, missing folders of text are made.
int FolderAt(int base, const std::string& text, int& links, bool make)
{
    // A way without links has nothing to judge.
    const int direct = FolderWithoutLinks(base, text);
    if (direct >= 0)
        return direct;
    const bool absolute = !text.empty() && text.front() == '/';
    Descriptor current(absolute ? open("/", pathFlags | O_DIRECTORY) : openat(base, ".", pathFlags | O_DIRECTORY));
    std::size_t start = 0;
    while (current.isOpen() && start < text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string name = text.substr(start, end - start);
        start = end + 1;
        if (!name.empty() && name != ".")
            current.reset(EnterFolder(current.get(), name, links, make));
    }
    return current.release();
}

bool PlaceAt(int base, const std::string& text, int& links, Descriptor& folder, std::string& name);

// The place of the entry name in the folder held: where a link there leads,
// when the rule lets it be followed.
bool PlaceIn(Descriptor held, const std::string& name, int& links, Descriptor& folder, std::string& placed)
{
    if (name == "." || name == "..") {
        errno = EISDIR;
        return false;
    }
    std::string text;
    if (FollowedLink(held.get(), name, links, text))
        return PlaceAt(held.get(), text, links, folder, placed);
    if (errno != ENOTDIR && errno != ENOENT)
        return false;
    folder.reset(AsDirectory(std::move(held)));
    placed = name;
    return folder.isOpen();
}

// The place of the file that text names, seen from base.
bool PlaceAt(int base, const std::string& text, int& links, Descriptor& folder, std::string& name)
{
    if (text.empty() || text.back() == '/') {
        errno = text.empty() ? ENOENT : EISDIR;
        return false;
    }
    const std::size_t slash = text.rfind('/');
    Descriptor held(FolderAt(base, slash == std::string::npos ? std::string() : text.substr(0, slash + 1), links,
                             false));
    if (!held.isOpen())
        return false;
    return PlaceIn(std::move(held), slash == std::string::npos ? text : text.substr(slash + 1), links, folder,
                   name);
}

}  // namespace

bool WritePlace::resolve(const char* path)
{
    return resolveIn(AT_FDCWD, path);
}

bool WritePlace::resolveIn(int parent, const char* name)
{
    int links = 0;
    m_folder.reset(-1);
    m_name.clear();
    if (!PlaceAt(parent, name, links, m_folder, m_name)) {
        const int error = errno;
        m_folder.reset(-1);
        m_name.clear();
        errno = error;
        return false;
    }
    return true;
}

bool WritePlace::resolveFolderOf(const char* path)
{
    const std::string text(path);
    const std::size_t slash = text.rfind('/');
    m_folder.reset(OpenFolderForWriting(FolderOfPath(text).c_str()));
    m_name = slash == std::string::npos ? text : text.substr(slash + 1);
    return m_folder.isOpen();
}

int OpenFolderForWriting(const char* path)
{
    return OpenFolderForWritingIn(AT_FDCWD, path);
}

int OpenFolderForWritingIn(int parent, const char* name)
{
    if (*name == '\0') {
        errno = ENOENT;
        return -1;
    }
    int links = 0;
    return AsDirectory(Descriptor(FolderAt(parent, name, links, false)));
}

int MakeFolderForWriting(const char* path)
{
    if (*path == '\0') {
        errno = ENOENT;
        return -1;
    }
    int links = 0;
    return AsDirectory(Descriptor(FolderAt(AT_FDCWD, path, links, true)));
}

bool MayChangeFileIn(int folder, const struct stat& status)
{
    if (!S_ISREG(status.st_mode))
        return true;
    if (status.st_nlink > 1 && OthersMayChange(folder)) {
        errno = EMLINK;
        return false;
    }
    if (IsUserOrRoot(status.st_uid))
        return true;
    struct stat info;
    if (fstat(folder, &info) != 0)
        return false;
    if (info.st_mode & S_IWOTH) {
        errno = othersFileError;
        return false;
    }
    return true;
}

std::string FolderOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}
