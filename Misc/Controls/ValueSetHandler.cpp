/*
 * Routes the WM_CONTROL notifications of attached value sets to one virtual member per
 * notification code, each getting the notification wrapped as a CValueSetEvent. Only the CValueSet
 * overload of handleEventsFor attaches anything, and every default member answers false.
 */
#include "ValueSetHandler.h"

#include "ValueSet.h"
#include "ValueSetControl.h"
#include "WindowMessages.h"

CValueSetHandler::CValueSetHandler() = default;

CValueSetHandler::CValueSetHandler(CValueSet& valueSet)
{
    handleEventsFor(&valueSet);
}

CValueSetHandler::~CValueSetHandler() = default;

CValueSetHandler& CValueSetHandler::handleEventsFor(CValueSet* valueSet)
{
    IHandler::handleEventsFor(valueSet);
    return *this;
}

// Does not call IHandler::handleEventsFor, so a window not passed as a CValueSet is never
// attached.
CValueSetHandler& CValueSetHandler::handleEventsFor(IWindow*)
{
    return *this;
}

bool CValueSetHandler::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() != WM_CONTROL)
        return false;
    CValueSetEvent notification(event);
    bool handled = false;
    // The notification code sits in the high half of parameter 1; an unknown code returns before
    // the event's result is touched.
    switch (event.parameter1().number2()) {
    case VN_SELECT:
        handled = selected(notification);
        break;
    case VN_ENTER:
        handled = enter(notification);
        break;
    case VN_SETFOCUS:
        handled = gotFocus(notification);
        break;
    case VN_KILLFOCUS:
        handled = lostFocus(notification);
        break;
    case VN_HELP:
        handled = help(notification);
        break;
    default:
        return false;
    }
    // Any result a member stored on the notification is passed back to the event, whether or not
    // the member handled it.
    event.setResult(notification.result());
    return handled;
}

bool CValueSetHandler::enter(CValueSetEvent&)
{
    return false;
}

bool CValueSetHandler::selected(CValueSetEvent&)
{
    return false;
}

bool CValueSetHandler::gotFocus(CValueSetEvent&)
{
    return false;
}

bool CValueSetHandler::lostFocus(CValueSetEvent&)
{
    return false;
}

bool CValueSetHandler::help(CValueSetEvent&)
{
    return false;
}
