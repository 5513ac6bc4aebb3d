/*
 * Turns WM_CONTROL notifications into focus calls. Each control kind has its own pair of notify
 * codes for gaining and losing focus, so the source control's kind decides which codes count.
 * Kinds not listed never produce a call.
 */
#include "IFocusHandler.h"

#include "WindowData.h"
#include "WindowMessages.h"

bool IFocusHandler::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() != WM_CONTROL)
        return false;
    IControlEvent control(event);
    // A notification from a control with no window data is left unhandled.
    WindowData* source = WindowData::find(control.controlHandle());
    if (!source)
        return false;
    unsigned long code = control.notifyCode();
    bool gained = false;
    bool lost = false;
    switch (source->kind()) {
    case WindowKind::entryField:
        gained = code == EN_SETFOCUS;
        lost = code == EN_KILLFOCUS;
        break;
    case WindowKind::listBox:
        gained = code == LN_SETFOCUS;
        lost = code == LN_KILLFOCUS;
        break;
    case WindowKind::spinButton:
        gained = code == SPBN_SETFOCUS;
        lost = code == SPBN_KILLFOCUS;
        break;
    case WindowKind::multiLineEdit:
        gained = code == MLN_SETFOCUS;
        lost = code == MLN_KILLFOCUS;
        break;
    default:
        break;
    }
    bool handled = false;
    if (gained)
        handled = gotFocus(control);
    else if (lost)
        handled = lostFocus(control);
    // Copies any result the overrides set on the IControlEvent back to the message, even when no
    // override was called.
    event.setResult(control.result());
    return handled;
}

// The defaults return false, reporting the event as not handled.
bool IFocusHandler::gotFocus(IControlEvent&)
{
    return false;
}

bool IFocusHandler::lostFocus(IControlEvent&)
{
    return false;
}
