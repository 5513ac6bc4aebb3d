#pragma once
// IControlEvent: a notification of a control to its owner (WM_CONTROL): the
// control's id in the low half of parameter 1, the notification code in the
// high half, the control's handle in parameter 2.

#include "IEvent.h"

class IControlEvent : public IEvent {
public:
    explicit IControlEvent(const IEvent& event) : IEvent(event) {}

    unsigned long controlId() const { return parameter1().number1(); }
    unsigned long notifyCode() const { return parameter1().number2(); }
    IWindowHandle controlHandle() const { return IWindowHandle(parameter2().asUnsignedLong()); }
    // The control's window object; null when no object wraps it.
    IWindow* controlWindow() const;
};
