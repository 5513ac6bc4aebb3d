#pragma once
// C_Thread: runs the virtual Main on a thread of its own. Main polls the stop
// flag (StopRequested) to know when to end; the done event is posted while no
// thread of this object runs Main.
//
// A subclass whose Main uses the subclass's own members stops the thread
// (Stop(1)) in its own destructor: by the time this base's destructor stops
// it, those members are gone.

#include "C_Base.h"
#include "C_EventSemaphore.h"
#include "C_MutexSemaphore.h"

#include <atomic>

class C_Thread : public C_Base {
public:
    C_Thread();
    // Stop(1).
    ~C_Thread() override;
    C_Thread(const C_Thread&) = delete;
    C_Thread& operator=(const C_Thread&) = delete;

    // Starts Main on a new thread, whose stack holds at least stackSize bytes
    // (a floor keeps small sizes workable); 1 when the thread was created.
    // A second Start while Main runs starts a second thread on this object.
    int Start(unsigned int stackSize);
    // Sets the stop flag; with wait non-zero, then waits until Main has
    // returned. 1, or 0 when the guard could not be taken.
    int Stop(int wait);

protected:
    virtual int Main();
    int StopRequested() const { return m_stop.load(); }
    // True on a thread that this object started.
    bool OnOwnThread() const;

    int m_result = 0;
    int m_threadId = -1;
    std::atomic<int> m_stop{1};
    C_MutexSemaphore m_guard;
    C_EventSemaphore m_done;

private:
    static void* entry(void* self);
    void execute();
};
