#pragma once

class QPoint;
class QWidget;

// Presses and releases the left button at a point of widget, and sends the
// double click that follows a second press when twice is set.
void click(QWidget* widget, const QPoint& at, bool twice = false);
