#pragma once
// WaitDeadline: the end of a wait given as the semaphores take time-outs in
// milliseconds: 0 does not wait, a negative value waits without limit, any
// other value is counted from now on the monotonic clock.

#include <ctime>

class WaitDeadline {
public:
    explicit WaitDeadline(long timeoutMs);

    bool Unlimited() const { return m_unlimited; }
    bool Passed() const;
    // The deadline on CLOCK_MONOTONIC; meaningless when Unlimited().
    const timespec& At() const { return m_at; }

private:
    bool m_unlimited;
    timespec m_at{};
};
