#pragma once
// C_Timer: a thread that waits for a timer and calls Tick on that thread when
// the timer expires. Mode 0 arms a timer that would repeat every period, but
// the first expiry stops it: one Tick, then the timer is stopped. Any other
// mode arms a single expiry: one Tick, after which the timer counts as
// running, its thread idle, until Stop.
//
// Stop wakes the timer's thread at once and waits for it to end, so it
// returns promptly unless a Tick is running. A subclass whose Tick uses its
// own members calls Stop in its destructor.

#include "C_Thread.h"

#include <atomic>
#include <ctime>

class C_Timer : public C_Thread {
public:
    C_Timer();
    // Stop().
    ~C_Timer() override;

    // Stops an armed timer first, then arms it for ms milliseconds in the
    // given mode; the running flag.
    virtual int Start(unsigned long ms, int mode);
    // Disarms the timer and ends its thread, waiting for it (also for the
    // Tick of a timer that stopped itself) unless called from a Tick; 1.
    virtual int Stop();
    int IsRunning() const { return m_running.load(); }

protected:
    int Main() override;
    // Called on the timer's thread at an expiry.
    virtual void Tick();

private:
    std::atomic<int> m_running{0};
    // Posted to wake the timer's thread before an expiry.
    C_EventSemaphore m_event;
    int m_mode = 0;
    timespec m_expiry{};
};
