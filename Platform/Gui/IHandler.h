#pragma once
// IHandler: an object that receives the messages of the windows it is attached
// to. A window asks its handlers newest first; the first that answers true has
// handled the message, otherwise the window's default processing runs. A
// handler that is destroyed detaches itself from every window.

#include "IEvent.h"

#include <vector>

class IWindow;

class IHandler {
public:
    IHandler() = default;
    virtual ~IHandler();
    IHandler(const IHandler&) = delete;
    IHandler& operator=(const IHandler&) = delete;

    // Attaching twice to the same window keeps one attachment (the newest).
    virtual IHandler& handleEventsFor(IWindow* window);
    virtual IHandler& stopHandlingEventsFor(IWindow* window);

protected:
    // True when the event is handled and no further handler nor the default
    // processing should see it.
    virtual bool dispatchHandlerEvent(IEvent& event) = 0;

private:
    friend class WindowData;
    std::vector<class WindowData*> m_windows;
};
