/*
 * Turns WM_CONTROL notifications into calls of selected or enter, choosing by the kind of control
 * that sent them and its notify code. Subclasses override those two methods, whose defaults take
 * nothing.
 */
#include "ISelectHandler.h"

#include "WindowData.h"
#include "WindowMessages.h"

bool ISelectHandler::dispatchHandlerEvent(IEvent& event)
{
    // Only control notifications are looked at; every other event is left to the next handler.
    if (event.eventId() != WM_CONTROL)
        return false;
    IControlEvent control(event);
    // A notification from a window that has no record here goes unhandled.
    WindowData* source = WindowData::find(control.controlHandle());
    if (!source)
        return false;
    bool isSelect = false;
    bool isEnter = false;
    switch (source->kind()) {
    case WindowKind::listBox:
        isSelect = control.notifyCode() == LN_SELECT;
        isEnter = control.notifyCode() == LN_ENTER;
        break;
    case WindowKind::comboBox:
        isSelect = control.notifyCode() == CBN_LBSELECT;
        isEnter = control.notifyCode() == CBN_ENTER;
        break;
    case WindowKind::checkBox:
    case WindowKind::radioButton:
        isSelect = control.notifyCode() == BN_CLICKED;
        isEnter = control.notifyCode() == BN_DBLCLICKED;
        break;
    default:
        break;
    }
    bool handled = false;
    if (isSelect)
        handled = selected(control);
    else if (isEnter)
        handled = enter(control);
    // The result set on the control event is copied back even when neither method ran, so the
    // sender reads it either way.
    event.setResult(control.result());
    return handled;
}

bool ISelectHandler::selected(IControlEvent&)
{
    return false;
}

bool ISelectHandler::enter(IControlEvent&)
{
    return false;
}
