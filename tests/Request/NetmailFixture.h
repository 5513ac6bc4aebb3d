#pragma once
// Messages stamped by a clock the test sets, so that their dates, times and
// ids can be checked byte for byte. The program counts ids on from the last
// one it gave when the clock's id is at most a day's worth below it, so the
// moments of the tests keep their ids further apart than that, whatever
// order the tests run in.

#include "Netmail.h"

#include <ctime>

struct Moment {
    int year, month, day, hour, minute, second;
};

// The moment read as local time.
inline std::time_t LocalTime(const Moment& at)
{
    std::tm fields{};
    fields.tm_year = at.year - 1900;
    fields.tm_mon = at.month - 1;
    fields.tm_mday = at.day;
    fields.tm_hour = at.hour;
    fields.tm_min = at.minute;
    fields.tm_sec = at.second;
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

class StampedNetmail : public CNetmail {
public:
    explicit StampedNetmail(const Moment& at) : m_at(LocalTime(at)) {}

protected:
    std::time_t currentTime() const override { return m_at; }

private:
    std::time_t m_at;
};
