#include "StartProgram.h"

#include "IChildProcess.h"

#include <cerrno>
#include <chrono>
#include <mutex>

int StartProgram(const std::vector<IString>& arguments, const IString& workingDirectory, int* exitCode,
                 int background, const std::function<bool()>& stopRequested)
{
    static std::timed_mutex oneChildAtATime;
    std::unique_lock lock(oneChildAtATime, std::defer_lock);
    while (!lock.try_lock_for(std::chrono::milliseconds(50))) {
        if (stopRequested && stopRequested())
            return ECANCELED;
    }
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
        return ECANCELED;
    case IChildProcess::notStarted:
    case IChildProcess::waitFailed:
        break;
    }
    return result.error;
}
