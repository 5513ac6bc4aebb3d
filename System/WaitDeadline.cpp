/*
 * Turns a millisecond time-out into one absolute CLOCK_MONOTONIC time, so repeated waits against
 * it don't extend it.
 */
#include "WaitDeadline.h"

namespace {

constexpr long nanosPerMilli = 1000000;
constexpr long nanosPerSecond = 1000000000;
// Longer waits are cut to a century, so that the sum cannot overflow.
constexpr long longestWaitMs = 100L * 365 * 24 * 60 * 60 * 1000;

}  // namespace

WaitDeadline::WaitDeadline(long timeoutMs)
    : m_unlimited(timeoutMs < 0)
{
    clock_gettime(CLOCK_MONOTONIC, &m_at);
    if (m_unlimited)
        return;
    const long ms = timeoutMs < longestWaitMs ? timeoutMs : longestWaitMs;
    m_at.tv_sec += ms / 1000;
    m_at.tv_nsec += (ms % 1000) * nanosPerMilli;
    // Example: tv_nsec 700000000 plus 1500 ms gives tv_sec + 1 and tv_nsec 1200000000, carried
    // here to tv_sec + 2 and 200000000.
    if (m_at.tv_nsec >= nanosPerSecond) {
        m_at.tv_sec += 1;
        m_at.tv_nsec -= nanosPerSecond;
    }
}

bool WaitDeadline::Passed() const
{
    if (m_unlimited)
        return false;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec > m_at.tv_sec || (now.tv_sec == m_at.tv_sec && now.tv_nsec >= m_at.tv_nsec);
}
