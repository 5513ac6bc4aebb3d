/*
 * Delivers synthetic key presses and releases straight to a widget with sendEvent, then runs what
 * they posted.
 */
#include "KeyPress.h"

#include "DialogDriver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

void PressKey(int key, const QString& text)
{
    // Falls back to the active window when nothing has focus; with neither, the assertion fails
    // and returns from PressKey.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window has the keyboard";
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
    DialogDriver::processEvents();
}

void TypeKeys(const QString& text)
{
    // The keys of printable ASCII characters carry the codes of their capitals.
    for (QChar c : text)
        PressKey(c.toUpper().unicode(), QString(c));
}
