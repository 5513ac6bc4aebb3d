#pragma once
// CBrowserCommandHandler: the browser view's command table. The frame passes
// the commands of its menu, keys and tool bar that it does not handle itself
// on to the view; every command listed here is handled, even when it has
// nothing to do, and every other one is left to the frame.

#include "ICommandHandler.h"

class CBrowser;

class CBrowserCommandHandler : public ICommandHandler {
public:
    explicit CBrowserCommandHandler(CBrowser& browser) : m_browser(browser) {}

protected:
    bool command(ICommandEvent& event) override;

private:
    CBrowser& m_browser;
};
