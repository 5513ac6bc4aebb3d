/*
 * Wraps a scroll bar found by id in its parent and passes slider moves, position queries and range
 * changes to the QScrollBar beneath it. When the window is no QScrollBar, each setter does nothing
 * and the position reads 0.
 */
#include "IScrollBar.h"

#include <QScrollBar>

namespace {

QScrollBar* Bar(const IWindow& window)
{
    return qobject_cast<QScrollBar*>(window.widget());
}

}  // namespace

IScrollBar::IScrollBar(unsigned long id, IWindow* parent) : IWindow(id, parent)
{
}

IScrollBar& IScrollBar::moveScrollBoxTo(unsigned long position)
{
    if (QScrollBar* bar = Bar(*this))
        bar->setValue(static_cast<int>(position));
    return *this;
}

unsigned long IScrollBar::scrollBoxPosition() const
{
    QScrollBar* bar = Bar(*this);
    return bar ? static_cast<unsigned long>(bar->value()) : 0;
}

IScrollBar& IScrollBar::setScrollBoxRange(unsigned long lowest, unsigned long highest)
{
    if (QScrollBar* bar = Bar(*this))
        bar->setRange(static_cast<int>(lowest), static_cast<int>(highest));
    return *this;
}
