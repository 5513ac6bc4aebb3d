#pragma once
// Which telephone tariff applies to a call at a given moment; the request
// list preselects it for its cost estimate.

#include "ISortedMap.h"
#include "IString.h"
#include "ITime.h"
#include "PhoneCharge.h"

// The position (from 1, in the set's order) of the tariff that applies to a
// call into the region at a time of day, on a weekend day or on another day;
// of several the last, 0 when none applies. A tariff applies from its start
// time up to its end time (the end itself excluded); one whose end lies
// before its start runs over midnight and applies from its start to midnight
// and from midnight to its end.
unsigned long PreselectedTariff(const ISortedMap<CPhoneCharge, IString>& tariffs, int region, const ITime& now,
                                bool weekend);
