/*
 * Runs ROSTER in an empty temporary directory and checks that its output begins with the banner,
 * even with no FILES.CTL to read.
 */
#include "TempDir.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string RunRoster(const TempDir& dir)
{
    std::string command = "cd '" + dir.path().string() + "' && " ROSTER_PATH;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 256> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

} // namespace

TEST(RosterSmoke, PrintsBannerFirst)
{
    TempDir dir;
    // rfind from position 0 returns 0 only when the output starts with the banner.
    EXPECT_EQ(RunRoster(dir).rfind("Roster v0.5.4 f\xc3\xbcr Vesk/2\n\n", 0), 0u);
}
