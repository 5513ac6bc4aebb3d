#pragma once
// Stands in for the desktop's terminal program: while it lives, PATH leads
// first to an x-terminal-emulator script of the kind asked for.

#include "TempDir.h"

#include <string>
#include <sys/types.h>
#include <vector>

class FakeTerminal {
public:
    enum Kind {
        server,     // hands the program to a terminal server and returns at
                    // once, before the program has started
        elsewhere,  // the same, but the server runs the program in its own
                    // directory, not in the caller's
        refusing,  // refuses the options it is given and exits 1 at once, as
                   // gnome-terminal does with -T
        late,      // notes the command it is to run and returns at once;
                   // the command is run later, by the test (command())
        sharedGroup,  // hands the program to a terminal server that runs it
                      // in the server's own process group, the server living
                      // on in that group (serverGroup())
    };

    // The terminal runs the shell lines first, if any, before it does what
    // its kind does.
    explicit FakeTerminal(Kind kind, const std::string& first = {});
    // Ends the server of a sharedGroup terminal.
    ~FakeTerminal();
    FakeTerminal(const FakeTerminal&) = delete;
    FakeTerminal& operator=(const FakeTerminal&) = delete;

    // The words the late terminal was to run, once it has been started.
    std::vector<std::string> command() const;
    // The process group of the sharedGroup terminal's server, led by the
    // server; 0 until it has started.
    pid_t serverGroup() const;

private:
    TempDir m_dir;
    std::string m_oldPath;
};
