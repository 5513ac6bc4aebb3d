/*
 * Clicks a widget by sending it synthetic mouse events directly.
 */
#include "MouseClick.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

void click(QWidget* widget, const QPoint& at, bool twice)
{
    // The press reports the left button as held and the release reports none, as a real click
    // does, with global positions taken from mapToGlobal.
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    // For twice, only the double-click event follows, with no further release.
    if (twice) {
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(widget, &dbl);
    }
}
