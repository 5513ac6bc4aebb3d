// VESK2 itself, started three times under the window manager and closed from
// its decoration each time: its main window opens where it was closed, to the
// pixel, and all of its frame is on the screen, from the first start on.

#include "X11Client.h"

#include "Config.h"
#include "ProductInfo.h"

#include "TempDir.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

class Vesk2Restart : public testing::Test {
protected:
    // Starts VESK2 in its program directory; its main window once the window
    // manager has framed it, 0 when it did not come up.
    uint32_t start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(m_runtime.path().string()));
        // The single-instance lock has a second place in the home folder.
        environment.insert("HOME", QString::fromStdString(m_runtime.path().string()));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        m_vesk.setProcessEnvironment(environment);
        m_vesk.setWorkingDirectory(QString::fromStdString(m_program.path().string()));
        m_vesk.start(VESK2_PATH, {});
        if (!m_vesk.waitForStarted(10000))
            return 0;
        uint32_t window = 0;
        const bool up = QTest::qWaitFor(
            [&] {
                const std::vector<uint32_t> windows = ClientWindowsOf(m_vesk.processId());
                window = windows.size() == 1 && !FrameOf(windows.front()).isEmpty() ? windows.front() : 0;
                return window != 0;
            },
            20000);
        return up ? window : 0;
    }

    // Closes the main window as the user does; the rectangle VESK2 stored.
    std::optional<IRectangle> closeFromTheDecoration(uint32_t window)
    {
        CloseFromTheDecoration(window);
        // The settings are written before the program ends; how it ends is
        // not this test's matter.
        if (!m_vesk.waitForFinished(20000))
            return std::nullopt;
        const IString directory = prgInfo.Directory();
        prgInfo.SetDirectory(m_program.dir().c_str());
        CConfig settings;
        const int read = settings.Read();
        prgInfo.SetDirectory(directory);
        return read == 0 ? std::optional<IRectangle>(settings.MainWindowRect()) : std::nullopt;
    }

    // The frame in desktop coordinates (origin at the lower left), as stored.
    static IRectangle asStored(const QRect& frame)
    {
        const int screenHeight = QApplication::primaryScreen()->geometry().height();
        return IRectangle(IPoint(frame.x(), screenHeight - frame.y() - frame.height()),
                          ISize(frame.width(), frame.height()));
    }

    static bool isWhollyOnTheScreen(const QRect& frame)
    {
        return QApplication::primaryScreen()->availableGeometry().contains(frame);
    }

    TempDir m_runtime;
    TempDir m_program;
    QProcess m_vesk;
};

}  // namespace

TEST_F(Vesk2Restart, TheMainWindowOpensWhereItWasClosedWhollyOnTheScreen)
{
    std::optional<IRectangle> stored;
    for (int run = 1; run <= 3; ++run) {
        const uint32_t window = start();
        ASSERT_NE(window, 0u) << "run " << run;
        if (stored) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return asStored(FrameOf(window)) == *stored; }, 3000))
                << "run " << run << ": opens where it was closed";
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return isWhollyOnTheScreen(FrameOf(window)); }, 3000)) << "run " << run;
        const std::optional<IRectangle> closedAt = closeFromTheDecoration(window);
        ASSERT_TRUE(closedAt) << "run " << run << ": VESK2 ended and wrote its settings";
        if (stored) {
            EXPECT_EQ(*closedAt, *stored) << "run " << run;
        }
        stored = closedAt;
    }
}
