#pragma once
// CChildFrameHelpHandler: makes the help window that serves a child frame
// (a frame owned by the main window, such as the setup notebook) show that
// frame's panels while it is active: activation makes the frame the help
// window's active window, deactivation leaves none, and a help request in the
// frame makes it active before the help is shown. It serves frame windows only.

#include "IHandler.h"

class IFrameWindow;

class CChildFrameHelpHandler : public IHandler {
public:
    CChildFrameHelpHandler() = default;

    // IInvalidParameter for a null frame.
    CChildFrameHelpHandler& handleEventsFor(IFrameWindow* pFrame);
    CChildFrameHelpHandler& stopHandlingEventsFor(IFrameWindow* pFrame);
    // IInvalidRequest: only frame windows can be served.
    IHandler& handleEventsFor(IWindow* window) override;
    IHandler& stopHandlingEventsFor(IWindow* window) override;

    // Makes the event's window the active window of the help window that
    // serves it (active not 0), or, when the window is that active window,
    // leaves the help window without one.
    CChildFrameHelpHandler& setActiveWindow(IEvent& event, int active);

protected:
    // Always false: the event goes on to further handlers.
    bool dispatchHandlerEvent(IEvent& event) override;
};
