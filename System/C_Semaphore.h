#pragma once
// C_SemaphoreBase: the root of the semaphore classes; each object holds one
// handle to a semaphore, closed when the object goes. C_Semaphore: a
// semaphore that is locked and unlocked, with the time-outs of every lock and
// wait: 0 does not wait, -1 waits without limit, any other value is
// milliseconds. Its handle is the state shared by every object that refers to
// the same semaphore; null when the semaphore could not be opened or created.
//
// Operations return 1 when they succeeded and 0 when they failed.

#include "C_Base.h"
#include "SemaphoreMemory.h"

#include <memory>

class C_SemaphoreBase : public C_Base {
public:
    // The semaphore goes when its last handle is closed.
    ~C_SemaphoreBase() override = default;

protected:
    C_SemaphoreBase() = default;
    C_SemaphoreBase(const C_SemaphoreBase&) = delete;
    C_SemaphoreBase& operator=(const C_SemaphoreBase&) = delete;
};

class C_Semaphore : public C_SemaphoreBase {
public:
    static const long immediateReturn;
    static const long indefiniteWait;

    virtual int Unlock() = 0;
    virtual int Lock(long timeout) = 0;

protected:
    std::shared_ptr<SemaphoreMemory> m_handle;
};
