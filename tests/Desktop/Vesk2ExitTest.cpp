// VESK2 on the desktop's window system ends the ways a user ends it, with exit
// status 0. Its Qt application once outlived main and ended after the window
// system's plug-in had been unloaded: a crash on every exit, after the settings
// had been written, so only the exit status told.

#include "AliasFixtures.h"
#include "TempDir.h"
#include "Vesk2OnDesktop.h"

#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

TEST(Vesk2Exit, EndsWithStatusZeroByTheExitKeyAndByClosingTheWindow)
{
    const struct {
        const char* reason;
        const char* keys;
    } cases[] = {
        {"the exit command's key", "F3"},
        {"the window manager closes the main window", "alt+F4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        TempDir runtime;
        TempDir program;
        QProcess vesk;
        Start(vesk, runtime, program);
        ASSERT_TRUE(vesk.waitForStarted(10000));

        const QString window = WaitForMainWindow(vesk.processId());
        ASSERT_FALSE(window.isEmpty()) << "no main window: " << vesk.readAllStandardError().toStdString();
        Xdotool({"windowactivate", "--sync", window});
        Xdotool({"key", c.keys});

        ASSERT_TRUE(vesk.waitForFinished(30000)) << "still running";
        EXPECT_EQ(vesk.exitStatus(), QProcess::NormalExit) << vesk.readAllStandardError().toStdString();
        EXPECT_EQ(vesk.exitCode(), 0) << vesk.readAllStandardError().toStdString();
        EXPECT_TRUE(std::filesystem::exists(program / "Vesk2.Cfg")) << "the settings are written on the way out";
    }
}

// A logout or shutdown does not wait for the user to close a dialog: a
// termination signal while a modal dialog runs ends VESK2 through its exit
// all the same, with the settings and the alias list written.
TEST(Vesk2Exit, ATerminationSignalWhileAModalDialogRunsEndsItThroughTheExit)
{
    const struct {
        const char* dialog;
        const char* keys;
        const char* title;
    } cases[] = {
        {"the settings notebook", "ctrl+s", "Einstellungen"},
        {"the alias dialog", "ctrl+e", "Systemeigenschaften"},
        {"a message box (no nodelist is set up)", "ctrl+l", "Nodeliste"},
        {"a message box of the alias list (its file list is missing)", "ctrl+o", "Dateiliste"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        TempDir runtime;
        TempDir program;
        const std::filesystem::path aliasFile = program / "ALIAS.DAT";
        WriteAliasFile(aliasFile, {MakeAlias("Nordlicht", "2:240/5301")});
        const std::string aliases = ReadFileBytes(aliasFile);
        // The loaded alias list removes an area title file that no alias names.
        const std::filesystem::path unnamedTitles = program / "0000ABCD.LST";
        WriteFileBytes(unnamedTitles, "5 Titel\r\n");
        QProcess vesk;
        Start(vesk, runtime, program);
        ASSERT_TRUE(vesk.waitForStarted(10000));

        const QString window = WaitForMainWindow(vesk.processId());
        ASSERT_FALSE(window.isEmpty()) << "no main window: " << vesk.readAllStandardError().toStdString();
        for (int round = 0; round < 200 && std::filesystem::exists(unnamedTitles); ++round)
            QThread::msleep(50);
        ASSERT_FALSE(std::filesystem::exists(unnamedTitles)) << "the alias list never finished loading";
        Xdotool({"windowactivate", "--sync", window});
        Xdotool({"key", c.keys});
        ASSERT_FALSE(WaitForWindow(vesk.processId(), c.title).isEmpty()) << "the dialog did not open";
        ASSERT_FALSE(std::filesystem::exists(program / "Vesk2.Cfg"));

        ASSERT_EQ(::kill(static_cast<pid_t>(vesk.processId()), SIGTERM), 0);
        ASSERT_TRUE(vesk.waitForFinished(30000)) << "still running";
        EXPECT_EQ(vesk.exitStatus(), QProcess::NormalExit) << vesk.readAllStandardError().toStdString();
        EXPECT_EQ(vesk.exitCode(), 0) << vesk.readAllStandardError().toStdString();
        EXPECT_TRUE(std::filesystem::exists(program / "Vesk2.Cfg")) << "the settings are written on the way out";
        // The exit wrote the list anew and kept the one before as the backup.
        EXPECT_EQ(ReadFileBytes(aliasFile), aliases);
        EXPECT_EQ(ReadFileBytes(program / "ALIAS.BAK"), aliases);
    }
}
