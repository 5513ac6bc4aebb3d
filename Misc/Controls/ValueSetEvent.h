#pragma once
// CValueSetEvent: a notification of a value set (WM_CONTROL) with the cell it
// concerns: the row in the low half of parameter 2, the column in the high half.

#include "IControlEvent.h"
#include "IPoint.h"

class CValueSet;

class CValueSetEvent : public IControlEvent {
public:
    explicit CValueSetEvent(IEvent& event);

    // The value set that sent the notification; null when no CValueSet wraps it.
    CValueSet* valueSet() const;
    unsigned long row() const;
    unsigned long column() const;
    // The cell as (column, row).
    IPoint rowAndColumn() const;
};
