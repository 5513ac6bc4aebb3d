/*
 * Finds the file a rewrite should land on by walking a chain of symbolic links one name at a time.
 * Each step opens the name's folder, then opens the name itself without following it. A link is
 * followed only when its owner is the user, root or the folder's owner. Relative link text is
 * resolved against the link's own folder.
 */
#include "RewriteTarget.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Handle {
public:
    explicit Handle(int fd) : m_fd(fd) {}
    ~Handle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    operator int() const { return m_fd; }

private:
    int m_fd;
};

// Link owned by the effective user, by root, or by whoever owns the folder holding it.
bool userCouldHaveMade(const struct stat& link, const struct stat& folder)
{
    return link.st_uid == ::geteuid() || link.st_uid == 0 || link.st_uid == folder.st_uid;
}

} // namespace

C_String FolderOf(const char* path)
{
    const C_String text(path);
    // Examples: "a/b" gives "a", "/a" gives "/", and "b" gives ".".
    const int slash = text.RevFind('/', C_String::eos);
    if (slash == C_String::notFound)
        return ".";
    return slash == 0 ? C_String("/") : text.Left(slash);
}

C_String RewriteTarget(const char* path)
{
    C_String current(path);
    // followed counts the links already read; one more link at maxFollowedLinks gives empty.
    for (int followed = 0;; ++followed) {
        const int slash = current.RevFind('/', C_String::eos);
        const C_String name = current.SubString(slash + 1);
        // A path ending in "/" names no entry, so it is refused.
        if (name.Length() == 0)
            return C_String();
        const Handle folder(::open(FolderOf(current), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (folder < 0)
            return C_String();
        // The link is judged and read through this one descriptor, so that
        // the text followed is the text of the link whose owner was checked.
        const Handle link(::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (link < 0)
            return errno == ENOENT ? current : C_String();
        struct stat linkStatus;
        if (::fstat(link, &linkStatus) != 0)
            return C_String();
        if (!S_ISLNK(linkStatus.st_mode))
            return current;
        struct stat folderStatus;
        if (followed == maxFollowedLinks || ::fstat(folder, &folderStatus) != 0 ||
            !userCouldHaveMade(linkStatus, folderStatus))
            return C_String();
        char text[PATH_MAX + 1];
        // With an empty path, the O_PATH descriptor's own link text is read. A result of PATH_MAX
        // bytes may be cut short, so it is refused.
        const ssize_t length = ::readlinkat(link, "", text, PATH_MAX);
        if (length <= 0 || length == PATH_MAX)
            return C_String();
        text[length] = '\0';
        // A relative text replaces only the last name: "a/l" linking to "x/y" gives "a/x/y".
        current = text[0] == '/' ? C_String(text) : current.Left(slash + 1) + text;
    }
}
