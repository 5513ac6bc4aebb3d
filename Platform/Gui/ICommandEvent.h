#pragma once
// ICommandEvent: a WM_COMMAND or WM_SYSCOMMAND: the command id in the low half
// of parameter 1, where it came from (CMDSRC_*) in the low half of parameter 2.

#include "IEvent.h"

class ICommandEvent : public IEvent {
public:
    explicit ICommandEvent(const IEvent& event) : IEvent(event) {}

    unsigned long commandId() const { return parameter1().number1(); }
    unsigned short source() const { return parameter2().number1(); }
};
