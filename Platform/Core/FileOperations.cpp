#include "FileOperations.h"

#include "FileStatus.h"
#include "TemporaryFileName.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t standardMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
constexpr mode_t ownerOnlyMode = S_IRUSR | S_IWUSR;
constexpr mode_t noOthersMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;

mode_t CreationMode(IFilePermissions permissions)
{
    switch (permissions) {
    case IFilePermissions::ownerOnly:
        return ownerOnlyMode;
    case IFilePermissions::noOthers:
        return noOthersMode;
    case IFilePermissions::standard:
        break;
    }
    return standardMode;
}

// open(2) flags for an fopen mode; -1 for a mode fopen does not know.
int FlagsOfStreamMode(const char* mode)
{
    if (!mode || !*mode)
        return -1;
    const bool update = std::strchr(mode + 1, '+') != nullptr;
    switch (mode[0]) {
    case 'r':
        return update ? O_RDWR : O_RDONLY;
    case 'w':
        // "x" creates the file only when it does not exist yet.
        return (update ? O_RDWR : O_WRONLY) | O_CREAT | (std::strchr(mode + 1, 'x') ? O_EXCL : O_TRUNC);
    case 'a':
        return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    default:
        return -1;
    }
}

// An ownerOnly file opened for writing loses what its mode gave others
// before; true when it has, or has nothing to lose.
bool KeepToOwner(int fd, int flags, IFilePermissions permissions)
{
    return permissions != IFilePermissions::ownerOnly || (flags & O_ACCMODE) == O_RDONLY
        || fchmod(fd, ownerOnlyMode) == 0;
}

}  // namespace

int OpenFile(const IString& path, int flags, IFilePermissions permissions)
{
    // O_NONBLOCK keeps the open of a pipe from waiting for its other end; it
    // means nothing to a regular file and is taken off again all the same.
    const int fd = open(path, flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, CreationMode(permissions));
    if (fd < 0)
        return -1;
    struct stat status {};
    int error = 0;
    if (fstat(fd, &status) != 0)
        error = errno;
    else if (!S_ISREG(status.st_mode))
        error = S_ISDIR(status.st_mode) ? EISDIR : ENXIO;
    else if (!(flags & O_NONBLOCK) && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    else if (!KeepToOwner(fd, flags, permissions))
        error = errno;
    if (error == 0)
        return fd;
    close(fd);
    errno = error;
    return -1;
}

std::FILE* OpenFileStream(const IString& path, const char* mode, IFilePermissions permissions)
{
    const int flags = FlagsOfStreamMode(mode);
    if (flags < 0) {
        errno = EINVAL;
        return nullptr;
    }
    const int fd = open(path, flags | O_CLOEXEC, CreationMode(permissions));
    if (fd < 0)
        return nullptr;
    std::FILE* stream = KeepToOwner(fd, flags, permissions) ? fdopen(fd, mode) : nullptr;
    if (!stream) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return stream;
}

bool DeleteFile(const IString& path)
{
    return unlink(path) == 0;
}

bool TruncateFile(const IString& path, long length)
{
    int result;
    do
        result = truncate(path, length);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

bool CreateEmptyFile(const IString& path)
{
    const int fd = OpenFile(path, O_WRONLY | O_CREAT);
    if (fd < 0)
        return false;
    const bool emptied = ftruncate(fd, 0) == 0;
    close(fd);
    return emptied;
}

bool DeleteDirectory(const IString& path)
{
    return rmdir(path) == 0;
}

bool RenameFile(const IString& from, const IString& to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot refuse to replace by itself.
    struct stat existing;
    if (lstat(to, &existing) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from, to) == 0;
}

IString LinkUnderTemporaryName(const IString& path, const IString& beside)
{
    // Another writer may have taken a name between its choice and the link.
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const IString name = TemporaryNameBeside(beside);
        if (link(path, name) == 0)
            return name;
        if (errno != EEXIST)
            break;
    }
    return IString();
}

IString CreateUniqueDirectory(const IString& prefix)
{
    std::string name = std::string(prefix) + "XXXXXX";
    return mkdtemp(name.data()) ? IString(name.c_str()) : IString();
}

IString AbsolutePath(const IString& path)
{
    if (path[1] == '/')
        return path;
    const IString current = CurrentDirectory();
    return (current == "/" ? current : current + "/") + path;
}

bool CreateDirectories(const IString& path)
{
    if (path.length() == 0)
        return false;
    std::error_code ignored;
    std::filesystem::create_directories(static_cast<const char*>(path), ignored);
    return DirectoryExists(path);
}

bool CreatePrivateDirectory(const IString& path)
{
    return mkdir(path, 0700) == 0;
}

IString CurrentDirectory()
{
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? IString() : IString(current.c_str());
}

bool SetCurrentDirectory(const IString& path)
{
    return chdir(path) == 0;
}
