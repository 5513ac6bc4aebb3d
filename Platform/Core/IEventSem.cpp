#include "IEventSem.h"

#include "WaitTime.h"

IEventSem::IEventSem(bool posted)
    : m_isPosted(posted)
{
}

// Notified under the lock: a waiter woken by the post may destroy the event as
// soon as it returns, which it cannot do while the poster still holds the lock.
void IEventSem::post()
{
    std::lock_guard lock(m_guard);
    m_isPosted = true;
    m_posted.notify_all();
}

void IEventSem::reset()
{
    std::lock_guard lock(m_guard);
    m_isPosted = false;
}

bool IEventSem::wait(long timeoutMs)
{
    std::unique_lock lock(m_guard);
    const auto isPosted = [this] { return m_isPosted; };
    if (timeoutMs < 0) {
        m_posted.wait(lock, isPosted);
        return true;
    }
    return m_posted.wait_for(lock, WaitDuration(timeoutMs), isPosted);
}
