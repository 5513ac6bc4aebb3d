#pragma once
// IFocusHandler: a control of a window got or lost the input focus.

#include "IControlEvent.h"
#include "IHandler.h"

class IFocusHandler : public IHandler {
protected:
    bool dispatchHandlerEvent(IEvent& event) override;
    virtual bool gotFocus(IControlEvent& event);
    virtual bool lostFocus(IControlEvent& event);
};
