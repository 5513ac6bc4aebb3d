/*
 * Keeps a help window's active window in step with the frame it is attached to, so its help
 * follows that frame. Activation messages set or clear the frame as the active window, and a help
 * message sets it first. Every message still goes on to other handlers.
 */
#include "ChildFrameHelpHandler.h"

#include "IException.h"
#include "IFrameWindow.h"
#include "IHelpWindow.h"
#include "WindowMessages.h"

CChildFrameHelpHandler& CChildFrameHelpHandler::handleEventsFor(IFrameWindow* pFrame)
{
    // A null frame throws IInvalidParameter before anything is attached.
    IASSERTPARM(pFrame != 0);
    IHandler::handleEventsFor(pFrame);
    return *this;
}

CChildFrameHelpHandler& CChildFrameHelpHandler::stopHandlingEventsFor(IFrameWindow* pFrame)
{
    IASSERTPARM(pFrame != 0);
    IHandler::stopHandlingEventsFor(pFrame);
    return *this;
}

IHandler& CChildFrameHelpHandler::handleEventsFor(IWindow*)
{
    // Overriding the IWindow overload makes any attachment that does not go through the frame
    // overloads throw, so only frames are ever handled.
    ITHROW(IInvalidRequest("CChildFrameHelpHandler serves frame windows only.", 0, IException::recoverable));
}

IHandler& CChildFrameHelpHandler::stopHandlingEventsFor(IWindow*)
{
    ITHROW(IInvalidRequest("CChildFrameHelpHandler serves frame windows only.", 0, IException::recoverable));
}

CChildFrameHelpHandler& CChildFrameHelpHandler::setActiveWindow(IEvent& event, int active)
{
    IWindow* window = event.window();
    // A window with no help window serving it is left alone.
    if (IHelpWindow* help = IHelpWindow::helpWindow(window)) {
        // Qt tells the newly active frame before the one that lost activation,
        // so a frame clears only its own activation.
        if (active)
            help->setActiveWindow(window, window);
        else if (help->activeWindow() == window)
            help->setActiveWindow(nullptr);
    }
    return *this;
}

bool CChildFrameHelpHandler::dispatchHandlerEvent(IEvent& event)
{
    // number1 of the first parameter is nonzero on activation and 0 on deactivation.
    if (event.eventId() == WM_ACTIVATE)
        setActiveWindow(event, event.parameter1().number1());
    else if (event.eventId() == WM_HELP)
        setActiveWindow(event, 1);
    return false;
}
