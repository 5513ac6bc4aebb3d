#pragma once
// C_Time: a time of day kept as a time value of the runtime library (seconds
// since 1 January 1970); hours, minutes and seconds are read back in local
// time.

#include "C_Base.h"
#include "C_String.h"

class C_Time : public C_Base {
public:
    C_Time();                                   // now
    C_Time(unsigned int hours, unsigned int minutes, unsigned int seconds);
    C_Time(const C_Time& other) = default;
    C_Time(long value);
    C_Time& operator=(const C_Time& other) = default;

    static C_Time Now();

    long Value() const { return m_value; }
    // 0 when the value has no local time.
    int Hours() const;
    int Minutes() const;
    int Seconds() const;

    // The format with %h/%H hours, %m/%M minutes, %s/%S seconds (capital:
    // two digits); any other letter after "%" gives nothing.
    C_String AsString(const char* format) const;

private:
    long m_value;
};
