#include "DesktopWait.h"

#include "WindowActivation.h"
#include "X11Client.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>

bool WaitForFrame(QWidget* window, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    if (!QTest::qWaitForWindowExposed(window, timeoutMs))
        return false;
    // The frame as the X server has it: Qt measures a window's decoration
    // once, and where the window manager finishes the frame after that (jwm,
    // now and then) Qt's record keeps a window without one.
    const auto framed = [window] {
        const QRect drawn = DrawnFrameOf(window);
        return drawn.width() > window->width() || drawn.height() > window->height();
    };
    while (!framed()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    // A window shown before its decoration was known is placed again once
    // framed: its size is final when the frame stays as it is for a while.
    QRect settled;
    int quietRounds = 0;
    while (quietRounds < 3 && !deadline.hasExpired()) {
        QTest::qWait(50);
        const QRect drawn = DrawnFrameOf(window);
        quietRounds = drawn == settled ? quietRounds + 1 : 0;
        settled = drawn;
    }
    return quietRounds == 3;
}

bool WaitForActive(QWidget* window, int timeoutMs)
{
    // As the program activates its windows: Qt's own request carries the time
    // of the last event Qt saw, which a window manager may find too old.
    RequestActivation(window);
    return QTest::qWaitForWindowActive(window, timeoutMs);
}
