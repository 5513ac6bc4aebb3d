// A window manager that is late, as on a busy desktop: the program must not
// leave a window it has done with on the screen when the window manager acts
// on its map only after the program has hidden it again. The test stops the
// window manager's process for a second.

#include "DesktopWait.h"
#include "X11Client.h"
#include "XKeyboard.h"

#include "ListFixtures.h"
#include "TempDir.h"

#include "Alias.h"
#include "BrowserWindow.h"
#include "SearchDlg.h"
#include "WindowData.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <thread>

namespace {

constexpr std::chrono::seconds pause{1};

// Stops the window manager and lets it go on after the pause, also when the
// test fails in between.
class WindowManagerPause {
public:
    explicit WindowManagerPause(int64_t process) : m_process(static_cast<pid_t>(process)) {}
    ~WindowManagerPause()
    {
        if (m_resume.joinable())
            m_resume.join();
    }
    void start()
    {
        kill(m_process, SIGSTOP);
        // The program may wait for the window manager on its own thread, and
        // handle no events meanwhile.
        m_resume = std::thread([process = m_process] {
            std::this_thread::sleep_for(pause);
            kill(process, SIGCONT);
        });
    }
private:
    pid_t m_process;
    std::thread m_resume;
};

}  // namespace

TEST(SlowWindowManagerTest, ASearchWithoutAHitTakesItsWindowsOffTheScreenBeforeItsMessageShows)
{
    const int64_t windowManager = WindowManagerProcess();
    ASSERT_GT(windowManager, 0) << "no window manager names its process";
    TempDir dir;
    dir.write("FILES.TXT", NumberedLines(500));
    CAlias alias;
    auto* window = new CBrowserWindow((dir / "FILES.TXT").c_str(), &alias, IRectangle(100, 100, 800, 700), nullptr, 50,
                                      IWindow::desktopWindow(), nullptr);
    window->setAutoDeleteObject();
    CBrowser* view = window->View();
    window->show();
    window->setFocus();
    ASSERT_TRUE(WaitForFrame(window->widget()));
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->Navigator()->Reader().Finished() && view->CursorLine() == 0; }));

    auto searchTermTyped = [] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return modal && WindowData::idOf(modal) == CSearchDlg::dialogId && field && field->text() == "xyzzyq";
    };
    auto messageInFront = [] {
        QWidget* modal = QApplication::activeModalWidget();
        return qobject_cast<QMessageBox*>(modal) && QApplication::activeWindow() == modal;
    };
    WindowManagerPause windowManagerPause(windowManager);
    std::vector<uint32_t> strayWindows{0};
    XKeyboard keyboard;
    keyboard.then("the list to have the focus", [view] { return XKeyboard::hasFocus(view->widget()); }, {"ctrl+f"})
        .then("the search dialog to have the focus",
              [] {
                  QWidget* modal = QApplication::activeModalWidget();
                  return modal && WindowData::idOf(modal) == CSearchDlg::dialogId &&
                         QApplication::activeWindow() == modal;
              },
              {"type", "xyzzyq"})
        .act("the search term typed", searchTermTyped, [&] { windowManagerPause.start(); })
        .then("the window manager stopped", [] { return true; }, {"Return"})
        // Once the window manager has shown the message and given it the
        // focus, it has done what it had to before.
        .act("the message in front", messageInFront, [&] { strayWindows = ViewableWindowsNamed("Suchen"); })
        .then("the message in front", messageInFront, {"Return"});
    ASSERT_TRUE(keyboard.run()) << keyboard.failure();
    EXPECT_EQ(strayWindows, std::vector<uint32_t>{}) << "a window titled \"Suchen\" stood beside the message";
    EXPECT_EQ(view->CursorLine(), 0);
    window->destroy();
    QTest::qWait(0);
}
