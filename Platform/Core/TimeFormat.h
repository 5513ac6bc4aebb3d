#pragma once
// Formatting of a broken-down date and time through the runtime library's
// strftime, for IDate and ITime.

#include "IString.h"

#include <ctime>

IString FormatTime(const char* format, const std::tm& fields);
