#include "C_Timer.h"

#include <climits>

namespace {

constexpr unsigned int timerStack = 8192;
constexpr long nanosPerMilli = 1000000;
constexpr long nanosPerSecond = 1000000000;

timespec Later(timespec t, unsigned long ms)
{
    const unsigned long seconds = ms / 1000;
    t.tv_sec = seconds > static_cast<unsigned long>(LONG_MAX - t.tv_sec) ? LONG_MAX : t.tv_sec + seconds;
    t.tv_nsec += static_cast<long>(ms % 1000) * nanosPerMilli;
    if (t.tv_nsec >= nanosPerSecond && t.tv_sec < LONG_MAX) {
        t.tv_sec += 1;
        t.tv_nsec -= nanosPerSecond;
    }
    return t;
}

// Milliseconds from now until t, rounded up; 0 once t has come.
long MillisecondsUntil(const timespec& t)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (now.tv_sec > t.tv_sec || (now.tv_sec == t.tv_sec && now.tv_nsec >= t.tv_nsec))
        return 0;
    const long seconds = t.tv_sec - now.tv_sec;
    if (seconds > LONG_MAX / 1000 - 1)
        return C_Semaphore::indefiniteWait;
    return seconds * 1000 + (t.tv_nsec - now.tv_nsec + nanosPerMilli - 1) / nanosPerMilli;
}

}  // namespace

C_Timer::C_Timer()
    : m_event(nullptr, 0, 0)
{
}

C_Timer::~C_Timer()
{
    Stop();
}

int C_Timer::Start(unsigned long ms, int mode)
{
    Stop();
    m_event.Unlock();
    m_mode = mode;
    clock_gettime(CLOCK_MONOTONIC, &m_expiry);
    m_expiry = Later(m_expiry, ms);
    // Armed before the thread runs, so that an expiry that comes at once
    // finds the timer running and stops it.
    m_running = 1;
    if (!C_Thread::Start(timerStack))
        m_running = 0;
    return m_running;
}

int C_Timer::Stop()
{
    if (m_running) {
        m_stop = 1;
        m_event.Post();
    }
    // Also when the timer has stopped itself: its last Tick may still run.
    if (!OnOwnThread())
        m_done.Lock(C_Semaphore::indefiniteWait);
    m_running = 0;
    return 1;
}

int C_Timer::Main()
{
    bool armed = true;
    while (!StopRequested()) {
        if (m_event.Lock(armed ? MillisecondsUntil(m_expiry) : C_Semaphore::indefiniteWait)) {
            m_event.Unlock();
            continue;
        }
        if (!armed)
            continue;
        if (m_mode == 0)
            Stop();
        else
            armed = false;
        Tick();
    }
    return 0;
}

void C_Timer::Tick()
{
}
