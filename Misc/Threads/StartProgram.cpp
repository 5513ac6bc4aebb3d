/*
 * Lets only one child program run at a time across all callers. A process-wide turn, guarded by a
 * mutex and a condition variable, is taken before the child starts and given back on return. The
 * child's outcome becomes 0, ECANCELED, startProgramSignalBase plus the signal, or the run's error
 * code.
 */
#include "StartProgram.h"

#include "IChildProcess.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// The one turn to run a child. Waiting for it, a caller asks now and then
// whether it is to stop.
class ChildTurn {
public:
    // False when stopRequested said so before the turn came.
    bool take(const std::function<bool()>& stopRequested)
    {
        std::unique_lock lock(m_guard);
        while (m_taken) {
            if (stopRequested && stopRequested())
                return false;
            // The timed wait rechecks stopRequested every 50 ms even when no give wakes it.
            m_given.wait_for(lock, std::chrono::milliseconds(50));
        }
        m_taken = true;
        return true;
    }
    void give()
    {
        {
            const std::lock_guard lock(m_guard);
            m_taken = false;
        }
        m_given.notify_one();
    }

private:
    std::mutex m_guard;
    std::condition_variable m_given;
    bool m_taken = false;
};

}  // namespace

int StartProgram(const std::vector<IString>& arguments, const IString& workingDirectory, int* exitCode,
                 int background, const std::function<bool()>& stopRequested)
{
    // A function-local static, built once and shared by every thread that calls StartProgram.
    static ChildTurn turn;
    if (!turn.take(stopRequested))
        return ECANCELED;
    struct GivenBack {
        // The destructor gives the turn back on every return and on an exception from run.
        ~GivenBack() { turn.give(); }
    } givenBack;
    const IChildProcess::Result result =
        IChildProcess::run(arguments, workingDirectory,
                           background ? IChildProcess::background : IChildProcess::foreground, stopRequested);
    switch (result.outcome) {
    case IChildProcess::exited:
        if (exitCode)
            *exitCode = result.exitCode;
        return 0;
    case IChildProcess::signalled:
        return startProgramSignalBase + result.signal;
    case IChildProcess::stopped:
        // A child stopped through stopRequested reports ECANCELED, the same as a cancel before the
        // turn.
        return ECANCELED;
    case IChildProcess::notStarted:
    case IChildProcess::waitFailed:
        break;
    }
    return result.error;
}
