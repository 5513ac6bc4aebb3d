#pragma once
// ControlWidget: the Qt widget of a control of a given class, for the
// control classes of the layer.

#include "IWindow.h"

#include "IException.h"

#include <QWidget>

template <class Widget>
Widget* ControlWidget(const IWindow& window)
{
    return qobject_cast<Widget*>(window.widget());
}

// Refuses to wrap a window that is not the kind of control a class stands for.
template <class Widget>
void RequireControl(const IWindow& window, const char* className)
{
    if (!ControlWidget<Widget>(window))
        ITHROW(IInvalidRequest(IString::format("Window %lu is no %s.", window.id(), className), 0,
                               IException::recoverable));
}
