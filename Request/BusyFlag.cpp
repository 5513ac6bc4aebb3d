#include "BusyFlag.h"

#include "FileOperations.h"
#include "FileStatus.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

using namespace std::chrono_literals;

// A mailer holds the flag for one session; the user waits for the request.
constexpr auto busyWait = 3s;
constexpr auto busyRetryPause = 100ms;
// The age from which a flag counts as left behind by a program that died.
constexpr auto staleAge = 12h;

bool IsStale(const IString& path)
{
    IFileStatus status;
    if (!QueryFileStatus(path, status))
        return false;
    const auto modified = std::chrono::system_clock::from_time_t(status.lastWrite);
    return std::chrono::system_clock::now() - modified > staleAge;
}

}  // namespace

BusyFlag::~BusyFlag()
{
    release();
}

bool BusyFlag::take(const IString& path)
{
    release();
    m_path = path;
    m_busy = false;
    const auto deadline = std::chrono::steady_clock::now() + busyWait;
    for (;;) {
        m_fd = OpenFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY);
        if (m_fd >= 0)
            break;
        if (errno != EEXIST)
            return false;
        if (IsStale(path) && (DeleteFile(path) || errno == ENOENT))
            continue;
        if (std::chrono::steady_clock::now() >= deadline) {
            m_busy = true;
            return false;
        }
        std::this_thread::sleep_for(busyRetryPause);
    }
    return true;
}

void BusyFlag::release()
{
    if (m_fd < 0)
        return;
    if (NamesOpenFile(m_path, m_fd))
        DeleteFile(m_path);
    close(std::exchange(m_fd, -1));
}
