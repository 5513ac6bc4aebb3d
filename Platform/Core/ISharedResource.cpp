/*
 * Implements a lock shared by processes from one or two lock files. The constructor opens each
 * file it can and records why any could not be opened. lock() first takes the in-process mutex,
 * then flocks the files only at the outermost level, and unlock() reverses this when the depth
 * returns to zero. Both files come under one deadline, and a partial lock is undone before
 * failing.
 */
#include "ISharedResource.h"

#include "IException.h"
#include "WaitTime.h"

#include <cerrno>
#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr auto retryInterval = std::chrono::milliseconds(10);
constexpr int lockFileFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW;
constexpr mode_t lockFileMode = S_IRUSR | S_IWUSR;

}  // namespace

ISharedResource::ISharedResource(const IString& name)
{
    const IString fileName = SystemObjectFileName(name);
    if (fileName.length() == 0) {
        m_openError = EINVAL;
        return;
    }
    const IString directory = SystemObjectDirectory(&m_directoryFault);
    if (directory.length()) {
        // The directory string is concatenated directly, so it carries its trailing separator; the
        // fault's folder drops that last character.
        m_fd = open(directory + fileName, lockFileFlags | O_CREAT, lockFileMode);
        if (m_fd < 0) {
            m_directoryFault.error = errno;
            m_directoryFault.folder = directory.subString(1, directory.length() - 1);
            m_directoryFault.owner = static_cast<long>(geteuid());
        }
    }
    // Every start takes the substitute's lock too where it can, whichever
    // directory served the one before: so two starts meet in one of them.
    const Descriptor substitute = OpenSubstituteObjectDirectory(&m_substituteFault);
    if (substitute.isOpen()) {
        m_substituteFd = openat(substitute.get(), fileName, lockFileFlags | O_CREAT, lockFileMode);
        if (m_substituteFd < 0) {
            m_substituteFault.error = errno;
            m_substituteFault.folder = SubstituteObjectDirectory();
            m_substituteFault.owner = static_cast<long>(geteuid());
        }
    }
    if (m_fd < 0 && m_substituteFd >= 0)
        m_substituteDirectory = SubstituteObjectDirectory();
    if (m_fd < 0 && m_substituteFd < 0)
        m_openError = m_directoryFault.error ? m_directoryFault.error : EEXIST;
}

ISharedResource::~ISharedResource()
{
    // Closing also ends a lock that is still held.
    if (m_fd >= 0)
        close(m_fd);
    if (m_substituteFd >= 0)
        close(m_substituteFd);
}

ISharedResource& ISharedResource::lock(long timeoutMs)
{
    if (m_fd < 0 && m_substituteFd < 0)
        ITHROW(IAccessError("The lock file cannot be created.", m_openError,
                            IException::recoverable));
    const auto start = std::chrono::steady_clock::now();
    if (!m_threads.request(timeoutMs))
        ITHROW(IAccessError("The resource was not free within the time-out.", ETIMEDOUT,
                            IException::recoverable));
    // Only the outermost lock touches the files; nested locks by the holding thread only raise the
    // depth.
    if (m_depth == 0) {
        // The time spent waiting for the mutex is subtracted: with a 500 ms timeout and 120 ms
        // spent, the files get 380 ms, and an overrun gives 0.
        long remainingMs = timeoutMs;
        if (timeoutMs >= 0) {
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            remainingMs = spent.count() >= timeoutMs ? 0 : timeoutMs - spent.count();
        }
        if (!lockFiles(remainingMs)) {
            // errno is saved before release() so that the release cannot overwrite the cause that
            // is reported.
            const int error = errno;
            m_threads.release();
            ITHROW(IAccessError(error == ETIMEDOUT ? "The resource was not free within the time-out."
                                                   : "The lock file cannot be locked.",
                                error, IException::recoverable));
        }
        m_holder = std::this_thread::get_id();
    }
    ++m_depth;
    return *this;
}

ISharedResource& ISharedResource::unlock()
{
    // The check lets only the holding thread unlock, which keeps the depth count from being
    // changed by other threads.
    if (m_holder.load() != std::this_thread::get_id())
        ITHROW(IInvalidRequest("The resource is not locked by this thread.", 0,
                               IException::recoverable));
    if (--m_depth == 0) {
        m_holder = std::thread::id();
        for (int fd : {m_fd, m_substituteFd})
            if (fd >= 0)
                flock(fd, LOCK_UN);
    }
    // One release matches each successful request, nested ones included.
    m_threads.release();
    return *this;
}

bool ISharedResource::lockFiles(long timeoutMs)
{
    const bool waitsForEver = timeoutMs < 0;
    // A single deadline covers both files, so the second file gets only the time the first one
    // left.
    const auto deadline = std::chrono::steady_clock::now() + WaitDuration(timeoutMs);
    if (m_fd >= 0 && !lockFile(m_fd, deadline, waitsForEver))
        return false;
    if (m_substituteFd >= 0 && !lockFile(m_substituteFd, deadline, waitsForEver)) {
        const int error = errno;
        // Locking is all or nothing: the first file is unlocked and errno is restored for lock()
        // to report.
        if (m_fd >= 0)
            flock(m_fd, LOCK_UN);
        errno = error;
        return false;
    }
    return true;
}

bool ISharedResource::lockFile(int fd, std::chrono::steady_clock::time_point deadline, bool waitsForEver)
{
    if (waitsForEver) {
        // A blocking flock is retried only when a signal interrupted it.
        while (flock(fd, LOCK_EX) != 0)
            if (errno != EINTR)
                return false;
        return true;
    }
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            errno = ETIMEDOUT;
            return false;
        }
        // Polls every 10 ms, never sleeping past the deadline.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(retryInterval, deadline - now));
    }
}
