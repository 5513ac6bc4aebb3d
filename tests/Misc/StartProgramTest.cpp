/*
 * Tests StartProgram, which reports through its return value whether a run happened (0, an errno
 * value, or startProgramSignalBase plus a signal) and through its out parameter the program's own
 * exit code. The cases cover start failures, death by a signal, literal arguments in a chosen
 * working directory, one child at a time across threads, hidden output, and a stop predicate that
 * ends either the wait for a turn or the running program. Script wraps shell code for sh -c, and
 * CapturedStdout redirects descriptor 1 to a file for one scope.
 */
#include "StartProgram.h"

#include "CommandArguments.h"
#include "HangingProgram.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

// A small script run by sh as the program itself; its own arguments stay
// positional parameters that sh never reinterprets.
std::vector<IString> Script(const char* script, std::initializer_list<const char*> parameters = {})
{
    // The extra "sh" becomes $0, so the parameters appended below arrive as $1, $2 and so on.
    std::vector<IString> arguments = Command({"sh", "-c", script, "sh"});
    for (const char* parameter : parameters)
        arguments.emplace_back(parameter);
    return arguments;
}

// Sends the process's standard output into a file while it lives.
class CapturedStdout {
public:
    explicit CapturedStdout(const std::filesystem::path& file)
    {
        // Flushing first keeps text buffered before the capture out of the file.
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        std::FILE* target = std::fopen(file.c_str(), "w");
        dup2(fileno(target), STDOUT_FILENO);
        // After dup2, descriptor 1 refers to the file on its own, so closing the stream leaves the
        // redirection in place.
        std::fclose(target);
    }
    ~CapturedStdout()
    {
        // Flushing before restoring sends anything buffered during the capture into the file, not
        // to the restored output.
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }

private:
    int m_saved;
};

}  // namespace

TEST(StartProgram, ReturnsZeroAndTheProgramsOwnExitCode)
{
    struct Case {
        std::vector<IString> command;
        int exitCode;
    } const cases[] = {
        {Command({"true"}), 0},  // ends at once, before anything could wait for it
        {Command({"false"}), 1},
        {Script("exit 255"), 255},
    };
    for (const Case& c : cases) {
        int exitCode = -1;
        EXPECT_EQ(StartProgram(c.command, "", &exitCode, 1), 0) << c.command[0];
        EXPECT_EQ(exitCode, c.exitCode) << c.command[0];
    }
}

TEST(StartProgram, AProgramThatCannotStartFailsAtOnceAndBlocksNobody)
{
    TempDir dir;
    int exitCode = 0;
    EXPECT_EQ(StartProgram(Command({"no-such-unpacker-here"}), "", &exitCode, 1), ENOENT);
    EXPECT_EQ(StartProgram(Command({"true"}), (dir / "missing").c_str(), &exitCode, 1), ENOENT)
        << "a missing working directory is a failure, not a run elsewhere";
    EXPECT_EQ(StartProgram({}, "", &exitCode, 1), EINVAL);

    exitCode = -1;
    // After three failed starts a normal run must still succeed, so a failure leaves nothing held
    // that would block later calls.
    EXPECT_EQ(StartProgram(Script("exit 7"), "", &exitCode, 1), 0) << "the next call still runs";
    EXPECT_EQ(exitCode, 7);
}

TEST(StartProgram, DeathByASignalIsAFailureOfItsOwn)
{
    int exitCode = 0;
    // The shell sends SIGTERM to itself, so the expected return is the signal base plus SIGTERM
    // rather than an exit code.
    EXPECT_EQ(StartProgram(Script("kill -TERM $$"), "", &exitCode, 1), startProgramSignalBase + SIGTERM);
}

