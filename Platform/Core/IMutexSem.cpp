/*
 * Builds a recursive mutex from a std::mutex guarding the owner and the depth, and a condition
 * variable that is woken when the depth falls to zero.
 */
#include "IMutexSem.h"

#include "WaitTime.h"

IMutexSem::IMutexSem(bool owned)
{
    if (owned) {
        m_owner = std::this_thread::get_id();
        m_depth = 1;
    }
}

bool IMutexSem::request(long timeoutMs)
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock lock(m_guard);
    // A repeated request by the owner only raises the depth and never waits.
    if (m_depth > 0 && m_owner == self) {
        ++m_depth;
        return true;
    }
    const auto isFree = [this] { return m_depth == 0; };
    if (timeoutMs < 0)
        m_freed.wait(lock, isFree);
    else if (!m_freed.wait_for(lock, WaitDuration(timeoutMs), isFree))
        return false;
    m_owner = self;
    m_depth = 1;
    return true;
}

bool IMutexSem::release()
{
    std::unique_lock lock(m_guard);
    if (m_depth == 0 || m_owner != std::this_thread::get_id())
        return false;
    if (--m_depth == 0) {
        m_owner = std::thread::id();
        // Unlocked before notifying, so the woken waiter can take m_guard at once.
        lock.unlock();
        m_freed.notify_one();
    }
    return true;
}
