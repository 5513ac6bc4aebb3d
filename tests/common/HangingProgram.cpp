/*
 * Writes a shell script that records its own pid and that of a background sleep, then waits for
 * ever while ignoring SIGTERM. processes() reads the two pids back, and waitUntilRunning and
 * goneWithin poll for them every 10 ms until a deadline, through /proc.
 */
#include "HangingProgram.h"

#include <fstream>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

bool ProcessEnded(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // Without a stat file the process is gone and reaped, so it counts as ended.
    if (!std::getline(stat, line))
        return true;
    // The state letter follows the command name, which sits in parentheses and may itself hold ')'
    // or spaces, so the search starts from the last ')'. In "123 (sh) Z ..." the letter sits two
    // characters after it.
    const std::size_t afterName = line.rfind(')');
    return afterName != std::string::npos && line.size() > afterName + 2 && line[afterName + 2] == 'Z';
}

HangingProgram::HangingProgram(const TempDir& dir) : m_dir(dir)
{
    // The pids are written under a .new name and renamed, so processes() reads either no file or
    // both numbers; the endless loop keeps the script alive even after sleep has ended.
    dir.write("hang.sh", "trap '' TERM\n"
                         "sleep 1000 &\n"
                         "echo $$ $! > \"" + dir.dir() + "hanging.pids.new\"\n"
                         "mv \"" + dir.dir() + "hanging.pids.new\" \"" + dir.dir() + "hanging.pids\"\n"
                         "while :; do wait; done\n");
}

std::string HangingProgram::command() const
{
    return "sh " + m_dir.dir() + "hang.sh";
}

std::vector<int> HangingProgram::processes() const
{
    std::istringstream text(m_dir.read("hanging.pids"));
    std::vector<int> pids;
    for (int pid = 0; text >> pid;)
        pids.push_back(pid);
    return pids;
}

bool HangingProgram::waitUntilRunning(std::chrono::milliseconds limit) const
{
    const Clock::time_point deadline = Clock::now() + limit;
    // Fewer than two pids means the script has not yet renamed its file.
    while (processes().size() < 2) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool HangingProgram::goneWithin(std::chrono::milliseconds limit) const
{
    const std::vector<int> pids = processes();
    // Without both pids there is nothing known to watch, so this reports the processes as not
    // gone.
    if (pids.size() < 2)
        return false;
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        bool allEnded = true;
        for (int pid : pids)
            allEnded = ProcessEnded(pid) && allEnded;
        if (allEnded)
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
