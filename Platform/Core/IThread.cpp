/*
 * Wraps std::thread so that one object can run an entry function again and again. The running
 * thread clears a shared atomic flag when entry returns, and a mutex serializes start, join and
 * destruction.
 */
#include "IThread.h"

#include <system_error>

IThread::~IThread()
{
    std::lock_guard lock(m_control);
    if (!m_thread.joinable())
        return;
    // Joining its own thread would throw, so a thread that destroys its own object is detached.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

bool IThread::start(EntryFunction entry, void* argument)
{
    std::lock_guard lock(m_control);
    if (m_isRunning->load())
        return false;
    if (m_thread.joinable())
        m_thread.join();  // the last run has ended; only its exit is collected
    *m_isRunning = true;
    try {
        m_thread = std::thread([isRunning = m_isRunning, entry, argument] {
            entry(argument);
            *isRunning = false;
        });
    } catch (const std::system_error&) {
        *m_isRunning = false;
        return false;
    }
    return true;
}

void IThread::join()
{
    std::lock_guard lock(m_control);
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}
