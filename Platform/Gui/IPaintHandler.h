#pragma once
// IPaintHandler: a window needs painting; paintWindow draws it and answers
// whether it did.

#include "IHandler.h"
#include "IPaintEvent.h"

class IPaintHandler : public IHandler {
protected:
    bool dispatchHandlerEvent(IEvent& event) override;
    virtual bool paintWindow(IPaintEvent& event) = 0;
};
