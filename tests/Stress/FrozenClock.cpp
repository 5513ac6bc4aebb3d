/*
 * Defines time, gettimeofday and clock_gettime with C linkage, so they stand in for the library's
 * functions. Until FreezeWallClock runs, each one passes its call on to the function that Next
 * looks up once. After that, each reports the stored second with a zero fraction.
 */
#include "FrozenClock.h"

#include "NextCall.h"

#include <atomic>
#include <sys/time.h>

namespace {

std::atomic<bool> clockFrozen{false};
std::time_t frozenClock = 0;

}  // namespace

void FreezeWallClock(std::time_t when)
{
    // The moment is stored before the atomic flag is set, so any call that sees the flag already
    // sees the moment.
    frozenClock = when;
    clockFrozen = true;
}

extern "C" {

time_t time(time_t* when) noexcept
{
    static auto* const next = Next<time_t(time_t*)>("time");
    if (!clockFrozen)
        return next(when);
    if (when)
        *when = frozenClock;
    return frozenClock;
}

int gettimeofday(struct timeval* now, void* zone) noexcept
{
    static auto* const next = Next<int(struct timeval*, void*)>("gettimeofday");
    if (!clockFrozen)
        return next(now, zone);
    now->tv_sec = frozenClock;
    now->tv_usec = 0;
    return 0;
}

int clock_gettime(clockid_t clock, struct timespec* now) noexcept
{
    static auto* const next = Next<int(clockid_t, struct timespec*)>("clock_gettime");
    // Only the two real-time clocks are held; a monotonic clock or any other clock still passes
    // through.
    if (!clockFrozen || (clock != CLOCK_REALTIME && clock != CLOCK_REALTIME_COARSE))
        return next(clock, now);
    now->tv_sec = frozenClock;
    now->tv_nsec = 0;
    return 0;
}

}  // extern "C"
