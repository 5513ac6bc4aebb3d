// The window manager draws a decoration around every frame, and the frame's
// rectangle, decoration included, is what the program stores when a window
// closes and gives back when it opens again. Every kind of frame that comes
// back where it was must come back exactly there, also through the file that
// keeps its rectangle, and a rectangle from a file or a default must put the
// whole frame in the work area (the screen without the task bar). The frames
// are measured as the X server has them, not as the program believes they are.

#include "DesktopWait.h"
#include "X11Client.h"

#include "Alias.h"
#include "Browser.h"
#include "BrowserWindow.h"
#include "Config.h"
#include "GlobalSearchDlg.h"
#include "GotoLineDlg.h"
#include "MainWindow.h"
#include "ProductInfo.h"
#include "SetupDlg.h"
#include "StartUp.h"

#include "DialogDriver.h"
#include "IHelpWindow.h"
#include "TempDir.h"
#include "WindowMessages.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

// Rectangles in the failure messages: left, bottom, right, top.
static void PrintTo(const IRectangle& rect, std::ostream* out)
{
    *out << rect.minX() << "," << rect.minY() << "," << rect.maxX() << "," << rect.maxY();
}

namespace {

constexpr unsigned long helpPanel = 11100;

// The frame as the X server has it: the window manager's decoration around
// the client window, in Qt's coordinates.
QRect FrameOnScreen(const QWidget* window)
{
    return DrawnFrameOf(window);
}

// Desktop coordinates (origin at the lower left) of a rectangle in Qt's.
IRectangle AsDesktopRect(const QRect& rect)
{
    const int screenHeight = QApplication::primaryScreen()->geometry().height();
    return IRectangle(IPoint(rect.x(), screenHeight - rect.y() - rect.height()), ISize(rect.width(), rect.height()));
}

// The same frame. On a desktop scaled by 2 a frame whose decoration is an odd
// number of the X server's pixels begins or ends inside a pixel of Qt's.
bool SameFrame(const IRectangle& a, const IRectangle& b)
{
    const long tolerance = static_cast<long>(std::ceil(QApplication::primaryScreen()->devicePixelRatio())) - 1;
    return std::abs(a.minX() - b.minX()) <= tolerance && std::abs(a.minY() - b.minY()) <= tolerance &&
           std::abs(a.maxX() - b.maxX()) <= tolerance && std::abs(a.maxY() - b.maxY()) <= tolerance;
}

// Until the window manager has framed the window and the frame has settled
// at the expected rectangle; false when it never got there.
bool SettlesAt(const QWidget* window, const IRectangle& expected)
{
    return QTest::qWaitFor([&] { return SameFrame(AsDesktopRect(FrameOnScreen(window)), expected); }, 3000);
}

// The top-level window on the screen that is what the test looks for.
QWidget* ShownWindow(const std::function<bool(const QWidget*)>& wanted)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && wanted(window))
            return window;
    return nullptr;
}

// The window is hidden or, when it goes on closing, gone.
void closeAsTheUserDoes(QWidget* window)
{
    QPointer<QWidget> closing(window);
    CloseFromTheDecoration(window);
    EXPECT_TRUE(QTest::qWaitFor([&closing] { return !closing || !closing->isVisible(); }, 5000));
    DialogDriver::processEvents();
}

bool LiesInTheWorkArea(const QWidget* window)
{
    return DrawnFrameLiesInTheWorkArea(window);
}

class FrameRectangle : public testing::Test {
protected:
    FrameRectangle() : m_saved(config), m_directory(prgInfo.Directory())
    {
        FillProductInfo(m_program.dir().c_str());
        config.SetBBSListPath((m_program.dir() + "lists/").c_str());
        m_program.write("lists/FILES.TXT", "FILES.ZIP 1234 the list\r\n");
    }
    ~FrameRectangle() override
    {
        m_main.reset();
        config = m_saved;
        prgInfo.SetDirectory(m_directory);
    }

    CMainWindow& mainWindow()
    {
        if (!m_main) {
            m_main = std::make_unique<CMainWindow>();
            m_main->show();
            EXPECT_TRUE(WaitForFrame(m_main->widget()));
        }
        return *m_main;
    }

    // The program ends and starts again: its settings come from Vesk2.Cfg.
    static void restartSettings()
    {
        config.SetMainWindowRect(IRectangle()).SetCfgWindowRect(IRectangle());
        ASSERT_EQ(config.Read(), 0);
    }

