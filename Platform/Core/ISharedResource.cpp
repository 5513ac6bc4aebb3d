#include "ISharedResource.h"

#include "IException.h"
#include "SystemObjectName.h"
#include "WaitTime.h"

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr auto retryInterval = std::chrono::milliseconds(10);

}  // namespace

ISharedResource::ISharedResource(const IString& name)
{
    const IString path = SystemObjectPath(name);
    if (path.length() == 0) {
        m_openError = EINVAL;
        return;
    }
    m_fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (m_fd < 0)
        m_openError = errno;
}

ISharedResource::~ISharedResource()
{
    if (m_fd >= 0)
        close(m_fd);  // also ends a lock that is still held
}

ISharedResource& ISharedResource::lock(long timeoutMs)
{
    if (m_fd < 0)
        ITHROW(IAccessError("The lock file cannot be created.", m_openError,
                            IException::recoverable));
    const auto start = std::chrono::steady_clock::now();
    if (!m_threads.request(timeoutMs))
        ITHROW(IAccessError("The resource was not free within the time-out.", ETIMEDOUT,
                            IException::recoverable));
    if (m_depth == 0) {
        long remainingMs = timeoutMs;
        if (timeoutMs >= 0) {
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            remainingMs = spent.count() >= timeoutMs ? 0 : timeoutMs - spent.count();
        }
        if (!lockFile(remainingMs)) {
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
    if (m_holder.load() != std::this_thread::get_id())
        ITHROW(IInvalidRequest("The resource is not locked by this thread.", 0,
                               IException::recoverable));
    if (--m_depth == 0) {
        m_holder = std::thread::id();
        flock(m_fd, LOCK_UN);
    }
    m_threads.release();
    return *this;
}

bool ISharedResource::lockFile(long timeoutMs)
{
    if (timeoutMs < 0) {
        while (flock(m_fd, LOCK_EX) != 0)
            if (errno != EINTR)
                return false;
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + WaitDuration(timeoutMs);
    for (;;) {
        if (flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            errno = ETIMEDOUT;
            return false;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(retryInterval, deadline - now));
    }
}
