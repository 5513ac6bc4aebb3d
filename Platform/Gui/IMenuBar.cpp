/*
 * Works on a frame's menu items by searching the frame widget's QAction children on every call,
 * looking for one that a menu uses and that carries the command id. Nothing is cached, so each
 * check or enable starts a fresh search.
 */
#include "IMenuBar.h"

#include "IFrameWindow.h"

#include "IException.h"

#include <QAction>
#include <QMenu>

IMenuBar::IMenuBar(IFrameWindow* frame) : m_frame(frame)
{
    IASSERTPARM(frame != nullptr);
}

IMenuBar::IMenuBar(const IResourceId& menuId, IFrameWindow* frame) : m_frame(frame)
{
    // The menu is the frame's own, so the resource id must equal the frame's id.
    IASSERTPARM(frame != nullptr && frame->id() == menuId.id());
}

QAction* IMenuBar::item(unsigned long id) const
{
    // The items a frame resource declares belong to the frame; the menus use them.
    QWidget* frame = m_frame->widget();
    // A frame without a widget gives an empty list, and the search then throws.
    const auto actions = frame ? frame->findChildren<QAction*>() : QList<QAction*>();
    for (QAction* action : actions) {
        bool inMenu = false;
        for (QObject* user : action->associatedObjects())
            inMenu = inMenu || qobject_cast<QMenu*>(user);
        // Actions attached to no QMenu, or carrying another id, are skipped; a missing id property
        // reads as 0.
        if (inMenu && action->property("id").toULongLong() == id)
            return action;
    }
    ITHROW(IInvalidParameter(IString::format("The menu has no item %lu.", id), 0, IException::recoverable));
}

IMenuBar& IMenuBar::checkItem(unsigned long id, bool check)
{
    QAction* action = item(id);
    // Qt ignores setChecked on an action that is not checkable, so the action is made checkable
    // first.
    action->setCheckable(true);
    action->setChecked(check);
    return *this;
}

bool IMenuBar::isItemChecked(unsigned long id) const
{
    return item(id)->isChecked();
}

IMenuBar& IMenuBar::enableItem(unsigned long id, bool enable)
{
    item(id)->setEnabled(enable);
    return *this;
}

bool IMenuBar::isItemEnabled(unsigned long id) const
{
    return item(id)->isEnabled();
}
