/*
 * Keeps a time as a runtime time value and reads hours, minutes and seconds back through local
 * time. Formatting walks a small %-pattern of its own rather than strftime.
 */
#include "C_Time.h"

#include <ctime>

namespace {

std::tm localTime(long value)
{
    std::time_t t = value;
    std::tm local{};
    // localtime_r fills a tm owned here; on failure the zeroed tm makes Hours, Minutes and Seconds
    // read 0.
    if (!localtime_r(&t, &local))
        return std::tm{};
    return local;
}

void appendNumber(C_String& text, int value, bool twoDigits)
{
    C_String number;
    number.Format(twoDigits ? "%02d" : "%d", value);
    text.Append(number);
}

} // namespace

C_Time::C_Time()
    : m_value(Now().m_value)
{
}

// Only the time of day counts. It is placed on 2 January 2000, a day on which
// no time zone changes its clocks, so that every hour, minute and second
// exists and reads back unchanged.
C_Time::C_Time(unsigned int hours, unsigned int minutes, unsigned int seconds)
{
    std::tm local{};
    // tm_year counts from 1900, so 100 is the year 2000; month 0 is January.
    local.tm_year = 100;
    local.tm_mon = 0;
    local.tm_mday = 2;
    local.tm_hour = int(hours);
    local.tm_min = int(minutes);
    local.tm_sec = int(seconds);
    // -1 lets mktime decide whether daylight time applies; mktime carries out-of-range parts, so
    // 75 minutes move the time on one hour and 15 minutes.
    local.tm_isdst = -1;
    m_value = std::mktime(&local);
}

C_Time::C_Time(long value)
    : m_value(value)
{
}

C_Time C_Time::Now()
{
    return C_Time(long(std::time(nullptr)));
}

int C_Time::Hours() const
{
    return localTime(m_value).tm_hour;
}

int C_Time::Minutes() const
{
    return localTime(m_value).tm_min;
}

int C_Time::Seconds() const
{
    return localTime(m_value).tm_sec;
}

C_String C_Time::AsString(const char* format) const
{
    C_String text;
    if (!format)
        return text;
    std::tm local = localTime(m_value);
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            text.Append(*p);
            continue;
        }
        // A trailing "%" ends the text, and "%%" or an unknown letter adds nothing. At 9:05:07,
        // "%H:%M" gives "09:05" and "%h:%m" gives "9:5".
        switch (*++p) {
        case '\0': return text;
        case 'h': appendNumber(text, local.tm_hour, false); break;
        case 'H': appendNumber(text, local.tm_hour, true); break;
        case 'm': appendNumber(text, local.tm_min, false); break;
        case 'M': appendNumber(text, local.tm_min, true); break;
        case 's': appendNumber(text, local.tm_sec, false); break;
        case 'S': appendNumber(text, local.tm_sec, true); break;
        default: break;
        }
    }
    return text;
}
