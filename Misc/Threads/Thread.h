#pragma once
// CThread: the base of every worker thread. It carries a stop flag that the
// work polls, an access mutex that guards the flag (subclasses guard their
// own shared data with it too), an event that is posted when the work has
// ended, and the integer result of the work. A subclass overrides Run.
//
// An exception that Run lets out does not end the program: the run ends
// there as a failure, with the exception kept for the owner to show. A
// subclass whose window waits for an end message of its own overrides
// execute to send it also then: RunCaught, the message, Finish.

#include "IEventSem.h"
#include "IMutexSem.h"
#include "IThread.h"

#include <atomic>
#include <exception>

class CThread : public IThread {
public:
    CThread();
    // Asks the work to stop and waits until it has ended; returns at once
    // when nothing was ever started. A subclass whose Run uses its own
    // members calls Stop(1) in its own destructor: by the time this one runs,
    // those members are gone.
    virtual ~CThread();

    // 1 when the access mutex was obtained (waiting without limit) or
    // released, 0 when the request failed.
    int requestAccessSem();
    int releaseAccessSem();

    // Clears the stop flag, resets the done event and runs execute on a new
    // thread. False when the previous run has not ended yet (it goes on
    // undisturbed) or the system refuses a thread; the done event is then
    // posted, so that nobody waits for a run that never began.
    virtual bool Start();
    // Sets the stop flag; with a non-zero wait, waits without limit until the
    // work has ended.
    virtual void Stop(int wait);
    // Runs on the new thread: stores the value of Run (failedResult when Run
    // threw) as the result, then posts the done event.
    virtual int execute();
    // The work. The base does nothing and returns 0.
    virtual int Run();

    // True from construction and after Stop, false while a started run has not
    // been asked to stop. The work reads it without the access mutex.
    bool StopRequested() const { return m_stop.load(); }
    // The value the last finished Run returned; 0 before that.
    int Result() const { return m_result.load(); }
    // The exception that ended the last run, always an IException (other
    // exceptions are carried over with their text); null when Run returned.
    // Read it once the run has ended.
    std::exception_ptr Failure() const { return m_failure; }

    // The result of a run that ended with an exception.
    static constexpr int failedResult = -1;

protected:
    // Calls Run, keeping an exception it lets out as the failure; then
    // returns failedResult.
    int RunCaught();
    // Stores the result of a run and posts the done event: the last thing a
    // run does with this object.
    void Finish(int result);

private:
    std::atomic<int> m_stop{1};
    IMutexSem m_access;
    IEventSem m_done{true};
    std::atomic<int> m_result{0};
    std::exception_ptr m_failure;

    static void Entry(void* thread);
};
