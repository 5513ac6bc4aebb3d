#pragma once
// Times of day as the tariff page shows them, hours and minutes: "%u:%02u".
// Typed text reads as hours, ":" and minutes (or hours alone), blanks around
// the numbers allowed; anything else, an hour beyond 23 or a minute beyond
// 59 is no time.

#include "IString.h"
#include "ITime.h"

IString TimeText(const ITime& time);
// False when the text is no time of day; time is then unchanged.
bool ReadTimeText(const IString& text, ITime& time);
