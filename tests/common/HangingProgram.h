#pragma once
// An unpacker that never ends, as one fed a hostile archive may: a script
// that notes its own process id and that of a child it started, ignores
// SIGTERM (the child too), and waits for ever. Whoever stops it must end its
// whole process group, and by force.

#include "TempDir.h"

#include <chrono>
#include <string>
#include <vector>

// Whether the process has ended: it is neither running nor waiting to be
// reaped by a parent that still cares (a zombie counts as ended).
bool ProcessEnded(int pid);

class HangingProgram {
public:
    // Writes the script into dir.
    explicit HangingProgram(const TempDir& dir);

    // The command that runs it; arguments after it are ignored, so that it
    // can stand first in an unpacker template.
    std::string command() const;
    // Waits until the script and its child run; false when they do not
    // within the limit.
    bool waitUntilRunning(std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
    // Whether both have ended (a zombie counts as ended) within the limit.
    bool goneWithin(std::chrono::milliseconds limit) const;

private:
    std::vector<int> processes() const;

    const TempDir& m_dir;
};
