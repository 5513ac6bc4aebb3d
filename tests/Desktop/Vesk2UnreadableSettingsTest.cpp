// A Vesk2.Cfg that is there but cannot be read is reported before the main
// window comes: the box has no owner, so the window manager must still show it
// and give it the keys, and once it is answered the program starts as usual.

#include "TempDir.h"
#include "Vesk2OnDesktop.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(Vesk2UnreadableSettings, TheReportTakesTheKeysAndTheProgramStartsOnceItIsAnswered)
{
    TempDir runtime;
    TempDir program;
    // A folder at the name: root, which runs the tests, reads past any permission.
    std::filesystem::create_directory(program / "Vesk2.Cfg");
    QProcess vesk;
    Start(vesk, runtime, program);
    ASSERT_TRUE(vesk.waitForStarted(10000));

    const QString report = WaitForWindow(vesk.processId(), "Einstellungen");
    ASSERT_FALSE(report.isEmpty()) << "no report: " << vesk.readAllStandardError().toStdString();
    EXPECT_TRUE(
        Xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(vesk.processId()), "--name", "Vesk"})
            .isEmpty())
        << "the main window came before the report was answered";
    ASSERT_TRUE(WaitForActiveWindow(report)) << "the report does not get the keys";
    // To whatever window has the keys, as the user's keyboard does.
    Xdotool({"key", "Return"});

    const QString window = WaitForMainWindow(vesk.processId());
    ASSERT_FALSE(window.isEmpty()) << "no main window: " << vesk.readAllStandardError().toStdString();
    EXPECT_TRUE(WaitForActiveWindow(window)) << "the main window does not get the keys";
    Xdotool({"windowactivate", "--sync", window});
    Xdotool({"key", "F3"});
    ASSERT_TRUE(vesk.waitForFinished(30000)) << "still running";
    EXPECT_EQ(vesk.exitStatus(), QProcess::NormalExit) << vesk.readAllStandardError().toStdString();
    EXPECT_EQ(vesk.exitCode(), 0) << vesk.readAllStandardError().toStdString();
    // The exit writes the settings, but not over the user's file.
    EXPECT_TRUE(std::filesystem::is_directory(program / "Vesk2.Cfg"));
    EXPECT_TRUE(std::filesystem::is_empty(program / "Vesk2.Cfg"));
    EXPECT_FALSE(std::filesystem::exists(program / "Vesk2.Bak"));
}
