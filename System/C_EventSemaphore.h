#pragma once
// C_EventSemaphore: a semaphore that is posted or reset. Posting releases
// every thread that waits on it; it stays posted until it is reset.

#include "C_Semaphore.h"

#include <atomic>
#include <cstdint>

class C_EventSemaphore : public C_Semaphore {
public:
    // Opens the semaphore of that name, else creates it (named when name is
    // neither null nor empty), posted when initiallyPosted is non-zero, for
    // other processes too when shared is non-zero. An opened semaphore keeps
    // its state. A failure shows only as 0 from the operations.
    C_EventSemaphore(const char* name, int initiallyPosted, int shared);

    // Resets the semaphore; 0 when it was not posted.
    int Unlock() override;
    // Waits until the semaphore is posted; 1 when it was.
    int Lock(long timeout) override;
    // 0 when it was posted already (it stays posted).
    virtual int Post();

private:
    friend class C_MuxWaitSemaphore;
    // The word the semaphore lives in: bit 0 is set while it is posted, the
    // bits above count the posts, so that a waiter sees a post that a reset
    // followed at once.
    static std::atomic<uint32_t>* Word(const SemaphoreMemory& memory);
    static constexpr uint32_t postedBit = 1;
    static constexpr uint32_t onePost = 2;
};
