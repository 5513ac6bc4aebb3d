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
//
// A foreground child runs in a terminal window of its own, where the user
// sees its output and answers its questions: x-terminal-emulator when the
// system has one, else xterm (Debian package xterm). The terminal runs it
// through a small shell wrapper that writes its exit status into a private
// directory of this process; the arguments reach the wrapper as separate
// words that it never reads as commands. The terminal's end is waited for;
// a terminal that hands its window to a server and returns at once leaves no
// status behind and counts as waitFailed.

#include "IString.h"

#include <vector>

class IChildProcess {
public:
    enum Mode {
        background,  // standard input, output and error are /dev/null
        foreground,  // in a terminal window; a child killed there by a signal
                     // ends with the shell's code for it, 128 plus its number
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
