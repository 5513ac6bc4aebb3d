/*
 * Implements the pseudo-terminal pair the serial tests use. The constructor opens and unlocks a
 * master side and records the slave's device name. write and read move bytes through the master
 * with poll-bounded waits. settings and outputHeld each open the slave briefly to inspect it.
 * Failures are reported to GoogleTest with ADD_FAILURE or EXPECT, not thrown, so a test continues
 * with m_master at -1 or an empty device name.
 */
#include "PseudoTerminal.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
{
    // O_NONBLOCK keeps reads and writes from blocking, since the waiting is done with poll.
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal.
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        ADD_FAILURE() << "no pseudo-terminal: " << strerror(errno);
    else
        m_device = ptsname(m_master);
}

PseudoTerminal::~PseudoTerminal()
{
    if (m_master >= 0)
        close(m_master);
}

void PseudoTerminal::write(const std::string& bytes) const
{
    // A non-blocking write may take only part of the bytes, so the loop resumes at done. A failed
    // or zero write simply polls again.
    size_t done = 0;
    while (done < bytes.size()) {
        pollfd entry{m_master, POLLOUT, 0};
        // The 20-second poll limit turns a master that never takes more bytes into a test failure
        // instead of a hang.
        if (poll(&entry, 1, 20000) <= 0) {
            ADD_FAILURE() << "the master side takes no more bytes";
            return;
        }
        const ssize_t written = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (written > 0)
            done += static_cast<size_t>(written);
    }
}

std::string PseudoTerminal::read(size_t n, int limitMs) const
{
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so each poll gets only the time that is left.
    const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
    std::string got;
    while (got.size() < n) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd entry{m_master, POLLIN, 0};
        if (left <= 0 || poll(&entry, 1, static_cast<int>(left)) <= 0)
            break;
        char buffer[4096];
        // The read never asks for more than is still missing, so got never exceeds n.
        const ssize_t r = ::read(m_master, buffer, std::min(sizeof buffer, n - got.size()));
        if (r > 0)
            got.append(buffer, static_cast<size_t>(r));
        else
            usleep(10000);  // no slave side open yet: a hang-up, not data
    }
    return got;
}

termios PseudoTerminal::settings() const
{
    termios t{};
    // The slave is opened afresh for every query, so the settings seen are those the port under
    // test left on the device.
    const int slave = open(m_device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(slave, 0);
    EXPECT_EQ(tcgetattr(slave, &t), 0);
    close(slave);
    return t;
}

bool PseudoTerminal::outputHeld() const
{
    const int slave = open(m_device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(slave, 0);
    pollfd entry{slave, POLLOUT, 0};
    // A zero timeout only samples the state. A slave that takes bytes reports POLLOUT at once, so
    // its absence counts as held.
    const bool writable = poll(&entry, 1, 0) > 0 && (entry.revents & POLLOUT);
    close(slave);
    return !writable;
}
