/*
 * Runs real commands through the modal CPrgStartDlg, which starts a program in a given working
 * directory and always ends with 2. ReturnCode reports how the start went: 0, an errno value such
 * as ENOENT, or ECANCELED after a close request. ExitCode holds the program's own exit status.
 */
#include "PrgStartDlg.h"

#include "CommandArguments.h"
#include "DialogDriver.h"
#include "HangingProgram.h"
#include "TempDir.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

TEST(PrgStartDlg, EndsWith2WhateverTheOutcomeAndHandsBackBothCodes)
{
    struct Case {
        std::vector<IString> command;
        int returnCode;
        int exitCode;
    } const cases[] = {
        {Command({"true"}), 0, 0},
        {Command({"sh", "-c", "exit 255"}), 0, 255},
        {Command({"no-such-unpacker-here"}), ENOENT, 0},
    };
    // ExitCode is checked only when the program could be started.
    for (const Case& c : cases) {
        CPrgStartDlg dialog(c.command, "", nullptr, 1);
        EXPECT_EQ(dialog.showModally(), 2u) << c.command[0];
        EXPECT_EQ(dialog.ReturnCode(), c.returnCode) << c.command[0];
        if (c.returnCode == 0) {
            EXPECT_EQ(dialog.ExitCode(), c.exitCode) << c.command[0];
        }
    }
}

TEST(PrgStartDlg, RunsTheProgramInItsWorkingDirectory)
{
    TempDir dir;
    // The shell writes "done" into its current directory, so the file turns up in the temporary
    // directory only if the second argument becomes the working directory.
    CPrgStartDlg dialog(Command({"sh", "-c", "echo unpacked > done"}), dir.dir().c_str(), nullptr, 1);
    EXPECT_EQ(dialog.showModally(), 2u);
    EXPECT_EQ(dialog.ReturnCode(), 0);
    EXPECT_EQ(dir.read("done"), "unpacked\n");
}

// An unpacker that never ends (a hostile archive can make one read for ever)
// must not hold the program: closing the dialog ends it with everything it
// started, and the dialog goes.
TEST(PrgStartDlg, ACloseRequestEndsTheProgramAndTheDialog)
{
    TempDir dir;
    const HangingProgram program(dir);
    CPrgStartDlg dialog(Command({"sh", (dir / "hang.sh").c_str()}), dir.dir().c_str(), nullptr, 1);
    DialogDriver driver;
    // Once the hanging script runs, the close message and then the cancel command go to the shown
    // dialog.
    driver.answerDialog([&](IFrameWindow& shown) {
        ASSERT_TRUE(program.waitUntilRunning());
        shown.sendEvent(WM_CLOSE);
        DialogDriver::command(shown, DID_CANCEL);
    });
    EXPECT_EQ(dialog.showModally(), 2u);
    EXPECT_EQ(dialog.ReturnCode(), ECANCELED);
    // Within one second, the script and everything it started must have ended.
    EXPECT_TRUE(program.goneWithin(std::chrono::seconds(1)));
}
