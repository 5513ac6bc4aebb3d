/*
 * Drives a real browser window through keyboard input: a window on a 500-line list is shown,
 * indexed and activated with its view focused. Qt key clicks then go to the window's native
 * handle, and each is followed by checks of the cursor line and the top line. A regular-expression
 * search is run forward and backward with F5 and Shift+F5.
 */
#include "BrowserWindow.h"

#include "DialogDriver.h"
#include "ListFixtures.h"
#include "TempDir.h"

#include "Alias.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// The keys of the browser window reach the view while it has the focus.
TEST(BrowserKeys, TheWindowKeysMoveTheCursorAndSearch)
{
    TempDir dir;
    dir.write("FILES.TXT", NumberedLines(500));
    CAlias alias;
    auto* window = new CBrowserWindow((dir / "FILES.TXT").c_str(), &alias, IRectangle(), nullptr, 50,
                                      IWindow::desktopWindow(), nullptr);
    window->setAutoDeleteObject();
    window->show();
    CBrowser* view = window->View();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!view->Navigator()->Reader().Finished() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    DialogDriver::processEvents();
    DialogDriver::processEvents();
    window->widget()->activateWindow();
    view->widget()->setFocus();
    // Key clicks reach the focus widget of the active window, so activation is awaited before the
    // first key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->widget()));
    QWindow* handle = window->widget()->windowHandle();
    const int rows = view->FullRows();
    ASSERT_GT(rows, 2);

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        long line;
        long top;
    };
    const Step steps[] = {
        {Qt::Key_Down, Qt::NoModifier, 1, 0},
        {Qt::Key_PageDown, Qt::NoModifier, 1 + rows, rows},
        {Qt::Key_Home, Qt::NoModifier, rows, rows},
        {Qt::Key_End, Qt::NoModifier, 2 * rows - 1, rows},
        {Qt::Key_Up, Qt::NoModifier, 2 * rows - 2, rows},
        {Qt::Key_PageUp, Qt::NoModifier, rows - 2, 0},
        {Qt::Key_End, Qt::ControlModifier, 499, 500 - rows},
        {Qt::Key_Home, Qt::ControlModifier, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        QTest::keyClick(handle, step.key, step.modifiers);
        DialogDriver::processEvents();
        EXPECT_EQ(view->CursorLine(), step.line);
        EXPECT_EQ(view->TopLine(), step.top);
    }

    view->SearchInfo().SetTerm(0, "Line 42$").SetFlags(CSearchInfo::useRegExpr);
    // The search's progress dialogs run by themselves.
    DialogDriver driver;
    // One answer for each of the two searches.
    driver.answerDialog([](IFrameWindow&) {}).answerDialog([](IFrameWindow&) {});
    QTest::keyClick(handle, Qt::Key_F5);
    DialogDriver::processEvents();
    EXPECT_EQ(view->CursorLine(), 42);
    QTest::keyClick(handle, Qt::Key_F5, Qt::ShiftModifier);
    DialogDriver::processEvents();
    EXPECT_EQ(view->CursorLine(), 42);
    EXPECT_EQ(driver.unexpected(), 0u);  // no message: the backward search found nothing
    window->destroy();
    DialogDriver::processEvents();
}
