/*
 * Hands only WM_CONTROL notifications with code CN_CONTEXTMENU to makePopUpMenu, whose answer
 * becomes the handler's.
 */
#include "ICnrMenuHandler.h"

#include "WindowMessages.h"

bool ICnrMenuHandler::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() != WM_CONTROL)
        return false;
    ICnrEvent notification(event);
    return notification.notifyCode() == CN_CONTEXTMENU && makePopUpMenu(notification);
}
