#include "FakeTerminal.h"

#include <cstdlib>
#include <filesystem>

namespace {

std::string Script(FakeTerminal::Kind kind)
{
    if (kind == FakeTerminal::refusing)
        return "#!/bin/sh\n"
               "echo 'Option \"-T\" is not known' >&2\n"
               "exit 1\n";
    // The command follows -e; the "server" runs it in a session of its own,
    // after the terminal has returned.
    const std::string where = kind == FakeTerminal::elsewhere ? "cd /; " : "";
    return "#!/bin/sh\n"
           "while [ $# -gt 0 ] && [ \"$1\" != -e ]; do shift; done\n"
           "shift\n"
           "(" + where + "sleep 0.3; exec setsid \"$@\") </dev/null >/dev/null 2>&1 &\n"
           "exit 0\n";
}

}  // namespace

FakeTerminal::FakeTerminal(Kind kind)
{
    m_dir.write("x-terminal-emulator", Script(kind));
    std::filesystem::permissions(m_dir / "x-terminal-emulator", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    m_oldPath = path ? path : "/usr/bin:/bin";
    setenv("PATH", (m_dir.path().string() + ":" + m_oldPath).c_str(), 1);
}

FakeTerminal::~FakeTerminal()
{
    setenv("PATH", m_oldPath.c_str(), 1);
}
