/*
 * Hands only WM_CONTROL notifications with code CN_DROP to filesDropped; everything else answers
 * false.
 */
#include "ICnrDropHandler.h"

#include "WindowMessages.h"

bool ICnrDropHandler::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() != WM_CONTROL)
        return false;
    ICnrEvent notification(event);
    return notification.notifyCode() == CN_DROP && filesDropped(notification);
}
