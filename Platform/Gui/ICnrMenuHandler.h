#pragma once
// ICnrMenuHandler: a pop-up menu request in a container control (the right
// mouse button or the menu key), over a record or over empty space.

#include "ICnrEvent.h"
#include "IHandler.h"

class ICnrMenuHandler : public IHandler {
protected:
    bool dispatchHandlerEvent(IEvent& event) override;
    // Shows a menu when it wants to and answers whether it handled the request.
    virtual bool makePopUpMenu(ICnrEvent& event) = 0;
};
