/*
 * Checks how CArchiveItem turns packed DOS date and time words into dates and times, and how it
 * compares items. Each test sets fields through the chained setters and reads them back. The cases
 * cover the widest year, fields that are out of range and seconds that carry over midnight.
 */
#include "ArchiveItem.h"

#include <gtest/gtest.h>

namespace {

// Packs a DOS date word with yearBits in bits 9 to 15, month in bits 5 to 8 and day in bits 0 to
// 4. The cases below take yearBits as years after 1980, so 18 gives 1998.
uint16_t PackedDate(int yearBits, int month, int day)
{
    return static_cast<uint16_t>(yearBits << 9 | month << 5 | day);
}

// Packs a DOS time word with hour in bits 11 to 15, minute in bits 5 to 10 and secondBits in bits
// 0 to 4. secondBits counts two-second steps, so 28 gives 56 seconds.
uint16_t PackedTime(int hour, int minute, int secondBits)
{
    return static_cast<uint16_t>(hour << 11 | minute << 5 | secondBits);
}

// Fields that are out of range are clamped, not rejected. A zero month or day becomes 1, month 13
// becomes December, and a day past the month's end becomes its last day, 28 or 29 depending on the
// leap year.
TEST(ArchiveItem, TakesDosDatesWithAllSevenYearBits)
{
    struct Case {
        uint16_t packed;
        int day, month, year;
        const char* why;
    } cases[] = {
        {PackedDate(18, 3, 5), 5, 3, 1998, "an ordinary date"},
        {PackedDate(127, 12, 31), 31, 12, 2107, "the last year a DOS date holds"},
        {PackedDate(64, 1, 1), 1, 1, 2044, "the top year bit is not a sign"},
        {PackedDate(0, 0, 0), 1, 1, 1980, "an empty word"},
        {PackedDate(18, 13, 5), 5, 12, 1998, "month 13"},
        {PackedDate(18, 2, 31), 28, 2, 1998, "31 February"},
        {PackedDate(20, 2, 30), 29, 2, 2000, "30 February of a leap year"},
    };
    for (const Case& c : cases) {
        CArchiveItem item;
        item.SetFileDate(c.packed);
        EXPECT_EQ(item.FileDate(), IDate(IDate::Month(c.month), c.day, c.year)) << c.why;
    }
}

// Second steps are doubled before they carry. At 23:59, 30 steps make 86400 seconds, which wraps
// to 0 while the date stays 5 March 1998. With all bits set the time is 31 h 63 min 62 s, which is
// 115442 seconds and 29042 after the wrap.
TEST(ArchiveItem, TakesDosTimesAndCarriesTheLastSecondsOverMidnight)
{
    struct Case {
        uint16_t packed;
        long seconds;
        const char* why;
    } cases[] = {
        {PackedTime(12, 34, 28), 12 * 3600 + 34 * 60 + 56, "an ordinary time"},
        {PackedTime(23, 59, 29), 86398, "the last time of a day"},
        {PackedTime(23, 59, 30), 0, "60 seconds at 23:59 is midnight"},
        {PackedTime(10, 59, 31), 11 * 3600 + 2, "62 seconds carry into the hour"},
        {PackedTime(31, 63, 31), (31 * 3600 + 63 * 60 + 62) % 86400, "every bit set"},
    };
    for (const Case& c : cases) {
        CArchiveItem item;
        item.SetFileDate(PackedDate(18, 3, 5)).SetFileTime(c.packed);
        EXPECT_EQ(item.FileTime().asSeconds(), static_cast<unsigned long>(c.seconds)) << c.why;
        EXPECT_EQ(item.FileDate(), IDate(IDate::march, 5, 1998)) << c.why;
    }
}

// Equality needs name, size, date and time to match, and names are compared case-sensitively.
// key() is only checked to stay the same when the size alone differs.
TEST(ArchiveItem, EqualsOnlyWithAllFourFieldsAndKeysByTheName)
{
    CArchiveItem a;
    a.SetFileName("FILES.TXT").SetFileSize(100).SetFileDate(PackedDate(18, 3, 5)).SetFileTime(0);
    CArchiveItem b = a;
    EXPECT_TRUE(a == b);

    b.SetFileSize(101);
    EXPECT_FALSE(a == b);
    EXPECT_EQ(key(a), key(b));

    b = a;
    b.SetFileName("files.txt");
    EXPECT_FALSE(a == b);
    b = a;
    b.SetFileTime(PackedTime(0, 0, 1));
    EXPECT_FALSE(a == b);
    b = a;
    b.SetFileDate(PackedDate(18, 3, 6));
    EXPECT_FALSE(a == b);
}

// A new item has an empty name, size 0 and today's date. Reading today both before and after
// construction keeps the check right if the test runs across midnight.
TEST(ArchiveItem, StartsEmptyAtTheCurrentDate)
{
    const IDate before = IDate::today();
    CArchiveItem item;
    EXPECT_EQ(item.FileName(), "");
    EXPECT_EQ(item.FileSize(), 0);
    EXPECT_GE(item.FileDate(), before);
    EXPECT_LE(item.FileDate(), IDate::today());
}

} // namespace
