#include "IMouseHandler.h"

#include "WindowMessages.h"

// Only the twelve button messages are taken: down, up, double click and click for each of three
// buttons. Each goes to mouseClicked as a copied event whose result is copied back, and every
// other message is declined.
bool IMouseHandler::dispatchHandlerEvent(IEvent& event)
{
    switch (event.eventId()) {
    case WM_BUTTON1DOWN: case WM_BUTTON1UP: case WM_BUTTON1DBLCLK: case WM_BUTTON1CLICK:
    case WM_BUTTON2DOWN: case WM_BUTTON2UP: case WM_BUTTON2DBLCLK: case WM_BUTTON2CLICK:
    case WM_BUTTON3DOWN: case WM_BUTTON3UP: case WM_BUTTON3DBLCLK: case WM_BUTTON3CLICK: {
        IMouseClickEvent click(event);
        bool handled = mouseClicked(click);
        event.setResult(click.result());
        return handled;
    }
    default:
        return false;
    }
}

bool IMouseHandler::mouseClicked(IMouseClickEvent&)
{
    return false;
}
