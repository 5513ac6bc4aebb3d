/*
 * Finds the shown help window among Qt's top-level windows and checks, through both Qt and the X
 * server, whether it stands in front with the keyboard or has handed the keyboard back to a
 * control.
 */
#include "HelpOnScreen.h"

#include "X11Client.h"
#include "XKeyboard.h"

#include <QApplication>
#include <QTextBrowser>

QWidget* ShownHelp()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QTextBrowser*>(window) && window->isVisible())
            return window;
    }
    return nullptr;
}

bool HelpInFrontOf(const QWidget* window)
{
    QWidget* help = ShownHelp();
    return help && window && QApplication::activeWindow() == help && IsActiveWindow(help) && StandsAbove(help, window);
}

bool HasKeyboardBackFromHelp(const QWidget* control)
{
    if (!control || ShownHelp() || !IsActiveWindow(control->window()))
        return false;
    // A bare window holds the keyboard only while Qt gives focus to no widget inside it.
    if (control->isWindow())
        return QApplication::activeWindow() == control && !QApplication::focusWidget();
    return XKeyboard::hasFocus(control);
}
