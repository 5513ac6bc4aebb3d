#include "DesktopWait.h"

#include "WindowActivation.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>

bool WaitForFrame(QWidget* window, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    if (!QTest::qWaitForWindowExposed(window, timeoutMs))
        return false;
    while (window->frameGeometry() == window->geometry()) {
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
        quietRounds = window->frameGeometry() == settled ? quietRounds + 1 : 0;
        settled = window->frameGeometry();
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
