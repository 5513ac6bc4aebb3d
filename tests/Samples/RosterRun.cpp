#include "RosterRun.h"

#include "C_IndexNodeSpace.h"
#include "C_IndexTree.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>

RosterRun RunRoster(const std::filesystem::path& dir, const std::string& argument)
{
    std::string command = "cd '" + dir.string() + "' && " ROSTER_PATH;
    if (!argument.empty())
        command += " '" + argument + "'";
    RosterRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    EXPECT_EQ(space.Open(file.c_str(), C_IsamNodeSpaceBase::readOnly), 1);
    EXPECT_EQ(space.IsIndex(), 1);
    C_IndexTree tree(&space);
    EXPECT_EQ(tree.ForEach(collect, &entries), 0);
    return entries;
}
