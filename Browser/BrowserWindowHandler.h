#pragma once
// CBrowserWindowHandler: the messages of a browser frame: closing, the frame's
// scroll bars, and what the view reports (alias changed, status fields, fuel
// bars) or asks (a jump, passed on to the view).

#include "IHandler.h"

class CBrowserWindow;

class CBrowserWindowHandler : public IHandler {
public:
    explicit CBrowserWindowHandler(CBrowserWindow* window) : m_window(window) {}

protected:
    bool dispatchHandlerEvent(IEvent& event) override;

private:
    CBrowserWindow* m_window;
};
