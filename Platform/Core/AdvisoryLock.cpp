/*
 * Takes flock locks without ever blocking in the kernel: a single non-blocking attempt is repeated
 * with short pauses until a deadline, and DirectoryLock holds its lock through a descriptor opened
 * on the directory, which it closes to give the lock up.
 */
#include "AdvisoryLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr auto lockWait = 3s;
constexpr auto lockRetryPause = 20ms;

}  // namespace

bool TryLock(int fd, int operation)
{
    int result;
    do
        result = flock(fd, operation | LOCK_NB);
    while (result != 0 && errno == EINTR);
    // A file system without locks leaves the writers uncoordinated.
    return result == 0 || errno == ENOLCK || errno == EOPNOTSUPP;
}

bool LockExclusively(int fd)
{
    const auto deadline = std::chrono::steady_clock::now() + lockWait;
    // There is at least one attempt, and at most about 150 (3 s in steps of 20 ms); an error other
    // than EWOULDBLOCK ends the wait at once.
    while (!TryLock(fd, LOCK_EX)) {
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(lockRetryPause);
    }
    return true;
}

DirectoryLock::~DirectoryLock()
{
    unlock();
}

bool DirectoryLock::lock(const IString& directory)
{
    unlock();
    // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor, and with it the
    // lock.
    m_fd = open(directory.length() ? static_cast<const char*>(directory) : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd >= 0 && !LockExclusively(m_fd))
        unlock();
    return m_fd >= 0;
}

void DirectoryLock::unlock()
{
    if (m_fd >= 0)
        close(std::exchange(m_fd, -1));
}
