#pragma once
// C_MutexSemaphore: a semaphore that one thread owns at a time. The owner may
// request it again; it needs as many releases as it made requests.

#include "C_Semaphore.h"

#include <atomic>
#include <thread>

class C_MutexSemaphore : public C_Semaphore {
public:
    // Opens the semaphore of that name, else creates it (named when name is
    // neither null nor empty), owned by the calling thread when initiallyOwned
    // is non-zero, for other processes too when shared is non-zero. An opened
    // semaphore keeps its state. A failure shows only as 0 from the operations.
    C_MutexSemaphore(const char* name, int initiallyOwned, int shared);
    // Gives back the requests the calling thread still holds through this
    // object (never another thread's): the object's
    // memory goes with it, where a process that dies keeps it and so passes
    // the semaphore on.
    ~C_MutexSemaphore() override;

    // Gives one request back; 0 when the calling thread does not own it.
    int Unlock() override;
    // Takes ownership, waiting up to the time-out. A semaphore whose owner
    // ended without releasing it (a process that died) passes to the caller.
    int Lock(long timeout) override;

private:
    void Acquired();

    // The thread that owns the semaphore through this object and how many
    // requests it holds; only the owner changes them.
    std::atomic<std::thread::id> m_owner;
    int m_held = 0;
};
