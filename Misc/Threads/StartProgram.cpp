#include "StartProgram.h"

#include "IChildProcess.h"

#include <mutex>

int StartProgram(const std::vector<IString>& arguments, const IString& workingDirectory, int* exitCode,
                 int background)
{
    static std::mutex oneChildAtATime;
    const std::lock_guard lock(oneChildAtATime);
    const IChildProcess::Result result = IChildProcess::run(
        arguments, workingDirectory, background ? IChildProcess::background : IChildProcess::foreground);
    switch (result.outcome) {
    case IChildProcess::exited:
        if (exitCode)
            *exitCode = result.exitCode;
        return 0;
    case IChildProcess::signalled:
        return startProgramSignalBase + result.signal;
    case IChildProcess::notStarted:
    case IChildProcess::waitFailed:
        break;
    }
    return result.error;
}
