#pragma once
// StartProgram: runs an outside program (an unpacker) as a child process and
// waits for its end.
//
// The caller hands over the finished argument vector, arguments[0] being the
// program: no shell ever sees it, so every element reaches the program as one
// argument, whatever blanks, quotes, ";" or "$(...)" it holds. The child runs
// in workingDirectory (an empty one keeps the caller's); the process's own
// current directory never changes. Only one child started here runs at a
// time: a call on another thread waits until the running child has ended.
// A caller that may be asked to stop (a worker thread, a dialog the user
// closes) gives stopRequested: while it waits for its turn or for the child,
// a true answer ends the child with its whole process group and the call
// returns ECANCELED, so that an unpacker that never ends holds up neither
// its caller nor the unpacks waiting behind it.
//
// A background start shows nothing of the child (its standard streams lead to
// /dev/null); a foreground start runs it in a terminal window of its own,
// where the user sees its output and answers its questions (IChildProcess).
//
// Returns 0 when the program was started and has ended by itself; its exit
// code (0 to 255) is then stored through exitCode. Otherwise the error number
// of the step that failed (the program or the working directory cannot be
// used, a terminal window did not start it, the end cannot be observed), or
// startProgramSignalBase plus the signal's number when a signal ended the
// program. Callers read *exitCode only after a 0 return.

#include "IString.h"

#include <functional>
#include <vector>

constexpr int startProgramSignalBase = 0x10000;

int StartProgram(const std::vector<IString>& arguments, const IString& workingDirectory, int* exitCode,
                 int background, const std::function<bool()>& stopRequested = {});
