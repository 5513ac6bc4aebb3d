/*
 * Derives a mouse event's button and action from its message id alone. The two switches are
 * independent, and an id outside the listed ones reads as button 1 going down.
 */
#include "IMouseClickEvent.h"

#include "WindowMessages.h"

IMouseClickEvent::MouseButton IMouseClickEvent::mouseButton() const
{
    switch (eventId()) {
    case WM_BUTTON2DOWN: case WM_BUTTON2UP: case WM_BUTTON2DBLCLK: case WM_BUTTON2CLICK:
        return button2;
    case WM_BUTTON3DOWN: case WM_BUTTON3UP: case WM_BUTTON3DBLCLK: case WM_BUTTON3CLICK:
        return button3;
    default:
        return button1;
    }
}

IMouseClickEvent::MouseAction IMouseClickEvent::mouseAction() const
{
    switch (eventId()) {
    case WM_BUTTON1UP: case WM_BUTTON2UP: case WM_BUTTON3UP:
        return up;
    case WM_BUTTON1DBLCLK: case WM_BUTTON2DBLCLK: case WM_BUTTON3DBLCLK:
        return doubleClick;
    case WM_BUTTON1CLICK: case WM_BUTTON2CLICK: case WM_BUTTON3CLICK:
        return click;
    default:
        return down;
    }
}
