/*
 * Keeps the whole semaphore in one shared 32-bit word. Post sets the posted bit and adds one to
 * the post count in a single compare-and-swap, then wakes every waiter. Unlock clears the bit.
 * Lock sleeps on the word until the bit is set or the count differs from the value it first read.
 */
#include "C_EventSemaphore.h"

#include "Futex.h"

#include <new>

C_EventSemaphore::C_EventSemaphore(const char* name, int initiallyPosted, int shared)
{
    m_handle = SemaphoreMemory::OpenOrCreate(name, SemaphoreKind::event, sizeof(std::atomic<uint32_t>), shared != 0,
                                             [initiallyPosted](void* state, bool) {
                                                 new (state) std::atomic<uint32_t>(initiallyPosted ? postedBit : 0);
                                             });
}

std::atomic<uint32_t>* C_EventSemaphore::Word(const SemaphoreMemory& memory)
{
    return static_cast<std::atomic<uint32_t>*>(memory.State());
}

int C_EventSemaphore::Post()
{
    if (!m_handle)
        return 0;
    std::atomic<uint32_t>& word = *Word(*m_handle);
    uint32_t value = word.load();
    do {
        if (value & postedBit)
            return 0;
    } while (!word.compare_exchange_weak(value, (value + onePost) | postedBit));
    FutexWakeAll(word);
    return 1;
}

int C_EventSemaphore::Unlock()
{
    if (!m_handle)
        return 0;
    return (Word(*m_handle)->fetch_and(~postedBit) & postedBit) ? 1 : 0;
}

int C_EventSemaphore::Lock(long timeout)
{
    if (!m_handle)
        return 0;
    std::atomic<uint32_t>& word = *Word(*m_handle);
    const WaitDeadline deadline(timeout);
    const uint32_t start = word.load();
    for (uint32_t value = start;; value = word.load()) {
        if ((value & postedBit) || (value & ~postedBit) != (start & ~postedBit))
            return 1;
        if (!FutexWait(word, value, deadline))
            return 0;
    }
}
