#pragma once
// ICnrHandler: what a container control reports about its records: the
// cursor moved to or from a record, a record was opened (a double click or
// Enter), help was asked for (the help key). Attached to the container.

#include "ICnrEvent.h"
#include "IHandler.h"

class ICnrHandler : public IHandler {
protected:
    bool dispatchHandlerEvent(IEvent& event) override;
    // Each answers whether it handled the notification; the defaults handle nothing.
    virtual bool cursoredChanged(ICnrEvent& event);
    virtual bool enter(ICnrEvent& event);
    virtual bool help(ICnrEvent& event);
};
