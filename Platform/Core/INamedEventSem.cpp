/*
 * Implements the FIFO-based named event. The constructor claims the name by making the FIFO and
 * holding both of its ends open; wait polls the read end, reset drains it, and the static post
 * writes one byte through a fresh non-blocking open. The device and inode recorded at creation let
 * the destructor remove the name only while it still leads to this FIFO.
 */
#include "INamedEventSem.h"

#include "IException.h"
#include "SystemObjectName.h"
#include "WaitTime.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens the FIFO at path for writing without blocking; -1 with errno ENXIO
// when no process has it open for reading.
int OpenForPosting(const char* path)
{
    struct stat status;
    // lstat together with O_NOFOLLOW means a symbolic link at the path is neither followed nor
    // taken for a FIFO.
    if (lstat(path, &status) != 0)
        return -1;
    if (!S_ISFIFO(status.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    return open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
}

[[noreturn]] void ThrowAccessError(const char* text, int error)
{
    ITHROW(IAccessError(text, static_cast<unsigned long>(error), IException::recoverable));
}

}  // namespace

INamedEventSem::INamedEventSem(const IString& name)
    : m_path(SystemObjectPath(name))
{
    if (m_path.length() == 0)
        ThrowAccessError("The event cannot have this name.", EINVAL);
    // When the name exists, a probe decides: a FIFO someone reads is a live event, ENXIO marks a
    // dead one that is removed before mkfifo is tried again, and anything else is refused.
    while (mkfifo(m_path, S_IRUSR | S_IWUSR) != 0) {
        if (errno != EEXIST)
            ThrowAccessError("The event cannot be created.", errno);
        const int probe = OpenForPosting(m_path);
        if (probe >= 0) {
            close(probe);
            ThrowAccessError("An event of this name exists.", EEXIST);
        }
        if (errno != ENXIO)
            ThrowAccessError("The name is taken by another kind of file.", errno);
        // ENOENT means another process removed the FIFO meanwhile, so the loop simply tries again.
        if (unlink(m_path) != 0 && errno != ENOENT)  // left behind by a creator that died
            ThrowAccessError("The event cannot be created.", errno);
    }
    // The read end must be open first: a non-blocking open for writing with no reader fails with
    // ENXIO.
    m_readFd = open(m_path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (m_readFd >= 0)
        m_writeFd = open(m_path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    struct stat status;
    // fstat on the open descriptor records the FIFO actually opened, not whatever the name leads
    // to later.
    if (m_writeFd < 0 || fstat(m_readFd, &status) != 0) {
        const int error = errno;
        if (m_readFd >= 0)
            close(m_readFd);
        unlink(m_path);
        ThrowAccessError("The event cannot be created.", error);
    }
    m_device = status.st_dev;
    m_inode = status.st_ino;
}

INamedEventSem::~INamedEventSem()
{
    struct stat status;
    // A FIFO made under the same name by a later creator has another identity and is left in
    // place.
    if (lstat(m_path, &status) == 0 && status.st_dev == m_device && status.st_ino == m_inode)
        unlink(m_path);
    close(m_writeFd);
    close(m_readFd);
}

void INamedEventSem::reset()
{
    char buffer[256];
    // With the write end held, an empty FIFO gives -1 with EAGAIN rather than end-of-file, which
    // ends the loop.
    while (read(m_readFd, buffer, sizeof buffer) > 0) {
    }
}

bool INamedEventSem::wait(long timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + WaitDuration(timeoutMs);
    for (;;) {
        int pollMs = -1;
        if (timeoutMs >= 0) {
            // Rounding up keeps poll from returning a millisecond early; a deadline already passed
            // gives 0, so poll only looks.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            pollMs = static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX));
        }
        pollfd entry{m_readFd, POLLIN, 0};
        const int ready = poll(&entry, 1, pollMs);
        if (ready > 0)
            return (entry.revents & POLLIN) != 0;
        // An interrupted poll is retried with the time left recomputed.
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool INamedEventSem::post(const IString& name)
{
    const IString path = SystemObjectPath(name);
    if (path.length() == 0)
        return false;
    const int fd = OpenForPosting(path);
    if (fd < 0)
        return false;
    const char signal = 1;
    ssize_t written;
    do
        written = write(fd, &signal, 1);
    while (written < 0 && errno == EINTR);
    // EAGAIN means the FIFO is full and therefore already posted, which counts as success.
    const bool posted = written == 1 || (written < 0 && errno == EAGAIN);
    close(fd);
    return posted;
}
