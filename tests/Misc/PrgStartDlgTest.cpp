#include "PrgStartDlg.h"

#include "CommandArguments.h"
#include "DialogDriver.h"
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
    for (const Case& c : cases) {
        CPrgStartDlg dialog(c.command, "", nullptr, 1);
        EXPECT_EQ(dialog.showModally(), 2u) << c.command[0];
        EXPECT_EQ(dialog.ReturnCode(), c.returnCode) << c.command[0];
        if (c.returnCode == 0) {
            EXPECT_EQ(dialog.ExitCode(), c.exitCode) << c.command[0];
        }
    }
}

TEST(PrgStartDlg, RunsTheProgramInItsWorkingDirectoryAndStaysUntilItHasEnded)
{
    // The program waits in its working directory until the test lets it go.
    TempDir dir;
    CPrgStartDlg dialog(Command({"sh", "-c", "until [ -e go ]; do sleep 0.01; done; echo unpacked > done"}),
                        dir.dir().c_str(), nullptr, 1);
    bool stayedOpen = false;
    DialogDriver driver;
    driver.answerDialog([&](IFrameWindow& shown) {
        shown.sendEvent(WM_CLOSE);
        DialogDriver::command(shown, DID_CANCEL);
        stayedOpen = shown.isVisible();
        dir.write("go", "");
    });
    EXPECT_EQ(dialog.showModally(), 2u);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialog.ReturnCode(), 0);
    EXPECT_EQ(dir.read("done"), "unpacked\n") << "the dialog ended before the program";
}
