#pragma once
// IEventSem: an unnamed, process-private manual-reset event with the
// semantics of an OS/2 event semaphore. Once posted it stays posted, and
// releases every waiter, until it is reset.

#include <condition_variable>
#include <mutex>

class IEventSem {
public:
    static constexpr long indefiniteWait = -1;
    static constexpr long immediate = 0;

    explicit IEventSem(bool posted = false);
    IEventSem(const IEventSem&) = delete;
    IEventSem& operator=(const IEventSem&) = delete;

    void post();
    void reset();
    // Waits until the event is posted, up to timeoutMs milliseconds
    // (indefiniteWait: no limit, immediate: only looks). True when posted.
    bool wait(long timeoutMs = indefiniteWait);

private:
    std::mutex m_guard;
    std::condition_variable m_posted;
    bool m_isPosted;
};
