#include "IMenuBar.h"

#include "IFrameWindow.h"

#include "IException.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

IMenuBar::IMenuBar(IFrameWindow* frame) : m_frame(frame)
{
    IASSERTPARM(frame != nullptr);
}

QAction* IMenuBar::item(unsigned long id) const
{
    QWidget* frame = m_frame->widget();
    QMenuBar* bar = frame ? frame->findChild<QMenuBar*>() : nullptr;
    if (bar) {
        const auto actions = bar->findChildren<QAction*>();
        for (QAction* action : actions) {
            bool inMenu = false;
            for (QObject* user : action->associatedObjects())
                inMenu = inMenu || qobject_cast<QMenu*>(user) || qobject_cast<QMenuBar*>(user);
            if (inMenu && action->property("id").toULongLong() == id)
                return action;
        }
        // Actions a template declares belong to the frame, not to the bar.
        const auto frameActions = frame->findChildren<QAction*>();
        for (QAction* action : frameActions) {
            bool inMenu = false;
            for (QObject* user : action->associatedObjects())
                inMenu = inMenu || qobject_cast<QMenu*>(user);
            if (inMenu && action->property("id").toULongLong() == id)
                return action;
        }
    }
    ITHROW(IInvalidParameter(IString::format("The menu has no item %lu.", id), 0, IException::recoverable));
}

IMenuBar& IMenuBar::checkItem(unsigned long id, bool check)
{
    QAction* action = item(id);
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
