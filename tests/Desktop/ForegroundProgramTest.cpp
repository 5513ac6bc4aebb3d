// A program started in the foreground (an unpacker when the settings ask for
// it) runs in a terminal window of its own on the desktop.

#include "ArchiveFixtures.h"
#include "HangingProgram.h"
#include "TempDir.h"

#include "Archive.h"
#include "Config.h"
#include "StartProgram.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Notes into seen.txt whether its input and output are a terminal, whether
// the terminal's window is on the screen, where it runs and its arguments,
// one a line; then ends with the exit code it is given first.
const char* const probeScript =
    "code=$1; shift\n"
    "if [ -t 0 ] && [ -t 1 ]; then seen=terminal; else seen='no terminal'; fi\n"
    "echo \"$seen\" > seen.txt\n"
    "for i in $(seq 100); do\n"
    "    xwininfo -id \"$WINDOWID\" 2>/dev/null | grep -q IsViewable && break\n"
    "    sleep 0.1\n"
    "done\n"
    "xwininfo -id \"$WINDOWID\" 2>/dev/null | grep -o IsViewable >> seen.txt\n"
    "pwd -P >> seen.txt\n"
    "for a; do printf '[%s]\\n' \"$a\"; done >> seen.txt\n"
    "exit $code\n";

}  // namespace

TEST(ForegroundProgram, RunsInATerminalWindowWithItsArgumentsAndGivesBackItsExitCode)
{
    TempDir dir;
    dir.write("probe.sh", probeScript);
    const IString probe = (dir / "probe.sh").c_str();
    const std::string here = fs::canonical(dir.path()).string();
    const struct {
        const char* code;
        int exitCode;
    } cases[] = {{"0", 0}, {"7", 7}, {"255", 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        fs::remove(dir / "seen.txt");
        int exitCode = -1;
        const int started = StartProgram({"sh", probe, c.code, "two words", "$(touch injected)", "\"quoted\"", ""},
                                         dir.dir().c_str(), &exitCode, 0);
        ASSERT_EQ(started, 0);
        EXPECT_EQ(exitCode, c.exitCode);
        EXPECT_EQ(dir.read("seen.txt"), "terminal\nIsViewable\n" + here +
                                            "\n[two words]\n[$(touch injected)]\n[\"quoted\"]\n[]\n");
    }
    EXPECT_FALSE(fs::exists(dir / "injected"));
}

TEST(ForegroundProgram, TheDefaultUnpackerUnpacksAMemberInTheForeground)
{
    TempDir dir;
    fs::create_directories(dir / "source" / "sub");
    fs::create_directory(dir / "target");
    dir.write("source/sub/TEIL2.LST", "the list\r\n");
    const ProgramResult zip = RunProgram(dir / "source", {"zip", "-q", "../PARTS.ZIP", "sub/TEIL2.LST"});
    ASSERT_EQ(zip.exitCode, 0) << zip.output;

    CArchive archive;
    archive.SetUnpacker(CConfig().UnZIP());
    ASSERT_TRUE(archive.Open((dir / "PARTS.ZIP").c_str()));
    int exitCode = -1;
    EXPECT_EQ(archive.Extract("sub/TEIL2.LST", (dir / "target").c_str(), &exitCode, 0), 0);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(dir.read("target/sub/TEIL2.LST"), "the list\r\n");
}

TEST(ForegroundProgram, AStopEndsTheTerminalAndTheProgramInIt)
{
    TempDir dir;
    const HangingProgram program(dir);
    int exitCode = -1;
    EXPECT_EQ(StartProgram({"sh", (dir / "hang.sh").c_str()}, dir.dir().c_str(), &exitCode, 0,
                           [&] { return program.waitUntilRunning(std::chrono::milliseconds(0)); }),
              ECANCELED);
    EXPECT_TRUE(program.goneWithin(std::chrono::seconds(1)));
}
