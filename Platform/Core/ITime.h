#pragma once
// ITime: a time of day in whole seconds since midnight, 0 to 86,399. Every
// constructor takes its value modulo one day, a negative one counting back from
// midnight (-3600 seconds is 23:00:00).

#include "IString.h"

#include <compare>

class ITime {
public:
    static constexpr long secondsPerDay = 86400;

    // Now, by the local clock.
    ITime();
    explicit ITime(long secondsSinceMidnight);
    ITime(long hours, long minutes, long seconds = 0);

    static ITime now();

    unsigned long asSeconds() const { return m_seconds; }
    unsigned hours() const { return m_seconds / 3600; }
    unsigned minutes() const { return m_seconds / 60 % 60; }
    unsigned seconds() const { return m_seconds % 60; }

    friend bool operator==(const ITime&, const ITime&) = default;
    friend auto operator<=>(const ITime&, const ITime&) = default;

    // The time through the runtime library's strftime ("%H:%M:%S" gives 14:03:09).
    IString asString(const char* format = "%X") const;

private:
    unsigned long m_seconds;
};
