// One entry of the auto-request list: its line in MAGIC.DAT and when it is due.

#include "Magic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Converts an IString to a std::string so gtest can compare and print it, including the \x01
// separators.
std::string Str(const IString& text)
{
    return std::string(text, text.length());
}

TEST(Magic, DefaultsAreAnActiveEntryRequestedTodayEveryThirtyDays)
{
    const CMagic magic;
    EXPECT_EQ(magic.Interval(), 30);
    EXPECT_EQ(magic.Flags(), 0u);
    EXPECT_EQ(magic.LastRequest(), IDate::today());
    EXPECT_EQ(magic.FidoAddr(), CFidoAddr());
    // With the default interval of 30 and a last request of today, zero days have passed, so the
    // entry is not yet due.
    EXPECT_FALSE(magic.IsDue(IDate::today())) << "a new entry waits for its interval";
}

TEST(Magic, LineKeepsEveryFieldThroughWriteAndRead)
{
    CMagic magic;
    // Each setter returns the entry itself, so the calls chain in the same order as the fields
    // appear in the line.
    magic.SetFidoAddr(CFidoAddr("2:2476/100.7@fidonet"))
        .SetMailbox("Box of Files")
        .SetFileName("FILES")
        .SetReserved("kept")
        .SetPassword("geheim")
        .SetDescription("The list of all files")
        .SetTicArea("LISTS")
        .SetInterval(7)
        .SetFlags(CMagic::inactive)
        .SetLastRequest(IDate(IDate::february, 29, 2024));
    // The expected line holds the ten fields in that order, joined by \x01, with interval and
    // flags in decimal (the inactive flag writes as 1) and the date as year,month,day with
    // two-digit month and day.
    const std::string line = "2:2476/100.7@fidonet\x01" "Box of Files\x01" "FILES\x01" "kept\x01" "geheim\x01"
                             "The list of all files\x01" "LISTS\x01" "7\x01" "1\x01" "2024,02,29";
    EXPECT_EQ(Str(magic.AsLine()), line);

    CMagic read;
    // Reading the written line back must give the same line again, so every field, including the
    // reserved one, survives the trip.
    read.ReadFromLine(line.c_str());
    EXPECT_EQ(Str(read.AsLine()), line);
    EXPECT_EQ(read.LastRequest(), IDate(IDate::february, 29, 2024));
    EXPECT_EQ(Str(read.Reserved()), "kept");
    EXPECT_EQ(Str(read.TicArea()), "LISTS");
}

TEST(Magic, DamagedLinesLoadWithEmptyTextsAndZeroNumbers)
{
    struct Case {
        const char* why;
        const char* line;
        const char* expected;  // the entry as it is written again
    };
    // Missing fields read as empty text or zero; numbers keep only their leading digits ("14 days"
    // gives 14); an unreadable address becomes 0:0/0; month 13 and day 32 of 2023 carry over to
    // 2024-02-01; a missing day acts as day 0, so 2024,03 gives 2024-02-29; the huge interval
    // writes as -1, and flags 4294967297 come out as 1.
    const Case cases[] = {
        {"an empty line", "", "0:0/0\x01\x01\x01\x01\x01\x01\x01" "0\x01" "0\x01" "-1,11,30"},
        {"only address and mailbox", "1:2/3\x01" "Box", "1:2/3\x01" "Box\x01\x01\x01\x01\x01\x01" "0\x01" "0\x01" "-1,11,30"},
        {"an address that is no address", "garbage\x01" "Box\x01" "F\x01\x01\x01\x01\x01" "5\x01" "0\x01" "2024,01,15",
         "0:0/0\x01" "Box\x01" "F\x01\x01\x01\x01\x01" "5\x01" "0\x01" "2024,01,15"},
        {"an interval that is no number", "1:2/3\x01" "Box\x01" "F\x01\x01\x01\x01\x01" "weekly\x01" "1\x01" "2024,01,15",
         "1:2/3\x01" "Box\x01" "F\x01\x01\x01\x01\x01" "0\x01" "1\x01" "2024,01,15"},
        {"numbers with trailing text", "1:2/3\x01" "Box\x01" "F\x01\x01\x01\x01\x01" "14 days\x01" "1x\x01" "2024,1,5th",
         "1:2/3\x01" "Box\x01" "F\x01\x01\x01\x01\x01" "14\x01" "1\x01" "2024,01,05"},
        {"a month and day beyond the calendar carry over", "1:2/3\x01\x01\x01\x01\x01\x01\x01" "1\x01" "0\x01" "2023,13,32",
         "1:2/3\x01\x01\x01\x01\x01\x01\x01" "1\x01" "0\x01" "2024,02,01"},
        {"a date without day", "1:2/3\x01\x01\x01\x01\x01\x01\x01" "1\x01" "0\x01" "2024,03",
         "1:2/3\x01\x01\x01\x01\x01\x01\x01" "1\x01" "0\x01" "2024,02,29"},
        {"fields after the date are dropped", "1:2/3\x01\x01\x01\x01\x01\x01\x01" "1\x01" "0\x01" "2024,03,01\x01" "more",
         "1:2/3\x01\x01\x01\x01\x01\x01\x01" "1\x01" "0\x01" "2024,03,01"},
        {"huge numbers", "1:2/3\x01\x01\x01\x01\x01\x01\x01" "99999999999999999999\x01" "4294967297\x01" "2024,03,01",
         "1:2/3\x01\x01\x01\x01\x01\x01\x01" "-1\x01" "1\x01" "2024,03,01"},
    };
    for (const Case& c : cases) {
        CMagic magic;
        magic.ReadFromLine(c.line);
        // Each line is read into a fresh entry, so no field is left over from an earlier case.
        EXPECT_EQ(Str(magic.AsLine()), c.expected ? c.expected : c.line) << c.why;
    }
}