    // Opens the main window on the stored rectangle, waits until it is there,
    // and ends the program as the user does; the rectangle it stored.
    IRectangle cycleMainWindow(const IRectangle& stored)
    {
        config.SetMainWindowRect(stored);
        auto window = std::make_unique<CMainWindow>();
        window->show();
        EXPECT_TRUE(SettlesAt(window->widget(), stored)) << "main window";
        DialogDriver::command(*window, CMainWindow::cmdExit);
        restartSettings();
        return config.MainWindowRect();
    }

    IRectangle cycleSetupDialog(const IRectangle& stored)
    {
        config.SetCfgWindowRect(stored);
        DialogDriver driver;
        driver.answerDialog([&](IFrameWindow& dialog) {
            EXPECT_TRUE(SettlesAt(dialog.widget(), stored)) << "setup dialog";
            dialog.sendEvent(WM_SYSCOMMAND, IEventParameter1(SC_CLOSE, 0));
        });
        DialogDriver::command(mainWindow(), CMainWindow::cmdSetup);
        EXPECT_EQ(driver.pendingAnswers(), 0u);
        restartSettings();
        return config.CfgWindowRect();
    }

    // An alias as its ALIAS.DAT line gives it, with this browser rectangle.
    static CAlias aliasWith(const IRectangle& browserRect)
    {
        CAlias written;
        written.SetSystem("Remote").SetListName("FILES.TXT").SetBrowserRect(browserRect);
        CAlias alias;
        alias.ReadFromLine(written.AsLine());
        return alias;
    }

    // A browser as the alias list opens one.
    CBrowserWindow* openBrowser(CAlias& alias)
    {
        auto* browser = new CBrowserWindow((m_program.dir() + "lists/FILES.TXT").c_str(), &alias, alias.BrowserRect(),
                                           nullptr, 50, IWindow::desktopWindow(), nullptr);
        browser->setAutoDeleteObject();
        browser->show();
        return browser;
    }

    static void closeBrowser(CBrowserWindow* browser)
    {
        const IWindowHandle handle = browser->handle();
        browser->sendEvent(WM_CLOSE);
        DialogDriver::processEvents();
        EXPECT_EQ(IWindow::windowWithHandle(handle), nullptr) << "the browser closed";
    }

    // The alias's rectangle goes through its ALIAS.DAT line in between.
    IRectangle cycleBrowser(const IRectangle& stored)
    {
        CAlias alias = aliasWith(stored);
        CBrowserWindow* browser = openBrowser(alias);
        EXPECT_TRUE(SettlesAt(browser->widget(), stored)) << "browser";
        closeBrowser(browser);
        return aliasWith(alias.BrowserRect()).BrowserRect();
    }

    TempDir m_program;
    std::unique_ptr<CMainWindow> m_main;

private:
    CConfig m_saved;
    IString m_directory;
};

}  // namespace

TEST_F(FrameRectangle, StoredFramesComeBackExactlyThroughThreeRestarts)
{
    struct Kind {
        const char* name;
        std::function<IRectangle(const IRectangle&)> cycle;
        IRectangle stored;
    };
    // Moved to the left on a screen too narrow for the rectangle.
    const long rightmost = QApplication::primaryScreen()->geometry().width() - 24;
    auto onScreen = [rightmost](const IRectangle& rect) {
        const long shift = std::max(0L, rect.maxX() - rightmost);
        return IRectangle(rect.minX() - shift, rect.minY(), rect.maxX() - shift, rect.maxY());
    };
    const Kind kinds[] = {
        {"main window", [this](const IRectangle& r) { return cycleMainWindow(r); },
         onScreen(IRectangle(200, 150, 1000, 700))},
        {"setup dialog", [this](const IRectangle& r) { return cycleSetupDialog(r); },
         onScreen(IRectangle(300, 100, 1200, 650))},
        {"browser", [this](const IRectangle& r) { return cycleBrowser(r); }, onScreen(IRectangle(150, 75, 1100, 700))},
    };
    for (const Kind& kind : kinds) {
        IRectangle stored = kind.stored;
        for (int round = 1; round <= 3; ++round) {
            stored = kind.cycle(stored);
            EXPECT_EQ(stored, kind.stored) << kind.name << ", round " << round;
        }
    }
}