TEST(StartProgram, EveryArgumentArrivesAsOneLiteralWordInTheChildsDirectory)
{
    TempDir dir;
    // If a shell interpreted this argument, its metacharacters would split the word or create
    // extra files; the listing below must hold exactly one file with this whole name.
    const char* name = "a b; touch pwned $(touch pwned2) `touch pwned3` |x&";
    const std::filesystem::path callerDirectory = std::filesystem::current_path();
    int exitCode = -1;
    ASSERT_EQ(StartProgram(Command({"touch", name}), dir.path().c_str(), &exitCode, 1), 0);
    EXPECT_EQ(exitCode, 0);

    std::vector<std::string> created;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        created.push_back(entry.path().filename().string());
    EXPECT_EQ(created, std::vector<std::string>{name});
    EXPECT_EQ(std::filesystem::current_path(), callerDirectory);
}

TEST(StartProgram, RunsOneChildAtATimeAndEachCallerGetsItsOwnExitCode)
{
    TempDir dir;
    const std::string log = (dir / "log").string();
    // Each run writes a start line, sleeps 0.3 s and writes an end line; overlapping runs would
    // interleave them, for example start A, start B.
    const char* script = "echo start $1 >> \"$2\"; sleep 0.3; echo end $1 >> \"$2\"; exit $3";
    int firstReturn = -1, secondReturn = -1, firstExit = -1, secondExit = -1;
    std::thread first([&] { firstReturn = StartProgram(Script(script, {"A", log.c_str(), "3"}), "", &firstExit, 1); });
    std::thread second([&] { secondReturn = StartProgram(Script(script, {"B", log.c_str(), "4"}), "", &secondExit, 1); });
    first.join();
    second.join();

    EXPECT_EQ(firstReturn, 0);
    EXPECT_EQ(secondReturn, 0);
    EXPECT_EQ(firstExit, 3);
    EXPECT_EQ(secondExit, 4);
    const std::string order = dir.read("log");
    // Only the two orders in which one run ends before the other starts are accepted.
    EXPECT_TRUE(order == "start A\nend A\nstart B\nend B\n" || order == "start B\nend B\nstart A\nend A\n")
        << order;
}

TEST(StartProgram, ABackgroundChildShowsNoOutput)
{
    TempDir dir;
    int exitCode = -1;
    {
        CapturedStdout capture(dir / "background");
        ASSERT_EQ(StartProgram(Command({"echo", "hidden"}), "", &exitCode, 1), 0);
    }
    EXPECT_EQ(dir.read("background"), "");
}

// An unpacker that never ends holds the one turn; a caller waiting for it
// that is asked to stop gives up without starting anything, and the holder,
// asked to stop, ends its unpacker and every process it started.
TEST(StartProgram, AStopEndsTheRunningProgramOrTheWaitForItsTurn)
{
    TempDir dir;
    const HangingProgram program(dir);
    std::atomic<bool> stopHolder = false;
    int holderReturn = -1;
    int exitCode = -1;
    std::thread holder([&] {
        holderReturn = StartProgram(Command({"sh", (dir / "hang.sh").c_str()}), "", &exitCode, 1,
                                    [&] { return stopHolder.load(); });
    });
    // The holder must own the turn before the waiter starts, or the waiter could run first.
    ASSERT_TRUE(program.waitUntilRunning());

    std::atomic<bool> stopWaiter = false;
    int waiterReturn = -1;
    std::thread waiter([&] {
        waiterReturn = StartProgram(Command({"touch", (dir / "started").c_str()}), "", &exitCode, 1,
                                    [&] { return stopWaiter.load(); });
    });
    // 200 ms gives the waiter time to block on the held turn before it is asked to stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stopWaiter = true;
    waiter.join();
    EXPECT_EQ(waiterReturn, ECANCELED);
    EXPECT_FALSE(std::filesystem::exists(dir / "started"));

    stopHolder = true;
    holder.join();
    EXPECT_EQ(holderReturn, ECANCELED);
    // The stopped holder must also have ended the hanging program, checked here with a one-second
    // limit.
    EXPECT_TRUE(program.goneWithin(std::chrono::seconds(1)));
}
