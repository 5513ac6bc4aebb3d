/*
 * Routes the two help-report messages to typed events and virtual callbacks; any other message
 * returns false, so later handlers and the default processing still see it.
 */
#include "IHelpHandler.h"

#include "WindowMessages.h"

bool IHelpHandler::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() == HM_ERROR) {
        IHelpErrorEvent error(event);
        return helpError(error);
    }
    if (event.eventId() == HM_HELPSUBITEM_NOT_FOUND) {
        IHelpSubitemNotFoundEvent notFound(event);
        return subitemNotFound(notFound);
    }
    return false;
}

bool IHelpHandler::helpError(IHelpErrorEvent&)
{
    return false;
}

bool IHelpHandler::subitemNotFound(IHelpSubitemNotFoundEvent&)
{
    return false;
}
