#include "BusyFlag.h"

#include "AdvisoryLock.h"
#include "FileOperations.h"
#include "FileStatus.h"
#include "IAtomicFile.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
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

bool IsStale(const struct stat& flag)
{
    const auto modified = std::chrono::system_clock::from_time_t(flag.st_mtime);
    return std::chrono::system_clock::now() - modified > staleAge;
}

// Removes the flag at path when it is stale. Several takers may judge one
// stale flag at once; each must remove only the flag it judged, never the
// one that a faster taker has made in its place. So the flag is judged and
// removed under the lock of its directory, one taker after the other: the
// first removes it and makes its own, the next finds that one fresh. True
// when the flag is gone.
bool RemoveStaleFlag(const IString& path)
{
    DirectoryLock takers;
    if (!takers.lock(DirectoryOf(path)))
        return false;
    struct stat flag;
    if (lstat(path, &flag) != 0)
        return errno == ENOENT;
    return S_ISREG(flag.st_mode) && IsStale(flag) && DeleteFile(path);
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
        if (RemoveStaleFlag(path))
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
