/*
 * Tests packing and unpacking of the 16-bit DOS date and time words. A date holds years since 1980
 * in bits 9-15, the month in bits 5-8 and the day in bits 0-4. A time holds hours in bits 11-15,
 * minutes in bits 5-10 and halved seconds in bits 0-4, so only even seconds can be stored.
 */
#include "DosPackedTime.h"

#include <gtest/gtest.h>

namespace {

TEST(DosPackedTimeTest, DatesPackBothWays)
{
    const struct {
        uint16_t packed;
        int year;
        int month;
        int day;
    } cases[] = {
        {0x2465, 1998, 3, 5},
        {0x0021, 1980, 1, 1},
        {0xFF9F, 2107, 12, 31},
        {0x8000 | 1 << 5 | 1, 2044, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const DosDate date = FromDosPackedDate(c.packed);
        EXPECT_EQ(date.year, c.year);
        EXPECT_EQ(date.month, c.month);
        EXPECT_EQ(date.day, c.day);
        EXPECT_EQ(ToDosPackedDate(c.year, c.month, c.day), c.packed);
    }
}

TEST(DosPackedTimeTest, DatesOutsideTheWordsRangeClampToItsEnds)
{
    // Dates before 1980 or after 2107 cannot be stored and are pinned to the first or last day the
    // word can hold.
    EXPECT_EQ(ToDosPackedDate(1979, 12, 31), ToDosPackedDate(1980, 1, 1));
    EXPECT_EQ(ToDosPackedDate(1970, 6, 15), ToDosPackedDate(1980, 1, 1));
    EXPECT_EQ(ToDosPackedDate(2108, 1, 1), ToDosPackedDate(2107, 12, 31));
}

TEST(DosPackedTimeTest, StoredFieldsComeOutUnchecked)
{
    const DosDate date = FromDosPackedDate(0x0000);
    EXPECT_EQ(date.year, 1980);
    EXPECT_EQ(date.month, 0);
    EXPECT_EQ(date.day, 0);
    // A seconds field of 30 is doubled to 60 with no range check.
    EXPECT_EQ(FromDosPackedTime(23 << 11 | 59 << 5 | 30).second, 60);
}

TEST(DosPackedTimeTest, TimesPackBothWaysInTwoSecondSteps)
{
    const struct {
        uint16_t packed;
        int hour;
        int minute;
        int second;
    } cases[] = {
        {0x7064, 14, 3, 8},
        {0x0000, 0, 0, 0},
        {0xBF7D, 23, 59, 58},
    };
    for (const auto& c : cases) {
        // 0x7064 splits into hour 14, minute 3 and a seconds field of 4, which doubles to 8.
        const DosTime time = FromDosPackedTime(c.packed);
        EXPECT_EQ(time.hour, c.hour);
        EXPECT_EQ(time.minute, c.minute);
        EXPECT_EQ(time.second, c.second);
        EXPECT_EQ(ToDosPackedTime(c.hour, c.minute, c.second), c.packed);
    }
    EXPECT_EQ(ToDosPackedTime(14, 3, 9), 0x7064) << "odd seconds round down";
}

} // namespace
