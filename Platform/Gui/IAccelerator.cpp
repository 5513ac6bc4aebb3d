/*
 * Makes a frame's keys act: each QAction under the frame's widget that has a shortcut and a
 * nonzero "id" property is added to that widget.
 */
#include "IAccelerator.h"

#include "IFrameWindow.h"

#include "IException.h"

#include <QAction>
#include <QWidget>

IAccelerator::IAccelerator(const IResourceId& tableId, IFrameWindow* frame)
{
    IASSERTPARM(frame != nullptr && frame->widget() != nullptr && frame->id() == tableId.id());
    QWidget* widget = frame->widget();
    const auto actions = widget->findChildren<QAction*>();
    for (QAction* action : actions) {
        if (!action->shortcut().isEmpty() && action->property("id").toULongLong() != 0)
            widget->addAction(action);
    }
}
