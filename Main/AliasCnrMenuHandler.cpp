/*
 * Shows the alias list's pop-up menu for the record under the mouse pointer.
 */
#include "AliasCnrMenuHandler.h"

#include "AliasContainer.h"

#include "IPopUpMenu.h"

namespace {

constexpr unsigned long aliasMenuId = 13;

}  // namespace

bool CAliasCnrMenuHandler::makePopUpMenu(ICnrEvent& event)
{
    if (!event.object())
        return true;
    // The cursor moves first because the container's commands act on the cursored record.
    m_container->setCursor(event.object());
    // The container is the menu's owner, so its commands are sent to the container.
    IPopUpMenu menu(IResourceId(aliasMenuId), m_container);
    menu.show(event.position());
    return true;
}
