#pragma once
// C_SemaphoreRec: one member of a muxwait semaphore: an event semaphore and
// the value a wait reports when that member ends it.

#include "C_Base.h"

class C_EventSemaphore;

class C_SemaphoreRec : public C_Base {
public:
    C_SemaphoreRec(C_EventSemaphore& semaphore, unsigned long user)
        : m_semaphore(semaphore)
        , m_user(user)
    {
    }

    C_EventSemaphore& Semaphore() const { return m_semaphore; }
    unsigned long User() const { return m_user; }

private:
    C_EventSemaphore& m_semaphore;
    unsigned long m_user;
};
