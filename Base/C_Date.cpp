/*
 * Converts between Gregorian dates and Julian Day Numbers, and keeps only the number. Each field
 * accessor runs calcDate afresh. DayOfWeek works on the number directly. AsString combines both
 * for its placeholders.
 */
#include "C_Date.h"

#include <cstdint>
#include <ctime>

namespace {

// Lengths in a common year; DaysInMonth and DayOfYear add February's leap day themselves.
const int monthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The fifth name is spelled as the library has always given it.
const char* const dayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thuesday", "Friday", "Saturday"};
const char* const monthNames[12] = {"January", "February", "March", "April", "May", "June",
                                    "July", "August", "September", "October", "November", "December"};

// Day 0 of the day-number arithmetic: the day before 1 March of the year 0.
const long marchOfYearZero = 1721119;

// Formats through C_String::Format, zero-padded to two digits on request, so 5 becomes 05.
void appendNumber(C_String& text, long value, bool twoDigits)
{
    C_String number;
    number.Format(twoDigits ? "%02ld" : "%ld", value);
    text.Append(number);
}

} // namespace

C_Date::C_Date()
    : m_dayNumber(Today().m_dayNumber)
{
}

C_Date::C_Date(int year, Month month, int day)
    : m_dayNumber(calcNumberOfDays({year, month, day}))
{
}

C_Date::C_Date(long dayNumber)
    : m_dayNumber(dayNumber)
{
}

// The Gregorian date to Julian Day Number conversion in Tantzen's integer form.
// The arithmetic runs in 64 bits, so no int year can overflow it.
long C_Date::calcNumberOfDays(const Date& date)
{
    // Years up to 99 get 1900 added, so 5 means 1905 and -10 means 1890.
    long year = date.year <= 99 ? long(date.year) + 1900 : date.year;
    long day = date.day;
    // A month outside 1..12 gives 0 days here, so every day fails and the result is invalid.
    if (day <= 0 || day > DaysInMonth(date.month, int(year)))
        return invalid;
    // Counts months from March, so February becomes month 11 of the year before and its leap day
    // falls at the end of the counted year.
    long m = date.month;
    if (m > 2) {
        m -= 3;
    } else {
        m += 9;
        --year;
    }
    long c = year / 100;
    long ya = year - 100 * c;
    // Traced for 1 January 2000: m is 10, year 1999, c 19 and ya 99, so 693960 + 36159 + 306 + 1 +
    // 1721119 = 2451545.
    return (146097 * c) / 4 + (1461 * ya) / 4 + (153 * m + 2) / 5 + day + marchOfYearZero;
}

// The inverse conversion in unsigned 32-bit arithmetic, which is defined for
// every input; day numbers outside its exact range give some date in 1..12
// months and 1..31 days.
C_Date::Date C_Date::calcDate(long dayNumber)
{
    std::uint32_t j = std::uint32_t(dayNumber) - std::uint32_t(marchOfYearZero);
    std::uint32_t y = (4 * j - 1) / 146097;
    j = 4 * j - 1 - 146097 * y;
    std::uint32_t d = j / 4;
    j = (4 * d + 3) / 1461;
    d = 4 * d + 3 - 1461 * j;
    d = (d + 4) / 4;
    std::uint32_t m = (5 * d - 3) / 153;
    d = 5 * d - 3 - 153 * m;
    d = (d + 5) / 5;
    y = 100 * y + j;
    // Traced for 2451545: y 19, j 99, m 10 and d 1 give year 1999 and month 10, which wraps to
    // January 2000.
    if (m < 10) {
        m += 3;
    } else {
        m -= 9;
        ++y;
    }
    return {int(y), Month(m), int(d)};
}

C_Date C_Date::Today()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local))
        return C_Date(invalid);
    return C_Date(local.tm_year + 1900, Month(local.tm_mon + 1), local.tm_mday);
}

int C_Date::DaysInMonth(Month month, int year)
{
    if (month < January || month > December)
        return 0;
    if (month == February && IsLeapYear(year))
        return 29;
    return monthLengths[month - 1];
}

int C_Date::IsLeapYear(int year)
{
    // Divisible by 4, except centuries not divisible by 400: 1900 is no leap year, 2000 is.
    return year % 4 == 0 && !(year % 100 == 0 && year % 400 != 0);
}

int C_Date::Year() const
{
    return calcDate(m_dayNumber).year;
}

C_Date::Month C_Date::MonthOfYear() const
{
    return calcDate(m_dayNumber).month;
}

int C_Date::DayOfMonth() const
{
    return calcDate(m_dayNumber).day;
}

int C_Date::DayOfYear() const
{
    Date date = calcDate(m_dayNumber);
    int days = date.day;
    for (int m = January; m < date.month; ++m)
        days += monthLengths[m - 1];
    // For 1 March 2000: 31 + 28 + 1, plus 1 for the leap day, gives 61.
    if (date.month > February && IsLeapYear(date.year))
        ++days;
    return days;
}

// For 2451545 (1 January 2000), 2451545 % 7 is 5 and (5 + 8) % 7 + 1 is 7, a Saturday; the + 8
// lifts a negative remainder.
int C_Date::DayOfWeek() const
{
    // ((n + 1) mod 7) + 1, kept in 1..7 for any stored value.
    return int((m_dayNumber % 7 + 8) % 7) + 1;
}

C_String C_Date::AsString(const char* format) const
{
    C_String text;
    if (!format)
        return text;
    Date date = calcDate(m_dayNumber);
    // DayOfWeek stays within 1..7 and calcDate's month within 1..12, so both indexes stay inside
    // the name tables.
    const char* dayName = dayNames[DayOfWeek() - 1];
    const char* monthName = monthNames[date.month - 1];
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            text.Append(*p);
            continue;
        }
        // A % at the very end stops the loop, so it never steps past the terminator.
        switch (*++p) {
        case '\0': return text;
        case 'd': appendNumber(text, date.day, false); break;
        case 'D': appendNumber(text, date.day, true); break;
        case 'm': appendNumber(text, date.month, false); break;
        case 'M': appendNumber(text, date.month, true); break;
        case 'y': appendNumber(text, date.year % 100, false); break;
        case 'Y': appendNumber(text, date.year, false); break;
        case 't': text.Append(C_String(dayName).Left(3)); break;
        case 'T': text.Append(dayName); break;
        case 'n': text.Append(C_String(monthName).Left(3)); break;
        case 'N': text.Append(monthName); break;
        default: break;
        }
    }
    return text;
}
