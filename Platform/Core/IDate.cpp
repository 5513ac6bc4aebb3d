/*
 * Converts between calendar dates and the Julian day number that is an IDate's only state. Each
 * field accessor rebuilds year, month and day from that number through civilOf, so nothing is
 * cached and adding days changes only the number. A date is built by first bringing the month into
 * 1 to 12 and then adding the day as an offset, which is how out-of-range days and months carry
 * over. asString fills a std::tm from the rebuilt fields and passes it to FormatTime.
 */
#include "IDate.h"

#include "LocalTime.h"
#include "TimeFormat.h"

#include <ctime>

namespace {

// Julian day number of 1 January 1970, the origin of the conversions below.
constexpr long julianDayOfUnixEpoch = 2440588;

// C++ division truncates toward zero, so one is taken off when a remainder exists and the signs
// differ: floorDiv(-1, 12) is 0 - 1 = -1, and floorMod(-1, 12) is -1 + 12 = 11, always in 0 to b-1
// for positive b.
long floorDiv(long a, long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
long floorMod(long a, long b) { return a - floorDiv(a, b) * b; }

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar, month
// 1 to 12 (the civil-from-days pair of algorithms by Howard Hinnant).
long daysFromCivil(long year, long month, long day)
{
    // Years are counted from 1 March so that the leap day comes last; January and February belong
    // to the year before. Example 1970-01-01: year 1969, era 4, yearOfEra 369, dayOfYear 306,
    // dayOfEra 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    year -= month <= 2;
    const long era = floorDiv(year, 400);
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    long year;
    int month;
    int day;
};

Civil civilFromDays(long days)
{
    // Moves the origin from 1 January 1970 to 1 March of year 0, the start of the 400-year era
    // that the arithmetic below works in.
    days += 719468;
    const long era = floorDiv(days, 146097);
    const long dayOfEra = days - era * 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // Months 1 and 2 belong to the shifted year before, so the year taken off in daysFromCivil is
    // given back here.
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

// Month and day outside their ranges carry into the neighbouring months and years.
long julianDayOf(long year, long month, long day)
{
    // Month 13 of 1998 gives year 1998 + floorDiv(12, 12) = 1999 and month floorMod(12, 12) + 1 =
    // 1; day 0 then adds -1 to the first of the month, giving the month before's last day.
    year += floorDiv(month - 1, 12);
    month = floorMod(month - 1, 12) + 1;
    return daysFromCivil(year, month, 1) + day - 1 + julianDayOfUnixEpoch;
}

Civil civilOf(long julianDay) { return civilFromDays(julianDay - julianDayOfUnixEpoch); }

}  // namespace

IDate::IDate() : IDate(today()) {}

IDate::IDate(Month month, int day, int year) : m_julianDay(julianDayOf(year, month, day)) {}

IDate::IDate(int day, Month month, int year) : IDate(month, day, year) {}

IDate IDate::today()
{
    const std::tm local = LocalTimeNow();
    // std::tm counts months from 0 and years from 1900.
    return IDate(Month(local.tm_mon + 1), local.tm_mday, local.tm_year + 1900);
}

bool IDate::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int IDate::daysInMonth(Month month, int year)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An unknown month has 0 days, so isValid refuses it.
    if (month < january || month > december)
        return 0;
    return month == february && isLeapYear(year) ? 29 : days[month - 1];
}

int IDate::daysInYear(int year) { return isLeapYear(year) ? 366 : 365; }

bool IDate::isValid(Month month, int day, int year)
{
    // Years before 1 are refused, although the conversions would take them.
    return year >= 1 && day >= 1 && day <= daysInMonth(month, year);
}

int IDate::year() const { return static_cast<int>(civilOf(m_julianDay).year); }

IDate::Month IDate::monthOfYear() const { return Month(civilOf(m_julianDay).month); }

int IDate::dayOfMonth() const { return civilOf(m_julianDay).day; }

int IDate::dayOfYear() const
{
    // Counts from 1 January of the date's own year: 1 January gives 0 + 1.
    return static_cast<int>(m_julianDay - julianDayOf(civilOf(m_julianDay).year, january, 1)) + 1;
}

// Julian day 0 was a Monday.
IDate::DayOfWeek IDate::dayOfWeek() const { return DayOfWeek(floorMod(m_julianDay, 7)); }

IDate& IDate::operator+=(long days)
{
    m_julianDay += days;
    return *this;
}

IDate& IDate::operator-=(long days)
{
    m_julianDay -= days;
    return *this;
}

IString IDate::asString(const char* format) const
{
    const Civil civil = civilOf(m_julianDay);
    std::tm fields{};
    fields.tm_year = static_cast<int>(civil.year - 1900);
    fields.tm_mon = civil.month - 1;
    fields.tm_mday = civil.day;
    fields.tm_yday = dayOfYear() - 1;
    // monday is 0 here but 1 in std::tm, and sunday 6 becomes (6 + 1) % 7 = 0.
    fields.tm_wday = (dayOfWeek() + 1) % 7;  // the runtime counts from Sunday
    // A date has no time of day, so daylight saving time is marked unknown.
    fields.tm_isdst = -1;

    return FormatTime(format, fields);
}
