/*
 * Splits key presses (WM_CHAR) into a virtual-key call and a character call. A subclass overrides
 * either one; the base versions decline, so the event stays unhandled.
 */
#include "IKeyboardHandler.h"

#include "WindowMessages.h"

bool IKeyboardHandler::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() != WM_CHAR)
        return false;
    IKeyboardEvent key(event);
    bool handled = false;
    if (key.isVirtual())
        handled = virtualKeyPress(key);
    // A key carrying both flags reaches characterKeyPress only when virtualKeyPress declined it.
    if (!handled && key.isCharacter())
        handled = characterKeyPress(key);
    // key is a copy of the event, so its result is copied back for the caller to see.
    event.setResult(key.result());
    return handled;
}

bool IKeyboardHandler::virtualKeyPress(IKeyboardEvent&)
{
    return false;
}

bool IKeyboardHandler::characterKeyPress(IKeyboardEvent&)
{
    return false;
}
