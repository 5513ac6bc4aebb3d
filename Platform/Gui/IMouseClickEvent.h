#pragma once
// IMouseClickEvent: a mouse button went down or up, or was clicked or double
// clicked; the position is in the window's coordinates (origin lower left),
// packed into the two halves of parameter 1.

#include "IEvent.h"
#include "IPoint.h"

class IMouseClickEvent : public IEvent {
public:
    enum MouseButton { button1, button2, button3 };
    enum MouseAction { down, up, click, doubleClick };

    explicit IMouseClickEvent(const IEvent& event) : IEvent(event) {}

    MouseButton mouseButton() const;
    MouseAction mouseAction() const;
    IPoint mousePosition() const
    {
        return IPoint(static_cast<short>(parameter1().number1()), static_cast<short>(parameter1().number2()));
    }
};
