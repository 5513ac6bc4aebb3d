/*
 * Checks C_Date's day-number arithmetic, calendar validation, accessors, formatting and today's
 * date. A date is held as a day number, with 1 January 2000 at 2451545. Invalid dates give -1,
 * years below 100 are taken as 1900 onwards, and the conversion from a day number back to a
 * calendar date must reverse the forward conversion. Formatting goes through percent codes, and
 * Today must agree with the local calendar.
 */
#include "C_Date.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <string>

namespace {

// Builds the string from the data pointer and Length().
std::string str(const C_String& s)
{
    return std::string(static_cast<const char*>(s), s.Length());
}

} // namespace

TEST(Date, DayNumbersOfCalendarDates)
{
    struct Case {
        int year;
        int month;
        int day;
        long dayNumber;
        const char* why;
    };
    // The two-digit rule adds 1900 to years below 100, so 96 becomes 1996 and 0 becomes 1900. Any
    // invalid month or day gives -1.
    const Case cases[] = {
        {2000, 1, 1, 2451545, "the reference day"},
        {96, 2, 29, 2450143, "two-digit year: 1996, a leap year"},
        {1996, 2, 29, 2450143, "the same day with its century"},
        {0, 1, 1, 2415021, "year 0 is 1900"},
        {1999, 2, 29, -1, "no leap year"},
        {2000, 2, 29, 2451604, "divisible by 400: leap year"},
        {1900, 2, 29, -1, "divisible by 100 only: no leap year"},
        {2000, 13, 1, -1, "no month 13"},
        {2000, 0, 1, -1, "no month 0"},
        {2000, 4, 31, -1, "April has 30 days"},
        {2000, 4, 0, -1, "no day 0"},
        {2000, 4, -3, -1, "no negative day"},
        {1970, 1, 1, 2440588, "the epoch of time values"},
        {100, 3, 1, 1757644, "a year from 100 on is taken as it stands"},
    };
    for (const Case& c : cases) {
        C_Date date(c.year, C_Date::Month(c.month), c.day);
        EXPECT_EQ(date.DayNumber(), c.dayNumber) << c.why;
        EXPECT_EQ(C_Date::calcNumberOfDays({c.year, C_Date::Month(c.month), c.day}), c.dayNumber) << c.why;
    }
    // The extreme years run through the arithmetic without overflowing.
    EXPECT_GT(C_Date(INT_MAX, C_Date::December, 31).DayNumber(), 2451545);
    EXPECT_LT(C_Date(INT_MIN, C_Date::January, 1).DayNumber(), 0);
}

TEST(Date, CalendarDatesReadBackFromDayNumbers)
{
    // The dates reach from year 100 to year 100000, each checked through calcNumberOfDays and
    // calcDate and through the constructor's accessors.
    const C_Date::Date dates[] = {
        {100, C_Date::March, 1},     {1582, C_Date::October, 15}, {1899, C_Date::December, 31},
        {1996, C_Date::February, 29}, {2000, C_Date::January, 1},  {2000, C_Date::December, 31},
        {2038, C_Date::January, 19}, {9999, C_Date::December, 31}, {100000, C_Date::July, 4},
    };
    for (const C_Date::Date& d : dates) {
        C_Date::Date back = C_Date::calcDate(C_Date::calcNumberOfDays(d));
        EXPECT_EQ(back.year, d.year);
        EXPECT_EQ(back.month, d.month);
        EXPECT_EQ(back.day, d.day);

        C_Date date(d.year, d.month, d.day);
        EXPECT_EQ(date.Year(), d.year);
        EXPECT_EQ(date.MonthOfYear(), d.month);
        EXPECT_EQ(date.DayOfMonth(), d.day);
    }

    // A day-by-day walk over a leap-year boundary and a century.
    for (long n = C_Date(1899, C_Date::December, 1).DayNumber(); n < C_Date(2001, C_Date::March, 31).DayNumber(); ++n) {
        C_Date::Date d = C_Date::calcDate(n);
        ASSERT_EQ(C_Date::calcNumberOfDays(d), n) << d.year << "-" << d.month << "-" << d.day;
    }
}

