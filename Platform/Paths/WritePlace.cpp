#include "WritePlace.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/magic.h>
#include <string>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace {

// As many links as the kernel follows in one path.
constexpr int linkLimit = 40;
constexpr int pathFlags = O_PATH | O_CLOEXEC;

// Whether the link is one the user could have made: his own or root's.
bool Trusted(const struct stat& link)
{
    return link.st_uid == geteuid() || link.st_uid == 0;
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

int FolderAt(int base, std::string text, int links);

// The folder name inside parent, following a link there only under the rule.
int EnterFolder(int parent, const std::string& name, int links)
{
    if (name == "." || name == "..")
        return openat(parent, name.c_str(), pathFlags | O_DIRECTORY);
    Descriptor entry(openat(parent, name.c_str(), pathFlags | O_NOFOLLOW));
    struct stat info;
    if (!entry.isOpen() || fstat(entry.get(), &info) != 0)
        return -1;
    if (S_ISDIR(info.st_mode))
        return entry.release();
    if (!S_ISLNK(info.st_mode)) {
        errno = ENOTDIR;
        return -1;
    }
    if (!Trusted(info) || links >= linkLimit) {
        errno = ELOOP;
        return -1;
    }
    // Nobody can plant a link in /proc, and its links (a held folder's
    // /proc/self/fd/N) lead to the very folder held, whatever its name is now.
    if (OnProcFileSystem(parent))
        return openat(parent, name.c_str(), pathFlags | O_DIRECTORY);
    std::string text;
    if (!LinkText(entry.get(), text))
        return -1;
    return FolderAt(parent, std::move(text), links + 1);
}

// The folder that text leads to from base: what lies above its last part is
// followed as it is, the last part under the rule.
int FolderAt(int base, std::string text, int links)
{
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    if (text.empty())
        return openat(base, ".", pathFlags | O_DIRECTORY);
    if (text == "/")
        return open("/", pathFlags | O_DIRECTORY);
    const std::size_t slash = text.rfind('/');
    if (slash == std::string::npos)
        return EnterFolder(base, text, links);
    const std::string above = slash == 0 ? std::string("/") : text.substr(0, slash);
    const Descriptor aboveFolder(openat(base, above.c_str(), pathFlags | O_DIRECTORY));
    if (!aboveFolder.isOpen())
        return -1;
    return EnterFolder(aboveFolder.get(), text.substr(slash + 1), links);
}

bool PlaceAt(int base, const std::string& text, int links, Descriptor& folder, std::string& name);

// The place of the entry name in the folder held: where a link there leads,
// when the rule lets it be followed.
bool PlaceIn(Descriptor held, const std::string& name, int links, Descriptor& folder, std::string& placed)
{
    if (name == "." || name == "..") {
        errno = EISDIR;
        return false;
    }
    const Descriptor entry(openat(held.get(), name.c_str(), pathFlags | O_NOFOLLOW));
    if (!entry.isOpen() && errno != ENOENT)
        return false;
    struct stat info;
    if (entry.isOpen() && fstat(entry.get(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (!Trusted(info) || links >= linkLimit) {
            errno = ELOOP;
            return false;
        }
        std::string text;
        return LinkText(entry.get(), text) && PlaceAt(held.get(), text, links + 1, folder, placed);
    }
    folder.reset(AsDirectory(std::move(held)));
    placed = name;
    return folder.isOpen();
}

// The place of the file that text names, seen from base.
bool PlaceAt(int base, const std::string& text, int links, Descriptor& folder, std::string& name)
{
    if (text.empty() || text.back() == '/') {
        errno = text.empty() ? ENOENT : EISDIR;
        return false;
    }
    const std::size_t slash = text.rfind('/');
    // A bare name stands in base itself, which was judged on the way here.
    Descriptor held(slash == std::string::npos
                        ? openat(base, ".", pathFlags | O_DIRECTORY)
                        : FolderAt(base, slash == 0 ? std::string("/") : text.substr(0, slash), links));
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
    const std::string text(name);
    m_folder.reset(-1);
    m_name.clear();
    if (!PlaceAt(parent, text, 0, m_folder, m_name)) {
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
    return AsDirectory(Descriptor(FolderAt(AT_FDCWD, path, 0)));
}

int OpenFolderForWritingIn(int parent, const char* name)
{
    if (*name == '\0') {
        errno = ENOENT;
        return -1;
    }
    return AsDirectory(Descriptor(EnterFolder(parent, name, 0)));
}

std::string FolderOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}
