#pragma once
// IDate: a calendar day of the Gregorian calendar, held as its Julian day number,
// so that days can be added and dates subtracted. A day, month and year that form
// no date are taken arithmetically rather than refused (day 0 is the last day of
// the month before, month 13 the January after); isValid tells them apart
// beforehand.

#include "IString.h"

#include <compare>

class IDate {
public:
    enum DayOfWeek { monday, tuesday, wednesday, thursday, friday, saturday, sunday };
    enum Month : int { january = 1, february, march, april, may, june, july, august, september, october,
                       november, december };

    // Today, by the local clock.
    IDate();
    IDate(Month month, int day, int year);
    IDate(int day, Month month, int year);

    static IDate today();
    static bool isValid(Month month, int day, int year);
    static bool isLeapYear(int year);
    static int daysInMonth(Month month, int year);
    static int daysInYear(int year);

    int year() const;
    Month monthOfYear() const;
    int dayOfMonth() const;
    int dayOfYear() const;  // 1 for January 1st
    DayOfWeek dayOfWeek() const;
    long julianDate() const { return m_julianDay; }

    IDate operator+(long days) const { return IDate(m_julianDay + days); }
    IDate operator-(long days) const { return IDate(m_julianDay - days); }
    IDate& operator+=(long days);
    IDate& operator-=(long days);
    // Days from other to this date.
    long operator-(const IDate& other) const { return m_julianDay - other.m_julianDay; }

    friend bool operator==(const IDate&, const IDate&) = default;
    friend auto operator<=>(const IDate&, const IDate&) = default;

    // The date through the runtime library's strftime ("%d.%m.%y" gives 05.03.98;
    // names of days and months are those of the C locale).
    IString asString(const char* format = "%x") const;

private:
    explicit IDate(long julianDay) : m_julianDay(julianDay) {}

    long m_julianDay;
};
