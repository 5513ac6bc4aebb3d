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
// through a small wrapper program that lies beside the running executable
// (vesk2-wrapper); the arguments reach it as separate words that it never
// reads as commands. The executable's directory is held open from the start
// of the process on, and the terminal is given the wrapper's path through
// that descriptor (/proc/<pid>/fd/<n>/vesk2-wrapper), never its name. A
// foreground start fails with EPERM and runs nothing unless the directory's
// name still leads to the held directory, and the directory and the wrapper
// (a regular file) belong to the user or root and nobody else may write to
// them: a directory removed while the program runs and made again by another
// account, with a wrapper of its own, is never used.
//
// The wrapper tells the program's start and exit status through a named pipe
// in a directory of this process that only this user can enter, made fresh
// for the run (never made again by name) and removed once the wrapper holds
// the pipe open or is no longer waited for. A wrapper started too late finds
// the directory gone, or a stranger's in its place, and runs nothing. A
// terminal that hands its window to a server and returns at once is no end:
// the wait goes on until the program's status has come.
// A terminal that ends before the program has started is a failed start (one
// that ended well has a few seconds' grace, for a server that starts the
// program late); so is one that runs the program in another directory than
// the one asked for.
//
// A child may be asked to stop: it is then ended first by SIGTERM and shortly
// after by SIGKILL, and the run returns at once. What ends is the child's
// whole process group (a terminal and the program in it as well), and the
// wrapper's when it leads one; a wrapper that a terminal server runs in the
// server's own group ends alone with its program, the server and its other
// windows untouched, and the run returns once both have ended (or a moment
// after SIGKILL). They are reached through process descriptors; where the
// system refuses those (a kernel before 5.3, a container's seccomp filter),
// by the ids the wrapper told, and only while it still holds its end of the
// pipe, when neither id can have passed to another process: the program is
// ended first, after which the wrapper tells its status and ends.

#include "IString.h"

#include <functional>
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
        notStarted,  // the program or its working directory could not be used, or its
                     // terminal window did not start it: see error
        waitFailed,  // started, but its end could not be observed: see error
        stopped,     // ended because the caller asked for it
    };

    struct Result {
        Outcome outcome = notStarted;
        int exitCode = 0;  // 0 to 255
        int signal = 0;
        int error = 0;     // an errno value
    };

    // Asked a few times a second while the child runs; true ends it.
    using StopCheck = std::function<bool()>;

    // arguments[0] is the program. An empty workingDirectory keeps the
    // caller's. The working directory is opened here once and the child
    // enters that very directory, whatever happens to its name meanwhile: a
    // directory held open is handed over by its descriptor's path
    // (IPrivateDirectory::heldPath).
    static Result run(const std::vector<IString>& arguments, const IString& workingDirectory, Mode mode,
                      const StopCheck& stopRequested = {});
};
