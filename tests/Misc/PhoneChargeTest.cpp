/*
 * Checks the value class CPhoneCharge. It covers the class's defaults and shows that the
 * constructor and the chained setters store the same values and that assignment carries them over.
 * It also shows that equality looks at description and region only, while key gives back the
 * description itself.
 */
#include "PhoneCharge.h"

#include <gtest/gtest.h>

namespace {

// A charge set apart from others only by description and region: cost 12, length 600, no days,
// 8:00 to 18:00.
CPhoneCharge charge(const char* description, int region)
{
    return CPhoneCharge(description, 12, 600, region, 0, ITime(8, 0, 0), ITime(18, 0, 0));
}

TEST(PhoneCharge, NewEntryCoversTheWholeDayOfWorkingDays)
{
    const CPhoneCharge c;
    EXPECT_STREQ(c.Description(), "");
    EXPECT_EQ(c.UnitCost(), 12);
    EXPECT_EQ(c.UnitLength(), 0);
    EXPECT_EQ(c.Region(), 0);
    EXPECT_EQ(c.Days(), 0);
    EXPECT_EQ(c.StartTime().asSeconds(), 0u);
    // One second before midnight.
    EXPECT_EQ(c.EndTime().asSeconds(), 86399u);
}

TEST(PhoneCharge, ConstructorAndSettersStoreEveryMember)
{
    // A period that runs past midnight, 21:00 to 6:00, is stored as given.
    const CPhoneCharge made("Nacht", 23, 2400, 3, 2, ITime(21, 0, 0), ITime(6, 0, 0));
    CPhoneCharge set;
    // Each setter returns the charge itself, so the calls chain.
    set.SetDescription("Nacht")
        .SetUnitCost(23)
        .SetUnitLength(2400)
        .SetRegion(3)
        .SetDays(2)
        .SetStartTime(ITime(21, 0, 0))
        .SetEndTime(ITime(6, 0, 0));

    const CPhoneCharge* const charges[] = {&made, &set};
    for (const CPhoneCharge* c : charges) {
        CPhoneCharge copy;
        // Copy assignment into a default charge must overwrite every member.
        copy = *c;
        EXPECT_STREQ(copy.Description(), "Nacht");
        EXPECT_EQ(copy.UnitCost(), 23);
        EXPECT_EQ(copy.UnitLength(), 2400);
        EXPECT_EQ(copy.Region(), 3);
        EXPECT_EQ(copy.Days(), 2);
        EXPECT_EQ(copy.StartTime().asSeconds(), 21u * 3600);
        EXPECT_EQ(copy.EndTime().asSeconds(), 6u * 3600);
    }
}

TEST(PhoneCharge, KeyedByDescriptionButEqualOnlyWithTheSameRegion)
{
    struct Case {
        CPhoneCharge a, b;
        bool equal;
        const char* why;
    };
    CPhoneCharge cheaper = charge("Tag", 1);
    // It differs from charge("Tag", 1) in cost, days and times, but not in description or region.
    cheaper.SetUnitCost(6).SetDays(1).SetStartTime(ITime(9, 0, 0)).SetEndTime(ITime(10, 0, 0));
    const Case cases[] = {
        {charge("Tag", 1), charge("Tag", 2), false, "regions differ"},
        {charge("Tag", 1), cheaper, true, "cost, days and times do not count"},
        {charge("Tag", 1), charge("tag", 1), false, "case is distinct"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.why;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.why;
    }

    const CPhoneCharge a = charge("Tag", 1);
    const CPhoneCharge b = charge("Tag", 2);
    // key ignores the region, so charges of two regions share a key, and it returns a reference to
    // the stored description.
    EXPECT_EQ(key(a), key(b));
    EXPECT_EQ(&key(a), &a.Description());
}

} // namespace
