#include "IPaintHandler.h"

#include "WindowMessages.h"

// Turns WM_PAINT into an IPaintEvent for paintWindow; any other event is left unhandled.
bool IPaintHandler::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() != WM_PAINT)
        return false;
    IPaintEvent paint(event);
    bool handled = paintWindow(paint);
    // paintWindow sets its result on the copy, so the result is copied back to the original event.
    event.setResult(paint.result());
    return handled;
}
