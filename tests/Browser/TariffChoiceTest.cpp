// The tariff that applies to a call at a frozen moment: the shipped tariff
// table with its night rows running over midnight, and small tables of our
// own for the rules in between.

#include "TariffChoice.h"

#include "Config.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Tariffs = ISortedMap<CPhoneCharge, IString>;

// Day kinds for the CPhoneCharge rows below: by the cases, weekdays rows apply only when onWeekend
// is false, weekend rows only when it is true, and everyDay rows either way.
constexpr int weekdays = 0;
constexpr int weekend = 1;
constexpr int everyDay = 2;

// PreselectedTariff returns a position in the sorted table, 0 when no row applies; any other value
// goes to elementAtPosition as it is, so positions count from 1.
std::string Chosen(const Tariffs& tariffs, int region, const ITime& now, bool onWeekend)
{
    const unsigned long position = PreselectedTariff(tariffs, region, now, onWeekend);
    if (position == 0)
        return "<none>";
    const IString& description = tariffs.elementAtPosition(position).Description();
    // Copies exactly length() bytes, so the result compares with the expected text byte for byte.
    return std::string(static_cast<const char*>(description), description.length());
}

}  // namespace

TEST(TariffChoice, TheShippedTableGivesTheTariffOfTheZoneDayAndHour)
{
    // A default CConfig holds the tariff table as shipped, reached through PhoneCharge().
    const CConfig shipped;
    struct Case {
        int region;
        ITime now;
        bool onWeekend;
        const char* expected;
        const char* why;
    } cases[] = {
        {0, ITime(23, 0), false, "City-Tarif, wochentags, 21:00 -  5:00 Uhr", "the night row runs over midnight"},
        {0, ITime(3, 30), false, "City-Tarif, wochentags, 21:00 -  5:00 Uhr", "and still applies after it"},
        {0, ITime(12, 0), false, "City-Tarif, wochentags, 9:00 - 18:00 Uhr", "the day row"},
        {0, ITime(21, 0), false, "City-Tarif, wochentags, 21:00 -  5:00 Uhr", "a row applies from its start"},
        {0, ITime(5, 0), false, "City-Tarif, wochentags, 5:00 -  9:00 Uhr", "but no longer at its end"},
        {0, ITime(23, 0), true, "City, sonn-/feiertags, 21:00 - 5:00", "weekend rows on a weekend day"},
        {0, ITime(0, 0), true, "City, sonn-/feiertags, 21:00 - 5:00", "midnight itself"},
        {1, ITime(1, 59, 59), false, "Region  50, wochentags, 21:00 -  2:00 Uhr", "the region's own night row"},
        {1, ITime(2, 0), false, "Region  50, wochentags, 2:00 -  5:00 Uhr", "the next one from 2:00"},
        {3, ITime(15, 0), true, "Fernzone, sonn-/feiertags, 12:00 - 18:00", "the long-distance zone"},
        {4, ITime(12, 0), false, "<none>", "a zone without tariffs"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chosen(shipped.PhoneCharge(), c.region, c.now, c.onWeekend), c.expected) << c.why;
}

TEST(TariffChoice, OfSeveralThatApplyTheLastByDescriptionWins)
{
    // The map orders rows by description whatever the order of add, giving Alpha, Beta, Delta,
    // Gamma; of the rows that apply, the one at the highest position is chosen. At 12:00 on a
    // weekday Alpha and Beta apply to region 1, so Beta is chosen.
    Tariffs tariffs;
    // Beta ends at 23:59:59 and, as an end is not part of its window, the last second of the day
    // finds no row for region 1.
    tariffs.add(CPhoneCharge("Beta all day", 12, 600, 1, everyDay, ITime(0, 0), ITime(23, 59, 59)));
    tariffs.add(CPhoneCharge("Alpha daytime", 12, 600, 1, weekdays, ITime(8, 0), ITime(18, 0)));
    // Region 2, so it never applies here: every case asks for region 1.
    tariffs.add(CPhoneCharge("Gamma other zone", 12, 600, 2, everyDay, ITime(0, 0), ITime(23, 59, 59)));
    // An end before the start makes the window run over midnight, from 22:00 to 6:00.
    tariffs.add(CPhoneCharge("Delta night", 12, 600, 1, weekend, ITime(22, 0), ITime(6, 0)));
    struct Case {
        ITime now;
        bool onWeekend;
        const char* expected;
        const char* why;
    } cases[] = {
        {ITime(12, 0), false, "Beta all day", "Alpha and Beta apply; Beta comes later"},
        {ITime(23, 0), true, "Delta night", "Beta and Delta apply; Delta comes later"},
        {ITime(5, 59, 59), true, "Delta night", "the window over midnight, just before its end"},
        {ITime(6, 0), true, "Beta all day", "and no longer at its end"},
        {ITime(23, 59, 59), false, "<none>", "Beta ends a second before midnight"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Chosen(tariffs, 1, c.now, c.onWeekend), c.expected) << c.why;
}