TEST_F(FrameRectangle, WindowsThatOpenAgainInOneRunKeepTheirPlace)
{
    struct Kind {
        const char* name;
        std::function<QWidget*()> open;
    };
    const Kind kinds[] = {
        {"help window",
         [&] {
             mainWindow().HelpWindow()->show(IResourceId(helpPanel));
             return ShownWindow([](const QWidget* window) { return qobject_cast<const QTextBrowser*>(window); });
         }},
        {"global search",
         [&] {
             DialogDriver::command(mainWindow(), CMainWindow::cmdGlobalSearch);
             return ShownWindow([](const QWidget* window) {
                 return window->property("id").toULongLong() == CGlobalSearchDlg::dialogId;
             });
         }},
    };
    for (const Kind& kind : kinds) {
        QWidget* window = kind.open();
        ASSERT_NE(window, nullptr) << kind.name;
        ASSERT_TRUE(WaitForFrame(window)) << kind.name;
        const IRectangle first = AsDesktopRect(FrameOnScreen(window));
        EXPECT_TRUE(LiesInTheWorkArea(window)) << kind.name;
        for (int round = 2; round <= 3; ++round) {
            closeAsTheUserDoes(window);
            window = kind.open();
            ASSERT_NE(window, nullptr) << kind.name;
            EXPECT_TRUE(SettlesAt(window, first)) << kind.name << ", round " << round;
        }
        closeAsTheUserDoes(window);
    }
}

