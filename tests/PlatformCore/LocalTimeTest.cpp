/*
 * Checks that LocalTime turns a time_t back into the local fields it was built from with mktime.
 * Setting tm_isdst to -1 lets mktime choose daylight saving, so the round trip holds in any zone.
 */
#include "LocalTime.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalTime, GivesBackTheFieldsOfALocalMoment)
{
    std::tm fields{};
    fields.tm_year = 2024 - 1900;
    fields.tm_mon = 1;
    fields.tm_mday = 29;
    fields.tm_hour = 23;
    fields.tm_min = 59;
    fields.tm_sec = 58;
    fields.tm_isdst = -1;
    const std::time_t when = std::mktime(&fields);

    const std::tm local = LocalTime(when);
    EXPECT_EQ(local.tm_year, 2024 - 1900);
    EXPECT_EQ(local.tm_mon, 1);
    EXPECT_EQ(local.tm_mday, 29);
    // tm_mon and tm_yday both count from 0: 31 days of January plus 28 earlier days of February
    // gives 59.
    EXPECT_EQ(local.tm_yday, 59) << "the 60th day of a leap year";
    EXPECT_EQ(local.tm_hour, 23);
    EXPECT_EQ(local.tm_min, 59);
    EXPECT_EQ(local.tm_sec, 58);
}

}  // namespace
