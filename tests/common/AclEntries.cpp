/*
 * Runs setfacl as a child process for tests that need ACLs. AclsWork sets one entry on a fresh
 * directory under the temp path once and keeps the answer for the rest of the program; SetFacl
 * runs setfacl on a given path and turns a failure into a test failure.
 */
#include "AclEntries.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Runs setfacl, its error stream dropped; true when it succeeded.
bool RunSetFacl(const std::vector<std::string>& words, const std::filesystem::path& path)
{
    std::vector<std::string> line{"setfacl"};
    line.insert(line.end(), words.begin(), words.end());
    line.push_back(path.string());
    // argv points into line's strings, so line must outlive the spawn; data() gives the non-const
    // char* posix_spawnp takes.
    std::vector<char*> argv;
    for (std::string& word : line)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only the child's error stream goes to /dev/null; the test's own stays as it is.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawnp(&child, "setfacl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // True only when the spawn started, the child was reaped, and it exited normally with status
    // 0; a child killed by a signal counts as failure.
    return started == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool AclsWork()
{
    // A function-local static, so the probe directory is made and tested once, on the first call.
    static const bool work = [] {
        std::error_code error;
        const std::filesystem::path probe = std::filesystem::temp_directory_path()
                                            / ("vesk2-acl-probe-" + std::to_string(getpid()));
        std::filesystem::create_directory(probe, error);
        const bool set = !error && RunSetFacl({"-m", "u:65534:rwx"}, probe);
        std::filesystem::remove(probe, error);
        return set;
    }();
    return work;
}

bool SetFacl(const std::vector<std::string>& words, const std::filesystem::path& path)
{
    const bool set = RunSetFacl(words, path);
    EXPECT_TRUE(set) << "setfacl failed on " << path;
    return set;
}
