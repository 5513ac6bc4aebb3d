#pragma once
// IKeyboardHandler: key presses in a window: a virtual key (cursor keys,
// Insert, Delete, Enter, function keys) or a character.

#include "IHandler.h"
#include "IKeyboardEvent.h"

class IKeyboardHandler : public IHandler {
protected:
    bool dispatchHandlerEvent(IEvent& event) override;
    virtual bool virtualKeyPress(IKeyboardEvent& event);
    virtual bool characterKeyPress(IKeyboardEvent& event);
};
