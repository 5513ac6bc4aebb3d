#pragma once
// Time-outs in milliseconds, as the semaphores and locks take them: a negative
// value waits without limit. Longer waits than a century are cut to one, so
// that adding them to a clock cannot overflow.

#include <algorithm>
#include <chrono>

constexpr long longestWaitMs = 100L * 365 * 24 * 60 * 60 * 1000;

inline std::chrono::milliseconds WaitDuration(long timeoutMs)
{
    return std::chrono::milliseconds(std::clamp(timeoutMs, 0L, longestWaitMs));
}
