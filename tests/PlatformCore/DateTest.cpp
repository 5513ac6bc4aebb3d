/*
 * Tests IDate's calendar arithmetic: fields and Julian day numbers of fixed days, leap-year
 * validity, carrying of out-of-range month and day numbers, adding and subtracting days,
 * strftime-style formatting, and today's local date. IDate values compare with ==, and the PrintTo
 * overload below lets gtest show a failing date as year-month-day.
 */
#include "IDate.h"

#include <gtest/gtest.h>

#include <ctime>
#include <ostream>

// gtest uses this overload when it prints an IDate in an assertion message.
void PrintTo(const IDate& date, std::ostream* out) { *out << date.asString("%Y-%m-%d"); }

namespace {

// Builds an IDate from the local calendar day of a time_t; tm_mon counts from 0 and tm_year from
// 1900, hence the corrections.
IDate localDateOf(std::time_t when)
{
    std::tm local{};
    // localtime_r fills the caller's struct instead of a shared static buffer.
    localtime_r(&when, &local);
    return IDate(IDate::Month(local.tm_mon + 1), local.tm_mday, local.tm_year + 1900);
}

}  // namespace

TEST(DateTest, CalendarFieldsOfKnownDays)
{
    struct Case {
        IDate::Month month;
        int day;
        int year;
        IDate::DayOfWeek weekday;
        int dayOfYear;
        long julianDay;
    };
    const Case cases[] = {
        {IDate::january, 1, 1970, IDate::thursday, 1, 2440588},
        {IDate::march, 5, 1998, IDate::thursday, 64, 2450878},
        {IDate::december, 31, 1999, IDate::friday, 365, 2451544},
        {IDate::january, 1, 2000, IDate::saturday, 1, 2451545},
        {IDate::december, 31, 2000, IDate::sunday, 366, 2451910},  // leap year: day 366
        {IDate::february, 29, 2024, IDate::thursday, 60, 2460370},
        {IDate::december, 31, 2107, IDate::saturday, 365, 2490990},  // last DOS year
    };
    for (const Case& c : cases) {
        IDate date(c.month, c.day, c.year);
        SCOPED_TRACE(date.asString("%Y-%m-%d"));
        EXPECT_EQ(date.year(), c.year);
        EXPECT_EQ(date.monthOfYear(), c.month);
        EXPECT_EQ(date.dayOfMonth(), c.day);
        EXPECT_EQ(date.dayOfWeek(), c.weekday);
        EXPECT_EQ(date.dayOfYear(), c.dayOfYear);
        EXPECT_EQ(date.julianDate(), c.julianDay);
        // The day-month-year constructor order must give the same date as month-day-year.
        EXPECT_EQ(IDate(c.day, c.month, c.year), date);
    }
}

