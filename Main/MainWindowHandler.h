#pragma once
// CMainWindowHandler: the user messages that the alias container and the
// global search window send or post to the main window.

#include "IHandler.h"

class CMainWindow;

class CMainWindowHandler : public IHandler {
public:
    explicit CMainWindowHandler(CMainWindow* window) : m_window(window) {}

protected:
    // Handles the main window's user messages; every other event goes on.
    bool dispatchHandlerEvent(IEvent& event) override;

private:
    CMainWindow* m_window;
};
