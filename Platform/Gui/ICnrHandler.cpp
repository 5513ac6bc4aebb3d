/*
 * Routes a container's WM_CONTROL notifications by code to cursoredChanged, enter or help. Other
 * codes and other events answer false, as do the default overrides, so they count as unhandled.
 */
#include "ICnrHandler.h"

#include "WindowMessages.h"

bool ICnrHandler::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() != WM_CONTROL)
        return false;
    ICnrEvent notification(event);
    switch (notification.notifyCode()) {
    case CN_EMPHASIS:
        return cursoredChanged(notification);
    case CN_ENTER:
        return enter(notification);
    case CN_HELP:
        return help(notification);
    default:
        return false;
    }
}

bool ICnrHandler::cursoredChanged(ICnrEvent&)
{
    return false;
}

bool ICnrHandler::enter(ICnrEvent&)
{
    return false;
}

bool ICnrHandler::help(ICnrEvent&)
{
    return false;
}
