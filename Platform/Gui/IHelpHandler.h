#pragma once
// IHelpHandler: receives the help window's reports about a window: a missing
// panel (helpError) or a window the help table does not know
// (subitemNotFound). Each answers whether it dealt with the report; nothing
// else happens either way.

#include "IHandler.h"
#include "IHelpEvent.h"

class IHelpHandler : public IHandler {
protected:
    bool dispatchHandlerEvent(IEvent& event) override;
    virtual bool helpError(IHelpErrorEvent& event);
    virtual bool subitemNotFound(IHelpSubitemNotFoundEvent& event);
};
