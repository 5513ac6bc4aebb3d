/*
 * Formats a time of day as hours and two-digit minutes. Parsing splits typed text at its first
 * colon and checks each part before it builds the time.
 */
#include "TimeText.h"

namespace {

constexpr long lastHour = 23;
constexpr long lastMinute = 59;

// A number of at most two digits with blanks around it; false for anything else.
bool readPart(IString part, long& value)
{
    part.strip();
    if (part.length() == 0 || part.length() > 2)
        return false;
    value = 0;
    // IString positions start at 1, so the digits are read from 1 to length.
    for (unsigned long i = 1; i <= part.length(); ++i) {
        if (part[i] < '0' || part[i] > '9')
            return false;
        value = value * 10 + (part[i] - '0');
    }
    return true;
}

}  // namespace

IString TimeText(const ITime& time)
{
    return IString::format("%u:%02u", time.hours(), time.minutes());
}

bool ReadTimeText(const IString& text, ITime& time)
{
    const unsigned long colon = text.indexOf(':');
    long hours = 0;
    long minutes = 0;
    // indexOf gives 0 when there is no colon, and the whole text is then read as hours. For "
    // 7:05", hours come from " 7" and minutes from "05", giving 7:05.
    if (!readPart(colon ? text.subString(1, colon - 1) : text, hours))
        return false;
    if (colon && !readPart(text.subString(colon + 1), minutes))
        return false;
    if (hours > lastHour || minutes > lastMinute)
        return false;
    time = ITime(hours, minutes);
    return true;
}
