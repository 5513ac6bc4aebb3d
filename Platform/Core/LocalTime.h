#pragma once
// The broken-down local date and time of a moment: the one place that asks
// the runtime for the time zone.

#include <ctime>

// The local date and time of when (seconds since 1970); every field zero when
// the runtime cannot tell.
std::tm LocalTime(std::time_t when);
// The local date and time now.
std::tm LocalTimeNow();
