#include "KeyboardStaysInWindow.h"

#include <QApplication>
#include <QWidget>

bool KeyboardStaysInWindow(const QWidget* control)
{
    // Qt names the control that gets the keyboard before the one that loses
    // it hears of it; a pop-up menu takes the keys without taking the focus.
    const QWidget* window = control->window();
    if (QApplication::activeWindow() != window)
        return false;
    const QWidget* next = QApplication::focusWidget();
    return !next || (next != control && next->window() == window);
}
