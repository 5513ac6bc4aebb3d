#include "Vesk2OnDesktop.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QThread>

QString Xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QString WaitForWindow(qint64 pid, const char* title)
{
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        // Without --all, xdotool takes a window that meets any one of the conditions.
        const QString found =
            Xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", title});
        if (!found.isEmpty())
            return found.section('\n', 0, 0);
        QThread::msleep(100);
    }
    return {};
}

QString WaitForMainWindow(qint64 pid)
{
    return WaitForWindow(pid, "Vesk");
}

bool WaitForActiveWindow(const QString& window)
{
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (Xdotool({"getactivewindow"}) == window)
            return true;
        QThread::msleep(100);
    }
    return false;
}

void Start(QProcess& vesk, const TempDir& runtime, const TempDir& program)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
    // The single-instance lock has a second place in the home folder.
    environment.insert("HOME", QString::fromStdString(runtime.path().string()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // The caches the D-Bus library keeps for the life of the process are no
    // leak of ours; the test build's leak check would end with status 1.
    environment.insert("LSAN_OPTIONS", "suppressions=" VESK_SOURCE_DIR "/tests/common/lsan.supp:print_suppressions=0");
    vesk.setProcessEnvironment(environment);
    vesk.setWorkingDirectory(QString::fromStdString(program.path().string()));
    vesk.start(VESK2_PATH, {});
}
