#include "DesktopWait.h"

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
    return true;
}

bool WaitForActive(QWidget* window, int timeoutMs)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, timeoutMs);
}
