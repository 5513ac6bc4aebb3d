#pragma once
// ISelectHandler: selection notifications of list boxes, combo boxes, check
// boxes and radio buttons: an item or button was selected, or an item was
// confirmed with Enter or a double click (enter).

#include "IControlEvent.h"
#include "IHandler.h"

class ISelectHandler : public IHandler {
protected:
    bool dispatchHandlerEvent(IEvent& event) override;
    virtual bool selected(IControlEvent& event);
    virtual bool enter(IControlEvent& event);
};
