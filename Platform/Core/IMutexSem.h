#pragma once
// IMutexSem: an unnamed, process-private mutex with the semantics of an OS/2
// mutex semaphore. The owning thread may request it again (each request needs
// a release); a request waits without limit or up to a time-out; only the
// owner can release it.

#include <condition_variable>
#include <mutex>
#include <thread>

class IMutexSem {
public:
    static constexpr long indefiniteWait = -1;
    static constexpr long immediate = 0;

    // Created unowned, or owned by the creating thread.
    explicit IMutexSem(bool owned = false);
    IMutexSem(const IMutexSem&) = delete;
    IMutexSem& operator=(const IMutexSem&) = delete;

    // Waits for ownership up to timeoutMs milliseconds (indefiniteWait: no
    // limit, immediate: no wait at all). True (1) once owned, false (0) when
    // the time ran out.
    bool request(long timeoutMs = indefiniteWait);
    // Gives up one level of ownership. False (0) when the calling thread does
    // not own the mutex; nothing changes then.
    bool release();

private:
    std::mutex m_guard;
    std::condition_variable m_freed;
    std::thread::id m_owner;
    unsigned long m_depth = 0;
};
