#pragma once
// C_Date: a calendar date kept as its Julian Day Number in the Gregorian
// calendar (1 January 2000 is day 2451545); -1 marks an invalid date, whose
// fields and texts mean nothing. Years 0 to 99 (and below) stand for 1900 to
// 1999.

#include "C_Base.h"
#include "C_String.h"

class C_Date : public C_Base {
public:
    enum Month : unsigned char {
        January = 1, February, March, April, May, June,
        July, August, September, October, November, December
    };

    struct Date {
        int year;
        Month month;
        int day;
    };

    static constexpr long invalid = -1;

    C_Date();                                   // today
    C_Date(int year, Month month, int day);     // invalid when no such day exists
    C_Date(const C_Date& other) = default;
    C_Date(long dayNumber);
    C_Date& operator=(const C_Date& other) = default;

    static long calcNumberOfDays(const Date& date);
    // Exact for day numbers from 1721120 (1 March of the year 0) on.
    static Date calcDate(long dayNumber);
    static C_Date Today();
    static int DaysInMonth(Month month, int year);  // 0 for a month outside 1..12
    static int IsLeapYear(int year);

    long DayNumber() const { return m_dayNumber; }
    int Year() const;
    Month MonthOfYear() const;
    int DayOfMonth() const;
    int DayOfYear() const;
    int DayOfWeek() const;                      // 1 Sunday .. 7 Saturday

    // The format with %d/%D day, %m/%M month (capital: two digits), %y year
    // in the century, %Y year, %t/%T day name (short/full), %n/%N month name;
    // any other letter after "%" gives nothing.
    C_String AsString(const char* format) const;

private:
    long m_dayNumber;
};