TEST_F(FrameRectangle, FirstOpensLieWhollyInTheWorkAreaAndStoreAndReopenTheFrameDrawn)
{
    // A first start: the settings' default for the main window, nothing stored
    // for the others.
    config.SetMainWindowRect(IRectangle(0, 0, 639, 479)).SetCfgWindowRect(IRectangle());
    CAlias alias = aliasWith(IRectangle());

    using Check = std::function<void(QWidget*)>;
    struct Kind {
        const char* name;
        // Opens the window, hands it to the check while it is shown, closes it.
        std::function<void(const Check&)> visit;
        // The rectangle the window stored on closing; none for windows that
        // keep their place only while the program runs.
        std::function<IRectangle()> stored;
    };
    auto modal = [this](const Check& check, const std::function<void()>& open) {
        DialogDriver driver;
        driver.answerDialog([&](IFrameWindow& dialog) {
            check(dialog.widget());
            dialog.sendEvent(WM_SYSCOMMAND, IEventParameter1(SC_CLOSE, 0));
        });
        open();
        EXPECT_EQ(driver.pendingAnswers(), 0u);
    };
    auto modeless = [](const Check& check, const std::function<QWidget*()>& open) {
        QWidget* window = open();
        ASSERT_NE(window, nullptr);
        check(window);
        closeAsTheUserDoes(window);
    };
    const Kind kinds[] = {
        {"main window",
         [](const Check& check) {
             auto window = std::make_unique<CMainWindow>();
             window->show();
             check(window->widget());
             DialogDriver::command(*window, CMainWindow::cmdExit);
             restartSettings();
         },
         [] { return config.MainWindowRect(); }},
        {"setup notebook",
         [&](const Check& check) {
             modal(check, [this] { DialogDriver::command(mainWindow(), CMainWindow::cmdSetup); });
             restartSettings();
         },
         [] { return config.CfgWindowRect(); }},
        {"browser",
         [&](const Check& check) {
             CBrowserWindow* browser = openBrowser(alias);
             check(browser->widget());
             closeBrowser(browser);
             alias = aliasWith(alias.BrowserRect());
         },
         [&] { return alias.BrowserRect(); }},
        {"browser's go-to-line dialog",
         [&](const Check& check) {
             CBrowserWindow* browser = openBrowser(alias);
             EXPECT_TRUE(WaitForFrame(browser->widget()));
             modal(check, [browser] {
                 long line = 1;
                 auto* dialog = new CGotoLineDlg(&line, browser->View());
                 dialog->setAutoDeleteObject();
                 dialog->showModally();
             });
             closeBrowser(browser);
         },
         {}},
        {"alias dialog",
         [&](const Check& check) {
             modal(check, [this] { DialogDriver::command(mainWindow(), CMainWindow::cmdNew); });
         },
         {}},
        {"global search",
         [&](const Check& check) {
             modeless(check, [this] {
                 DialogDriver::command(mainWindow(), CMainWindow::cmdGlobalSearch);
                 return ShownWindow([](const QWidget* window) {
                     return window->property("id").toULongLong() == CGlobalSearchDlg::dialogId;
                 });
             });
         },
         {}},
        {"help window",
         [&](const Check& check) {
             modeless(check, [this] {
                 mainWindow().HelpWindow()->show(IResourceId(helpPanel));
                 return ShownWindow([](const QWidget* window) { return qobject_cast<const QTextBrowser*>(window); });
             });
         },
         {}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        IRectangle first;
        kind.visit([&](QWidget* window) {
            ASSERT_TRUE(WaitForFrame(window)) << kind.name;
            first = AsDesktopRect(FrameOnScreen(window));
            EXPECT_TRUE(LiesInTheWorkArea(window))
                << kind.name << ": frame " << testing::PrintToString(first) << ", work area "
                << testing::PrintToString(AsDesktopRect(WorkArea()));
        });
        if (kind.stored) {
            EXPECT_TRUE(SameFrame(kind.stored(), first))
                << kind.name << ": the frame stored " << testing::PrintToString(kind.stored())
                << " is the frame drawn " << testing::PrintToString(first);
        }
        kind.visit([&](QWidget* window) { EXPECT_TRUE(SettlesAt(window, first)) << kind.name << " opens again there"; });
    }
}

// The setup notebook grows to what its pages need only as it is shown: with no
// rectangle stored it opens centred at that size, not at the size it had
// before, and every later open stands where the one before it closed, also
// under a window manager that draws its decoration without announcing it.
TEST_F(FrameRectangle, SetupNotebookOpensCentredFirstAndThenWhereItClosed)
{
    config.SetCfgWindowRect(IRectangle());
    const QRect screen = QApplication::primaryScreen()->geometry();
    const QRect area = WorkArea();
    // Whole pixels of Qt's hold the X server's halves on a scaled desktop.
    const int tolerance = static_cast<int>(std::ceil(QApplication::primaryScreen()->devicePixelRatio()));
    auto centredIn = [tolerance](const QRect& frame, const QRect& parent) {
        return std::abs(frame.left() - (parent.left() + (parent.width() - frame.width()) / 2)) <= tolerance &&
               std::abs(frame.top() - (parent.top() + (parent.height() - frame.height()) / 2)) <= tolerance;
    };
    IRectangle first;
    for (int open = 1; open <= 4; ++open) {
        DialogDriver driver;
        driver.answerDialog([&](IFrameWindow& dialog) {
            QWidget* window = dialog.widget();
            ASSERT_TRUE(WaitForFrame(window)) << "open " << open;
            const QRect frame = FrameOnScreen(window);
            if (open == 1) {
                first = AsDesktopRect(frame);
                EXPECT_TRUE(centredIn(frame, screen) || centredIn(frame, area))
                    << "frame " << testing::PrintToString(first) << ", screen "
                    << testing::PrintToString(AsDesktopRect(screen)) << ", work area "
                    << testing::PrintToString(AsDesktopRect(area));
                EXPECT_TRUE(LiesInTheWorkArea(window)) << "frame " << testing::PrintToString(first);
            } else {
                EXPECT_TRUE(SettlesAt(window, first))
                    << "open " << open << ": frame " << testing::PrintToString(AsDesktopRect(FrameOnScreen(window)))
                    << ", first " << testing::PrintToString(first);
            }
            dialog.sendEvent(WM_SYSCOMMAND, IEventParameter1(SC_CLOSE, 0));
        });
        DialogDriver::command(mainWindow(), CMainWindow::cmdSetup);
        EXPECT_EQ(driver.pendingAnswers(), 0u);
        restartSettings();
    }
}

TEST_F(FrameRectangle, RectanglesOffTheScreenOrBeyondItAreBroughtWhollyOntoIt)
{
    const QRect screen = QApplication::primaryScreen()->geometry();
    const long width = screen.width();
    const long height = screen.height();
    const struct {
        IRectangle stored;
        const char* why;
    } cases[] = {
        {IRectangle(100, -200, 900, 400), "its lower part below the screen"},
        {IRectangle(width - 300, 300, width + 400, 800), "its right part beyond the screen"},
        {IRectangle(200, height - 100, 900, height + 400), "its title bar above the screen"},
        {IRectangle(-50, -50, width + 50, height + 50), "larger than the screen"},
        {IRectangle(-5000, -5000, -4000, -4000), "on no screen"},
        {IRectangle(-2147483647L - 1, -2147483647L - 1, 2147483647L, 2147483647L), "the 32-bit extremes"},
    };
    for (const auto& c : cases) {
        config.SetMainWindowRect(c.stored);
        {
            CMainWindow window;
            window.show();
            ASSERT_TRUE(WaitForFrame(window.widget())) << c.why;
            EXPECT_TRUE(QTest::qWaitFor([&] { return LiesInTheWorkArea(window.widget()); }, 3000))
                << "main window, " << c.why;
        }

        CAlias alias = aliasWith(c.stored);
        CBrowserWindow* browser = openBrowser(alias);
        ASSERT_TRUE(WaitForFrame(browser->widget())) << c.why;
        EXPECT_TRUE(QTest::qWaitFor([&] { return LiesInTheWorkArea(browser->widget()); }, 3000))
            << "browser, " << c.why;
        closeBrowser(browser);
    }
}