TEST(DateTest, ValidityAndDaysInMonth)
{
    struct Case {
        int month;
        int day;
        int year;
        bool valid;
    };
    const Case cases[] = {
        {2, 29, 2000, true},    // divisible by 400
        {2, 29, 1900, false},   // divisible by 100 only
        {2, 29, 2004, true},
        {2, 29, 2003, false},
        {2, 28, 2003, true},
        {4, 31, 1998, false},
        {12, 31, 1998, true},
        {1, 0, 1998, false},
        {1, 32, 1998, false},
        {0, 1, 1998, false},
        {13, 1, 1998, false},
        {1, 1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IDate::isValid(IDate::Month(c.month), c.day, c.year), c.valid)
            << c.day << "." << c.month << "." << c.year;

    EXPECT_EQ(IDate::daysInMonth(IDate::february, 2000), 29);
    EXPECT_EQ(IDate::daysInMonth(IDate::february, 1900), 28);
    EXPECT_EQ(IDate::daysInMonth(IDate::april, 1998), 30);
    // A month number outside 1 to 12 has zero days rather than raising an error.
    EXPECT_EQ(IDate::daysInMonth(IDate::Month(13), 1998), 0);
    EXPECT_EQ(IDate::daysInYear(2000), 366);
    EXPECT_EQ(IDate::daysInYear(2100), 365);
}

TEST(DateTest, NumbersOutsideTheCalendarCarryOver)
{
    // Damaged DOS dates and missing fields must still give some date.
    EXPECT_EQ(IDate(IDate::march, 0, 2000), IDate(IDate::february, 29, 2000));
    EXPECT_EQ(IDate(IDate::february, 30, 1999), IDate(IDate::march, 2, 1999));
    EXPECT_EQ(IDate(IDate::Month(13), 1, 1999), IDate(IDate::january, 1, 2000));
    EXPECT_EQ(IDate(IDate::Month(0), 31, 1980), IDate(IDate::december, 31, 1979));
    // Both carries combine: month 0 of year 0 is December of year -1, and day 0 of that month is
    // 30 November.
    EXPECT_EQ(IDate(IDate::Month(0), 0, 0), IDate(IDate::november, 30, -1));
}

TEST(DateTest, AddingDaysAndDifferences)
{
    IDate leapDay = IDate(IDate::february, 28, 2000) + 1;
    EXPECT_EQ(leapDay, IDate(IDate::february, 29, 2000));
    EXPECT_EQ(leapDay + 1, IDate(IDate::march, 1, 2000));
    EXPECT_EQ(IDate(IDate::january, 1, 2000) - 1, IDate(IDate::december, 31, 1999));
    // Differences count days and keep their sign; 1 March 2000 to 1 March 2001 is 365 because the
    // leap day lies before 1 March 2000.
    EXPECT_EQ(IDate(IDate::march, 1, 2001) - IDate(IDate::march, 1, 2000), 365);
    EXPECT_EQ(IDate(IDate::march, 1, 2000) - IDate(IDate::march, 1, 2001), -365);

    IDate date(IDate::december, 25, 1999);
    date += 7;
    EXPECT_EQ(date, IDate(IDate::january, 1, 2000));
    // Going 366 days back from 1 January 2000 crosses all of 1999, a 365-day year, and lands one
    // more day back in 1998.
    date -= 366;
    EXPECT_EQ(date, IDate(IDate::december, 31, 1998));

    // Marked as recent while the date plus 30 days is not before today.
    IDate today(IDate::april, 4, 1998);
    // 5 March plus 30 days is 4 April, equal to today and so not before it; starting one day
    // earlier lands on 3 April.
    EXPECT_FALSE(IDate(IDate::march, 5, 1998) + 30 < today);
    EXPECT_TRUE(IDate(IDate::march, 4, 1998) + 30 < today);
}

TEST(DateTest, Formatting)
{
    IDate date(IDate::march, 5, 1998);
    EXPECT_EQ(date.asString("%d.%m.%y"), "05.03.98");
    EXPECT_EQ(date.asString("%d.%m.%Y"), "05.03.1998");
    EXPECT_EQ(date.asString("%Y,%m,%d"), "1998,03,05");
    EXPECT_EQ(date.asString("%a, %d. %b %Y"), "Thu, 05. Mar 1998");
    EXPECT_EQ(date.asString("%j"), "064");
    EXPECT_EQ(date.asString(""), "");
    // %Y gives all four digits where %y gives two.
    EXPECT_EQ(date.asString("%Y").length(), 4u);

    // A format of 300 plain characters with no specifiers must come back at its full length, not
    // cut short.
    IString wide = date.asString(IString('x').subString(1, 300, 'x'));
    EXPECT_EQ(wide.length(), 300u);
}

TEST(DateTest, TodayIsTheLocalDate)
{
    // Sampling the clock before and after lets the test pass when midnight falls between the
    // calls; each date must match one of the two samples.
    std::time_t before = std::time(nullptr);
    IDate today = IDate::today();
    // A default-constructed IDate is expected to hold today's date as well.
    IDate byDefault;
    std::time_t after = std::time(nullptr);

    for (const IDate& date : {today, byDefault})
        EXPECT_TRUE(date == localDateOf(before) || date == localDateOf(after)) << date.asString("%Y-%m-%d");
}
