#pragma once
// ICnrDropHandler: files dropped on a container control from a file manager.
// Only local files arrive (text/uri-list entries that name a regular file);
// other URLs and directories are left out, and a drag that carries none of
// them is refused before it is dropped.

#include "ICnrEvent.h"
#include "IHandler.h"

class ICnrDropHandler : public IHandler {
protected:
    bool dispatchHandlerEvent(IEvent& event) override;
    virtual bool filesDropped(ICnrEvent& event) = 0;
};
