#include "PlantedPipe.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far beyond what any call of the tests takes when it does not wait.
constexpr auto watchdogBound = std::chrono::seconds(15);

}  // namespace

PlantedPipe::PlantedPipe(const std::filesystem::path& path) : m_path(path)
{
    const mode_t saved = umask(0);
    const int made = mkfifo(path.c_str(), 0666);
    umask(saved);
    EXPECT_EQ(made, 0) << path;
    m_watchdog = std::thread([this] { watch(); });
}

PlantedPipe::~PlantedPipe()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_stop.notify_all();
    m_watchdog.join();
    if (m_readEnd >= 0)
        close(m_readEnd);
}

bool PlantedPipe::waited() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waited;
}

void PlantedPipe::watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    std::chrono::milliseconds bound = watchdogBound;
    // Once one open waited, the next may wait as well.
    while (!m_stop.wait_for(lock, bound, [this] { return m_stopping; })) {
        if (release())
            m_waited = true;
        bound = std::chrono::milliseconds(100);
    }
}

bool PlantedPipe::release()
{
    // Opening the writing end without waiting succeeds only while a reader
    // has the pipe open: one that waits for a writer. Closed at once, it
    // leaves that reader an empty pipe at its end.
    bool waiting = false;
    const int writeEnd = open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writeEnd >= 0) {
        waiting = true;
        close(writeEnd);
    }
    // A writer that waits for a reader counts as a writer already: reading
    // the empty pipe then finds no end of it.
    if (m_readEnd < 0)
        m_readEnd = open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    char byte;
    if (m_readEnd >= 0 && read(m_readEnd, &byte, 1) < 0 && errno == EAGAIN)
        waiting = true;
    return waiting;
}
