// The mouse wheel over the browser's list scrolls it as the scroll bar's
// arrows do: three lines a notch, Qt's and the desktop's default.

#include "DesktopWait.h"
#include "XKeyboard.h"

#include "ListFixtures.h"
#include "TempDir.h"

#include "Alias.h"
#include "BrowserWindow.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

TEST(BrowserWheel, ANotchMovesTheListThreeLinesEachWay)
{
    // Each expected line below moves three lines for one notch, so the test stops at once if the
    // desktop's setting differs.
    ASSERT_EQ(QApplication::wheelScrollLines(), 3);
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
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->Navigator()->Reader().Finished(); }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->CursorLine() == 0; }));
    const long rows = view->FullRows();
    ASSERT_GT(rows, 10);

    struct Turn {
        const char* what;
        int notches;  // negative: away from the user, up the list
        long line;
        long top;
    };
    const Turn turns[] = {
        {"one notch down", 1, 3, 0},
        {"two notches down", 2, 9, 0},
        {"down past the bottom row, which scrolls the list", static_cast<int>(rows / 3) + 1,
         9 + 3 * (rows / 3 + 1), 9 + 3 * (rows / 3 + 1) - (rows - 1)},
        {"one notch up", -1, 9 + 3 * (rows / 3), 9 + 3 * (rows / 3 + 1) - (rows - 1)},
        {"up past the first line, which stops there", -(static_cast<int>(rows) + 10), 0, 0},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.what);
        XKeyboard hand;
        // The wheel is turned only once the browser is the active window.
        hand.wheel("the browser to be active", [window] { return QApplication::activeWindow() == window->widget(); },
                   view->widget(), turn.notches);
        ASSERT_TRUE(hand.run()) << hand.failure();
        EXPECT_TRUE(QTest::qWaitFor([view, turn] { return view->CursorLine() == turn.line; }))
            << "the cursor is on line " << view->CursorLine();
        // TopLine is read only after the cursor has reached its line, so the scroll has already
        // happened.
        EXPECT_EQ(view->TopLine(), turn.top);
    }
    window->destroy();
    // A zero wait runs the event loop once, so the destroyed window is deleted before the test
    // ends.
    QTest::qWait(0);
}