TEST(Date, MonthLengthsAndLeapYears)
{
    EXPECT_EQ(C_Date::DaysInMonth(C_Date::February, 2000), 29);
    EXPECT_EQ(C_Date::DaysInMonth(C_Date::February, 1900), 28);
    EXPECT_EQ(C_Date::DaysInMonth(C_Date::February, 2004), 29);
    EXPECT_EQ(C_Date::DaysInMonth(C_Date::January, 2001), 31);
    EXPECT_EQ(C_Date::DaysInMonth(C_Date::November, 2001), 30);
    // Months outside 1 to 12 have 0 days.
    EXPECT_EQ(C_Date::DaysInMonth(C_Date::Month(0), 2001), 0);
    EXPECT_EQ(C_Date::DaysInMonth(C_Date::Month(13), 2001), 0);
    EXPECT_EQ(C_Date::IsLeapYear(2000), 1);
    EXPECT_EQ(C_Date::IsLeapYear(2100), 0);
    EXPECT_EQ(C_Date::IsLeapYear(2024), 1);
    EXPECT_EQ(C_Date::IsLeapYear(2023), 0);
}

TEST(Date, DayOfYearAndDayOfWeek)
{
    struct Case {
        int year, month, day;
        int dayOfYear, dayOfWeek;
    };
    // Weeks are numbered from Sunday as 1 to Saturday as 7. So 31 December 2000, a Sunday, is 1,
    // and 5 March 2001, a Monday, is 2.
    const Case cases[] = {
        {2000, 1, 1, 1, 7},    // a Saturday
        {1999, 3, 1, 60, 2},
        {2000, 3, 1, 61, 4},
        {1999, 12, 31, 365, 6},
        {2000, 12, 31, 366, 1},
        {2001, 3, 5, 64, 2},
        {2004, 3, 4, 64, 5},
    };
    for (const Case& c : cases) {
        C_Date date(c.year, C_Date::Month(c.month), c.day);
        EXPECT_EQ(date.DayOfYear(), c.dayOfYear) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(date.DayOfWeek(), c.dayOfWeek) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(Date, InvalidAndOddDayNumbersStayWithinTheNamesAndMonths)
{
    // Nothing meaningful, but every accessor answers without reading outside its tables.
    for (long n : {-1L, 0L, 1721119L, LONG_MIN, LONG_MAX}) {
        C_Date date(n);
        EXPECT_GE(date.DayOfWeek(), 1);
        EXPECT_LE(date.DayOfWeek(), 7);
        EXPECT_GE(date.MonthOfYear(), C_Date::January);
        EXPECT_LE(date.MonthOfYear(), C_Date::December);
        EXPECT_GE(date.DayOfYear(), 1);
        EXPECT_LE(date.DayOfYear(), 366);
        date.AsString("%D.%M.%Y %T %N %y");
    }
}

TEST(Date, Formats)
{
    const C_Date march5(2001, C_Date::March, 5);
    struct Case {
        const char* format;
        const char* expected;
    };
    // Upper-case codes give padded numbers or long names, and lower-case codes give unpadded
    // numbers or short names. %y gives the year modulo 100 without padding, so 2001 gives "1". An
    // unknown code, "%%" and a trailing "%" produce no text.
    const Case cases[] = {
        {"%D.%M.%Y", "05.03.2001"},
        {"%d.%m.%y", "5.3.1"},
        {"%t, %n %d", "Mon, Mar 5"},
        {"%T, %N", "Monday, March"},
        {"100%", "100"},
        {"%Q", ""},
        {"a%%b", "ab"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(march5.AsString(c.format)), c.expected) << c.format;

    EXPECT_EQ(str(C_Date(2004, C_Date::March, 4).AsString("%T")), "Thuesday");
    EXPECT_EQ(str(C_Date(2005, C_Date::November, 20).AsString("%y %D.%M. %t")), "5 20.11. Sun");
    EXPECT_EQ(str(C_Date(2000, C_Date::September, 1).AsString("%N %n")), "September Sep");
}

TEST(Date, TodayIsTheLocalDate)
{
    // The clock is read before today is constructed, so if the day differs, reading it once more
    // is enough.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    C_Date today;
    if (today.DayOfMonth() != local.tm_mday) // the test ran across midnight
        localtime_r(&(now = std::time(nullptr)), &local);
    EXPECT_EQ(today.Year(), local.tm_year + 1900);
    EXPECT_EQ(today.MonthOfYear(), local.tm_mon + 1);
    EXPECT_EQ(today.DayOfMonth(), local.tm_mday);
    EXPECT_EQ(C_Date::Today().DayNumber(), today.DayNumber());
}
