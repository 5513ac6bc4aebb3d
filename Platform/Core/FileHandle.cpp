/*
 * Wraps one descriptor. Open turns access into open(2) flags and sharing modes into advisory lock
 * operations, takes the lock, and only then empties a file being truncated, before the new
 * descriptor replaces the held one. Positioned reads and writes loop over short transfers, and
 * share changes the lock afterwards.
 */
#include "FileHandle.h"

#include "AdvisoryLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Any value other than read or write, readWrite included, ends at O_RDWR.
int AccessFlags(FileHandle::Access access)
{
    switch (access) {
    case FileHandle::Access::read:
        return O_RDONLY;
    case FileHandle::Access::write:
        return O_WRONLY;
    case FileHandle::Access::readWrite:
        break;
    }
    return O_RDWR;
}

// A handle that may write must keep out anyone who denies writing, and one
// that denies reading must keep out every other locker: both need the
// exclusive lock. A reader that denies writing shares its lock with other
// such readers. A plain reader takes no lock.
int LockOperation(FileHandle::Access access, FileHandle::Share share)
{
    if (access != FileHandle::Access::read || share == FileHandle::Share::denyRead ||
        share == FileHandle::Share::denyReadWrite)
        return LOCK_EX;
    if (share == FileHandle::Share::denyWrite)
        return LOCK_SH;
    return 0;
}

}

FileHandle::~FileHandle()
{
    close();
}

// The source is left at -1, so its destructor and close do nothing.
FileHandle::FileHandle(FileHandle&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

bool FileHandle::open(const IString& name, Access access, Action action, Share share,
                      IFilePermissions permissions, IFileLinks links)
{
    int flags = AccessFlags(access);
    // No O_TRUNC here: emptying waits until the lock is held, further down.
    if (action == Action::createOrTruncate)
        flags |= O_CREAT;
    else if (action == Action::createNew)
        flags |= O_CREAT | O_EXCL;
    int fd = OpenFile(name, flags, permissions, links);
    if (fd < 0)
        return false;

    bool ok = true;
    // Example: read with denyWrite asks LOCK_SH; write with denyNone still asks LOCK_EX; read with
    // denyNone takes no lock.
    if (int operation = LockOperation(access, share))
        ok = TryLock(fd, operation);
    struct stat info;
    if (ok && action == Action::createOrTruncate)
        ok = fstat(fd, &info) == 0 && (info.st_size == 0 || ftruncate(fd, 0) == 0);
    if (!ok) {
        ::close(fd);
        return false;
    }
    // The held file is closed only once the new one is ready.
    close();
    m_fd = fd;
    return true;
}

bool FileHandle::close()
{
    if (m_fd < 0)
        return true;
    // m_fd is cleared before the call, so a failed close never leaves it to be closed again; EINTR
    // counts as success.
    int result = ::close(std::exchange(m_fd, -1));
    return result == 0 || errno == EINTR;
}

bool FileHandle::share(Share share)
{
    if (m_fd < 0)
        return false;
    // denyNone yields 0 from LockOperation, which becomes LOCK_UN and gives the lock up.
    const int operation = LockOperation(Access::read, share);
    return TryLock(m_fd, operation ? operation : LOCK_UN);
}

long FileHandle::size() const
{
    struct stat info;
    if (m_fd < 0 || fstat(m_fd, &info) != 0)
        return 0;
    return info.st_size;
}

bool FileHandle::refersTo(const IString& path) const
{
    struct stat open;
    struct stat named;
    return m_fd >= 0 && fstat(m_fd, &open) == 0 && stat(path, &named) == 0 && open.st_dev == named.st_dev
        && open.st_ino == named.st_ino;
}

long FileHandle::readAt(long offset, void* data, long count) const
{
    long done = 0;
    // Short reads and EINTR loop; 0 (end of file) or an error stops. Example: count 100, pread
    // gives 60 then 0, result 60.
    while (m_fd >= 0 && done < count) {
        ssize_t n = pread(m_fd, static_cast<char*>(data) + done,
                          static_cast<size_t>(count - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

long FileHandle::writeAt(long offset, const void* data, long count)
{
    long done = 0;
    // Same loop as readAt; a pwrite of 0 bytes also stops it.
    while (m_fd >= 0 && done < count) {
        ssize_t n = pwrite(m_fd, static_cast<const char*>(data) + done,
                           static_cast<size_t>(count - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}
