/*
 * Picks the tariff to preselect by checking every tariff against the region, the kind of day and
 * the time of day, keeping the last match.
 */
#include "TariffChoice.h"

namespace {

constexpr int weekdays = 0;
constexpr int weekendDays = 1;
constexpr int everyDay = 2;

bool AppliesOnDay(int days, bool weekend)
{
    // everyDay matches either kind of day; otherwise the weekend flag chooses the code that must
    // match.
    return days == everyDay || days == (weekend ? weekendDays : weekdays);
}

bool AppliesAtTime(const ITime& start, const ITime& end, const ITime& now)
{
    // With start 22:00 and end 06:00, 23:00 matches through start <= now, 05:00 through now < end,
    // and 12:00 through neither.
    if (end < start)
        return start <= now || now < end;
    // A tariff whose start equals its end never applies, since no time is both at or after it and
    // before it.
    return start <= now && now < end;
}

}  // namespace

unsigned long PreselectedTariff(const ISortedMap<CPhoneCharge, IString>& tariffs, int region, const ITime& now,
                                bool weekend)
{
    unsigned long chosen = 0;
    // Positions count from 1, which leaves 0 free to mean that no tariff applies.
    for (unsigned long position = 1; position <= tariffs.numberOfElements(); ++position) {
        const CPhoneCharge& tariff = tariffs.elementAtPosition(position);
        if (tariff.Region() == region && AppliesOnDay(tariff.Days(), weekend) &&
            AppliesAtTime(tariff.StartTime(), tariff.EndTime(), now))
            chosen = position;
    }
    return chosen;
}
