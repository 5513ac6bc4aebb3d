/*
 * Wraps groupadd, gpasswd and groupdel, each started with posix_spawn and awaited, to make a
 * group, set its members and delete it. The name joins the process id with a per-process counter,
 * so tests in parallel processes, and several groups of one test, get distinct names. Only a group
 * that groupadd made is deleted, while made() also needs the membership step to succeed.
 */
#include "TestGroup.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Runs a program of the account database's tools, its output dropped; true
// when it succeeded.
bool Run(std::vector<std::string> words)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output goes to /dev/null; standard error still reaches the test log.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // argv[0] must be the tool's full path, since posix_spawn does not search PATH.
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool succeeded = started == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)
                           && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(succeeded) << words[0] << " " << words.back();
    return succeeded;
}

int groupsMade = 0;

}  // namespace

TestGroup::TestGroup(const std::string& members, gid_t number)
    : m_name("vesk2-test-" + std::to_string(getpid()) + "-" + std::to_string(++groupsMade))
{
    m_added = number == static_cast<gid_t>(-1)
                  ? Run({"/usr/sbin/groupadd", m_name})
                  : Run({"/usr/sbin/groupadd", "--non-unique", "--gid", std::to_string(number), m_name});
    m_made = m_added && setMembers(members);
}

TestGroup::~TestGroup()
{
    if (m_added)
        Run({"/usr/sbin/groupdel", m_name});
}

gid_t TestGroup::id() const
{
    const struct group* entry = getgrnam(m_name.c_str());
    // gid_t(-1) stands for a group the account database does not know.
    return entry ? entry->gr_gid : static_cast<gid_t>(-1);
}

bool TestGroup::setMembers(const std::string& members) const
{
    return Run({"/usr/bin/gpasswd", "--members", members, m_name});
}

std::string AccountName(uid_t uid)
{
    const struct passwd* account = getpwuid(uid);
    return account ? account->pw_name : std::string();
}
