#pragma once
// IMouseHandler: mouse buttons pressed, released, clicked and double clicked
// over a window.

#include "IHandler.h"
#include "IMouseClickEvent.h"

class IMouseHandler : public IHandler {
protected:
    bool dispatchHandlerEvent(IEvent& event) override;
    virtual bool mouseClicked(IMouseClickEvent& event);
};
