/*
 * Starts the ROSTER program in a directory and reads back what it printed and the index it wrote.
 * RunRoster goes through a shell and a pipe. RunStoppedRoster forks and execs ROSTER with a
 * preloaded library that stops it at set steps; it runs the test's step at each stop and then
 * resumes it. ReadIndex walks an index file through C_IndexTree.
 */
#include "RosterRun.h"

#include "C_IndexNodeSpace.h"
#include "C_IndexTree.h"
#include "TempDir.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

RosterRun RunRoster(const std::filesystem::path& dir, const std::string& argument)
{
    // The directory and the argument are put in single quotes for the shell; ROSTER_PATH is a
    // string literal joined to the one before it.
    std::string command = "cd '" + dir.string() + "' && " ROSTER_PATH;
    if (!argument.empty())
        command += " '" + argument + "'";
    RosterRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // If popen fails, the run keeps exitCode -1 and empty output.
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // An end by signal gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

RosterRun RunStoppedRoster(const std::filesystem::path& dir, const std::vector<std::function<void()>>& atStops,
                           long stopAtLength)
{
    // Output goes to a file in another temporary directory, so it never shows up in the directory
    // ROSTER lists.
    const TempDir outputDir;
    const std::filesystem::path output = outputDir / "output";
    RosterRun run;
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // 127 marks a child that could not set up; ROSTER has not run then.
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || chdir(dir.c_str()) != 0)
            _exit(127);
        // The library is no sanitized one: the sanitizer must not insist on coming first.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        const std::string sanitizerOptions =
            (sanitizer ? std::string(sanitizer) + ":" : std::string()) + "verify_asan_link_order=0";
        setenv("ASAN_OPTIONS", sanitizerOptions.c_str(), 1);
        setenv("LD_PRELOAD", STOP_AT_NEW_FILE_PATH, 1);
        if (stopAtLength > 0)
            setenv("VESK_STOP_AT_LENGTH", std::to_string(stopAtLength).c_str(), 1);
        execl(ROSTER_PATH, ROSTER_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0)
        return run;
    size_t stops = 0;
    int status = 0;
    // WUNTRACED reports each stop, and the loop ends once the child exits or is killed. Each stop
    // runs the next step, if one is left, before SIGCONT resumes the child.
    while (waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status)) {
        if (stops < atStops.size())
            atStops[stops]();
        ++stops;
        kill(child, SIGCONT);
    }
    EXPECT_EQ(stops, atStops.size()) << "the steps ROSTER stopped at";
    if (WIFSIGNALED(status))
        ADD_FAILURE() << "ROSTER ended by signal " << WTERMSIG(status) << " (" << strsignal(WTERMSIG(status)) << ")";
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadFileBytes(output);
    return run;
}

namespace {

int collect(long ref, const C_IndexKey& key, void* user)
{
    static_cast<std::vector<IndexEntry>*>(user)->push_back({key.name, key.size, key.date, key.directory, ref});
    return 0;
}

} // namespace

std::vector<IndexEntry> ReadIndex(const std::filesystem::path& file)
{
    std::vector<IndexEntry> entries;
    C_IndexNodeSpace space;
    // EXPECT rather than ASSERT: a failure is recorded and whatever entries could be walked are
    // still returned.
    EXPECT_EQ(space.Open(file.c_str(), C_IsamNodeSpaceBase::readOnly), 1);
    EXPECT_EQ(space.IsIndex(), 1);
    C_IndexTree tree(&space);
    EXPECT_EQ(tree.ForEach(collect, &entries), 0);
    return entries;
}
