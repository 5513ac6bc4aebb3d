#pragma once
// CValueSetHandler: receives the notifications of the value sets it is
// attached to (and of no other window) and hands each to the member for its
// code: select, enter, focus gained, focus lost and help. Each member answers
// whether it handled the notification; the defaults handle nothing. The
// control's id is not looked at, so one handler serves several value sets.

#include "IHandler.h"
#include "ValueSetEvent.h"

class CValueSet;

class CValueSetHandler : public IHandler {
public:
    CValueSetHandler();
    explicit CValueSetHandler(CValueSet& valueSet);
    ~CValueSetHandler() override;

    virtual CValueSetHandler& handleEventsFor(CValueSet* valueSet);
    // Attaches to value sets only: for any other window it does nothing.
    CValueSetHandler& handleEventsFor(IWindow* window) override;

protected:
    bool dispatchHandlerEvent(IEvent& event) override;

    virtual bool enter(CValueSetEvent& event);
    virtual bool selected(CValueSetEvent& event);
    virtual bool gotFocus(CValueSetEvent& event);
    virtual bool lostFocus(CValueSetEvent& event);
    virtual bool help(CValueSetEvent& event);
};
