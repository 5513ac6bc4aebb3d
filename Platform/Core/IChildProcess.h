#pragma once
// IChildProcess: runs one program as a child process and waits for it.
//
// The program gets exactly the given arguments: no shell ever sees them, so
// blanks, quotes, ";" or "$(...)" in an argument reach the program as they
// stand. A program name without "/" is looked up in PATH; a relative name
// with "/" is taken from the current directory of the caller, not of the
// child. The working directory is the child's alone: the caller's never
// changes. The child inherits the environment, but no open file beyond
// standard input, output and error, and starts with the default signal
// handling. Only this child is waited for; serialising children is up to
// the caller.

#include "IString.h"

#include <vector>

class IChildProcess {
public:
    enum Mode {
        // Standard input is /dev/null in both modes.
        background,  // standard output and error go to /dev/null as well
        foreground,  // the child writes to the caller's standard output and error
    };

    enum Outcome {
        exited,      // ended by itself: see exitCode
        signalled,   // killed by a signal: see signal
        notStarted,  // the program or its working directory could not be used: see error
        waitFailed,  // started, but its end could not be observed: see error
    };

    struct Result {
        Outcome outcome = notStarted;
        int exitCode = 0;  // 0 to 255
        int signal = 0;
        int error = 0;     // an errno value
    };

    // arguments[0] is the program. An empty workingDirectory keeps the
    // caller's.
    static Result run(const std::vector<IString>& arguments, const IString& workingDirectory,
                      Mode mode);
};
