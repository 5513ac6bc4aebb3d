#pragma once
// ICommandHandler: commands of push buttons, menus and accelerators (WM_COMMAND)
// and of the system menu (WM_SYSCOMMAND; close is SC_CLOSE, 0x8004).

#include "ICommandEvent.h"
#include "IHandler.h"

class ICommandHandler : public IHandler {
protected:
    bool dispatchHandlerEvent(IEvent& event) override;
    // Each answers whether it handled the command; the defaults handle nothing.
    virtual bool command(ICommandEvent& event);
    virtual bool systemCommand(ICommandEvent& event);
};
