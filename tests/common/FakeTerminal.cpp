/*
 * Builds an x-terminal-emulator shell script of the chosen kind in a temporary folder and puts
 * that folder first on PATH, and the destructor restores PATH and kills a sharedGroup server's
 * group. The late and sharedGroup scripts write what they report (command, server.pid) under a
 * .new name and then rename it. So a reader finds either no file or the whole one, which is what
 * command() and serverGroup() read back.
 */
#include "FakeTerminal.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// The command follows -e.
constexpr char commandAfterE[] = "#!/bin/sh\n"
                                 "while [ $# -gt 0 ] && [ \"$1\" != -e ]; do shift; done\n"
                                 "shift\n";

// Every kind but refusing first drops the arguments up to and including -e, so that "$@" is the
// command alone: for example, -T title -e prog arg leaves prog arg.
std::string Script(FakeTerminal::Kind kind, const std::string& dir)
{
    switch (kind) {
    case FakeTerminal::refusing:
        return "#!/bin/sh\n"
               "echo 'Option \"-T\" is not known' >&2\n"
               "exit 1\n";
    case FakeTerminal::late:
        // printf ends each word with a NUL byte, which command() splits on, so words that hold
        // spaces survive intact.
        return std::string(commandAfterE) + "printf '%s\\0' \"$@\" > '" + dir + "command.new'\n" +
               "mv '" + dir + "command.new' '" + dir + "command'\n";
    case FakeTerminal::sharedGroup:
        // The server leads a session of its own; the command runs as its
        // child, in its group, while the server stays.
        return std::string(commandAfterE) +
               "setsid sh -c 'echo $$ > \"$0.new\"; mv \"$0.new\" \"$0\"; \"$@\" & exec sleep 1000' '" + dir +
               "server.pid' \"$@\" </dev/null >/dev/null 2>&1 &\n"
               "exit 0\n";
    case FakeTerminal::server:
    case FakeTerminal::elsewhere:
        break;
    }
    // The "server" runs it in a session of its own, after the terminal has
    // returned.
    const std::string where = kind == FakeTerminal::elsewhere ? "cd /; " : "";
    // The subshell runs in the background with its streams detached, so the script exits 0 at
    // once, and setsid then starts the command in a new session.
    return std::string(commandAfterE) + "(" + where + "sleep 0.3; exec setsid \"$@\") </dev/null >/dev/null 2>&1 &\n" +
           "exit 0\n";
}

}  // namespace

FakeTerminal::FakeTerminal(Kind kind, const std::string& first)
{
    const std::string script = Script(kind, m_dir.dir());
    // The caller's lines go right after the shebang, so the interpreter line stays first; an empty
    // first adds only a blank line.
    const std::size_t afterShebang = script.find('\n') + 1;
    m_dir.write("x-terminal-emulator", script.substr(0, afterShebang) + first + "\n" + script.substr(afterShebang));
    std::filesystem::permissions(m_dir / "x-terminal-emulator", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    // Without PATH, the usual system folders are kept instead, and the destructor sets those.
    m_oldPath = path ? path : "/usr/bin:/bin";
    setenv("PATH", (m_dir.path().string() + ":" + m_oldPath).c_str(), 1);
}

FakeTerminal::~FakeTerminal()
{
    setenv("PATH", m_oldPath.c_str(), 1);
    // serverGroup() is 0 before the server has written its pid, and only a nonzero group is
    // signalled; the negative pid sends SIGKILL to every process of that group.
    if (const pid_t group = serverGroup())
        kill(-group, SIGKILL);
}

std::vector<std::string> FakeTerminal::command() const
{
    std::istringstream text(m_dir.read("command"));
    std::vector<std::string> words;
    // getline with NUL as delimiter takes each word that printf wrote; an empty file gives no
    // words.
    for (std::string word; std::getline(text, word, '\0');)
        words.push_back(word);
    return words;
}

pid_t FakeTerminal::serverGroup() const
{
    // The server wrote its own shell pid ($$), and setsid made it the leader of a new group, so
    // that pid names the group.
    return static_cast<pid_t>(std::atol(m_dir.read("server.pid").c_str()));
}
