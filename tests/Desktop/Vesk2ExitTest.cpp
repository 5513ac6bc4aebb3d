// VESK2 on the desktop's window system ends the ways a user ends it, with exit
// status 0. Its Qt application once outlived main and ended after the window
// system's plug-in had been unloaded: a crash on every exit, after the settings
// had been written, so only the exit status told.

#include "TempDir.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// xdotool stands in for the user's keyboard on the test's X display.
QString Xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The main window of a process once it is on the screen; empty when it does not come.
QString WaitForMainWindow(qint64 pid)
{
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        const QString found = Xdotool({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "Vesk"});
        if (!found.isEmpty())
            return found.section('\n', 0, 0);
        QThread::msleep(100);
    }
    return {};
}

}  // namespace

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
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // The caches the D-Bus library keeps for the life of the process are no
        // leak of ours; the test build's leak check would end with status 1.
        environment.insert("LSAN_OPTIONS", "suppressions=" VESK_SOURCE_DIR "/tests/common/lsan.supp:print_suppressions=0");
        vesk.setProcessEnvironment(environment);
        vesk.setWorkingDirectory(QString::fromStdString(program.path().string()));
        vesk.start(VESK2_PATH, {});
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
