#pragma once
// Stands in for the desktop's terminal program: while it lives, PATH leads
// first to an x-terminal-emulator script of the kind asked for.

#include "TempDir.h"

#include <string>

class FakeTerminal {
public:
    enum Kind {
        server,     // hands the program to a terminal server and returns at
                    // once, before the program has started
        elsewhere,  // the same, but the server runs the program in its own
                    // directory, not in the caller's
        refusing,  // refuses the options it is given and exits 1 at once, as
                   // gnome-terminal does with -T
    };

    explicit FakeTerminal(Kind kind);
    ~FakeTerminal();
    FakeTerminal(const FakeTerminal&) = delete;
    FakeTerminal& operator=(const FakeTerminal&) = delete;

private:
    TempDir m_dir;
    std::string m_oldPath;
};
