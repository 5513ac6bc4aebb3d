/*
 * Builds times of day by reducing every input to 0 through 86,399 seconds, and formats them
 * through FormatTime on a tm that carries only the time fields.
 */
#include "ITime.h"

#include "LocalTime.h"
#include "TimeFormat.h"

#include <ctime>

namespace {

unsigned long timeOfDay(long long seconds)
{
    // % keeps the sign of seconds, so -3600 gives -3600 and the correction turns it into 82,800.
    long long remainder = seconds % ITime::secondsPerDay;
    return static_cast<unsigned long>(remainder < 0 ? remainder + ITime::secondsPerDay : remainder);
}

}  // namespace

ITime::ITime() : ITime(now()) {}

ITime::ITime(long secondsSinceMidnight) : m_seconds(timeOfDay(secondsSinceMidnight)) {}

ITime::ITime(long hours, long minutes, long seconds)
    : m_seconds(timeOfDay(static_cast<long long>(hours % secondsPerDay) * 3600
                          + static_cast<long long>(minutes % secondsPerDay) * 60 + seconds % secondsPerDay))
{
}

ITime ITime::now()
{
    const std::tm local = LocalTimeNow();
    return ITime(local.tm_hour, local.tm_min, local.tm_sec);
}

IString ITime::asString(const char* format) const
{
    std::tm fields{};
    fields.tm_hour = static_cast<int>(hours());
    fields.tm_min = static_cast<int>(minutes());
    fields.tm_sec = static_cast<int>(seconds());
    // A valid date, 1 January 1970, keeps strftime from seeing day 0.
    fields.tm_mday = 1;
    fields.tm_year = 70;
    fields.tm_isdst = -1;

    return FormatTime(format, fields);
}
