#include "FileOperations.h"

#include "OpenRegularFile.h"
#include "TemporaryFileName.h"
#include "WritablePath.h"

#include <cerrno>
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

// An ownerOnly file opened for writing loses what its mode gave others
// before; true when it has, or has nothing to lose.
bool KeepToOwner(int fd, int flags, IFilePermissions permissions)
{
    return permissions != IFilePermissions::ownerOnly || (flags & O_ACCMODE) == O_RDONLY
        || fchmod(fd, ownerOnlyMode) == 0;
}

// The descriptor fd of an open of a file in folder when it is a regular
// file that the open may change (WritePlace.h), made blocking as flags ask,
// emptied when they ask for O_TRUNC and kept to the owner as permissions ask;
// else closed. -1 with errno on failure.
int Checked(int fd, int folder, int flags, IFilePermissions permissions)
{
    if (fd < 0)
        return -1;
    const bool writes = (flags & O_ACCMODE) != O_RDONLY || (flags & O_TRUNC) != 0;
    struct stat status {};
    int error = 0;
    if (fstat(fd, &status) != 0)
        error = errno;
    else if (!S_ISREG(status.st_mode))
        error = S_ISDIR(status.st_mode) ? EISDIR : ENXIO;
    else if (writes && !MayChangeFileIn(folder, status))
        error = errno;
    else if (!(flags & O_NONBLOCK) && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    else if ((flags & O_TRUNC) && status.st_size != 0 && ftruncate(fd, 0) != 0)
        error = errno;
    else if (!KeepToOwner(fd, flags, permissions))
        error = errno;
    if (error == 0)
        return fd;
    close(fd);
    errno = error;
    return -1;
}

}  // namespace

int OpenFile(const IString& path, int flags, IFilePermissions permissions, IFileLinks links)
{
    const bool writes = (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
    if ((flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL)) {
        // A new file: whatever stands at the name, a link too, takes it, as
        // open(2) has it.
        WritablePath place;
        return place.resolveFolderOf(path) ? OpenFileIn(place.folder(), place.name(), flags, permissions) : -1;
    }
    if (writes || links == IFileLinks::trusted) {
        WritablePath place;
        return place.resolve(path) ? OpenFileIn(place.folder(), place.name(), flags, permissions) : -1;
    }
    return OpenRegularFile(path, flags);
}

int OpenFileIn(int folder, const IString& name, int flags, IFilePermissions permissions)
{
    struct stat status {};
    if (!(flags & O_EXCL) && fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : S_ISLNK(status.st_mode) ? ELOOP : ENXIO;
        return -1;
    }
    // O_NONBLOCK keeps the open of a pipe put there meanwhile from waiting
    // for its other end. The file is emptied only once it is known to be
    // one that may be changed.
    return Checked(openat(folder, name, (flags & ~O_TRUNC) | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                          CreationMode(permissions)),
                   folder, flags, permissions);
}

bool DeleteFile(const IString& path)
{
    WritablePath place;
    return place.resolveFolderOf(path) && unlinkat(place.folder(), place.name(), 0) == 0;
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
    WritablePath place;
    return place.resolveFolderOf(path) && unlinkat(place.folder(), place.name(), AT_REMOVEDIR) == 0;
}

bool RenameFile(const IString& from, const IString& to)
{
    WritablePath fromPlace;
    WritablePath toPlace;
    return fromPlace.resolveFolderOf(from) && toPlace.resolveFolderOf(to)
        && RenameFileAt(fromPlace.folder(), fromPlace.name(), toPlace.folder(), toPlace.name());
}

bool RenameFileAt(int fromFolder, const IString& from, int toFolder, const IString& to)
{
    if (renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot refuse to replace by itself.
    struct stat existing;
    if (fstatat(toFolder, to, &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    return renameat(fromFolder, from, toFolder, to) == 0;
}

IString LinkUnderTemporaryName(int folder, const IString& name, const IString& beside)
{
    // Another writer may have taken a name between its choice and the link.
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const IString temporary = TemporaryNameBeside(beside);
        if (linkat(folder, name, folder, temporary, 0) == 0)
            return temporary;
        if (errno != EEXIST)
            break;
    }
    return IString();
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
    const Descriptor folder(MakeFolderForWriting(path));
    return folder.isOpen();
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