TEST(Magic, DueAfterItsIntervalCountedInCalendarDays)
{
    struct Case {
        const char* why;
        IDate last;
        int interval;
        IDate today;
        bool due;
    };
    // An entry is due when today minus the last request, in calendar days, is at least the
    // interval: January 15 plus 30 days is February 14, so February 13 is one short. A negative
    // interval allows a last request that many days in the future: 6 days ahead passes -10, while
    // 16 days ahead does not.
    const Case cases[] = {
        {"the same day, interval 30", IDate(IDate::may, 10, 2024), 30, IDate(IDate::may, 10, 2024), false},
        {"one day short", IDate(IDate::january, 15, 2024), 30, IDate(IDate::february, 13, 2024), false},
        {"exactly the interval across a month end", IDate(IDate::january, 15, 2024), 30,
         IDate(IDate::february, 14, 2024), true},
        {"February of a leap year has 29 days", IDate(IDate::february, 1, 2024), 29, IDate(IDate::march, 1, 2024),
         true},
        {"February of a common year has 28", IDate(IDate::february, 1, 2023), 29, IDate(IDate::march, 1, 2023),
         false},
        {"across the year end", IDate(IDate::december, 31, 2023), 1, IDate(IDate::january, 1, 2024), true},
        {"a year of 366 days", IDate(IDate::january, 1, 2024), 366, IDate(IDate::january, 1, 2025), true},
        {"a year of 365 days", IDate(IDate::january, 1, 2025), 366, IDate(IDate::january, 1, 2026), false},
        {"interval 0 is due every day", IDate(IDate::may, 10, 2024), 0, IDate(IDate::may, 10, 2024), true},
        {"a last request in the future", IDate(IDate::may, 11, 2024), 0, IDate(IDate::may, 10, 2024), false},
        {"a last request in the future within a negative interval", IDate(IDate::may, 20, 2024), -30,
         IDate(IDate::may, 10, 2024), true},
        {"six days ahead, interval -10", IDate(IDate::april, 10, 1998), -10,
         IDate(IDate::april, 4, 1998), true},
        {"sixteen days ahead, interval -10", IDate(IDate::april, 20, 1998), -10,
         IDate(IDate::april, 4, 1998), false},
    };
    for (const Case& c : cases) {
        CMagic magic;
        magic.SetLastRequest(c.last).SetInterval(c.interval);
        EXPECT_EQ(magic.IsDue(c.today), c.due) << c.why;
        // The inactive flag overrides the dates, so the entry is not due in any of these cases.
        magic.SetFlags(CMagic::inactive);
        EXPECT_FALSE(magic.IsDue(c.today)) << c.why << ": switched off";
    }
}

}  // namespace
