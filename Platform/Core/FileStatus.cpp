/*
 * Answers questions about one path with stat, which follows symbolic links, except QueryEntryKind,
 * which uses lstat to see a link itself. An empty path is refused before any system call, and the
 * two identity tests compare device and inode numbers.
 */
#include "FileStatus.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Example: "/a/b/" is trimmed to "/a/b" and gives "b"; "/" stays "/" because a one-byte path is
// never trimmed.
IString LastPart(const IString& path)
{
    IString trimmed = path;
    if (trimmed.length() > 1)
        trimmed.stripTrailing('/');
    const unsigned long slash = trimmed.lastIndexOf('/');
    return slash == 0 || trimmed.length() == 1 ? trimmed : trimmed.subString(slash + 1);
}

}  // namespace

bool QueryFileStatus(const IString& path, IFileStatus& status)
{
    struct stat info;
    if (path.length() == 0 || stat(path, &info) != 0)
        return false;
    status.name = LastPart(path);
    status.isDirectory = S_ISDIR(info.st_mode);
    // Directory sizes from stat are discarded so callers see 0.
    status.size = status.isDirectory ? 0 : static_cast<std::uint64_t>(info.st_size);
    status.lastWrite = info.st_mtime;
    // Checked for length first, so an empty name is never indexed.
    status.isHidden = status.name.length() > 0 && status.name[1] == '.';
    return true;
}

bool QueryFileVersion(const IString& path, IFileVersion& version)
{
    struct stat info;
    // Anything but a regular file, a directory included, yields false.
    if (path.length() == 0 || stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Seconds and nanoseconds fold into one count: 5 s and 7 ns give 5000000007.
    constexpr std::int64_t nanoseconds = 1000000000;
    version.device = info.st_dev;
    version.inode = info.st_ino;
    version.size = static_cast<std::uint64_t>(info.st_size);
    version.modified = info.st_mtim.tv_sec * nanoseconds + info.st_mtim.tv_nsec;
    version.changed = info.st_ctim.tv_sec * nanoseconds + info.st_ctim.tv_nsec;
    return true;
}

bool FileExists(const IString& path)
{
    struct stat info;
    return path.length() > 0 && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(const IString& path)
{
    struct stat info;
    return path.length() > 0 && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

IEntryKind QueryEntryKind(const IString& path)
{
    struct stat info;
    // lstat keeps a link from being followed, so a link to a file counts as other.
    if (path.length() == 0 || lstat(path, &info) != 0)
        return IEntryKind::none;
    if (S_ISREG(info.st_mode))
        return IEntryKind::regularFile;
    if (S_ISDIR(info.st_mode))
        return IEntryKind::directory;
    return IEntryKind::other;
}

bool IsSameFile(const IString& first, const IString& second)
{
    struct stat firstInfo;
    struct stat secondInfo;
    return first.length() > 0 && second.length() > 0 && stat(first, &firstInfo) == 0
           && stat(second, &secondInfo) == 0 && firstInfo.st_dev == secondInfo.st_dev
           && firstInfo.st_ino == secondInfo.st_ino;
}

bool NamesOpenFile(const IString& path, int fd)
{
    struct stat open;
    struct stat named;
    return fd >= 0 && path.length() > 0 && fstat(fd, &open) == 0 && stat(path, &named) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}
