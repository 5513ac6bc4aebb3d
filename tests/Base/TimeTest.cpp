/*
 * Checks C_Time against fixed values: constructor parts read back, AsString expands format codes,
 * and the default, Now() and long-built times agree with std::time.
 */
#include "C_Time.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

// Copies exactly Length() bytes, so the comparison does not depend on where a terminator falls.
std::string str(const C_String& s)
{
    return std::string(static_cast<const char*>(s), s.Length());
}

} // namespace

TEST(Time, HoursMinutesAndSecondsReadBack)
{
    struct Case {
        unsigned h, m, s;
    };
    const Case cases[] = {{0, 0, 0}, {7, 5, 9}, {2, 30, 0}, {12, 0, 59}, {23, 59, 59}};
    for (const Case& c : cases) {
        C_Time time(c.h, c.m, c.s);
        EXPECT_EQ(time.Hours(), int(c.h));
        EXPECT_EQ(time.Minutes(), int(c.m));
        EXPECT_EQ(time.Seconds(), int(c.s));
    }
}

TEST(Time, Formats)
{
    const C_Time time(7, 5, 9);
    struct Case {
        const char* format;
        const char* expected;
    };
    // Upper-case codes pad to two digits and lower-case ones do not; other text is copied, %d and
    // %Y add nothing, and a lone trailing % is dropped.
    const Case cases[] = {
        {"%H:%M:%S", "07:05:09"},
        {"%h:%m:%s", "7:5:9"},
        {"%Hh", "07h"},
        {"%d%Y", ""},
        {"5%", "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(time.AsString(c.format)), c.expected) << c.format;
    EXPECT_EQ(str(C_Time(23, 0, 0).AsString("%h %H")), "23 23");
}

TEST(Time, NowIsTheCurrentTimeValue)
{
    long before = std::time(nullptr);
    C_Time now;
    long after = std::time(nullptr);
    EXPECT_GE(now.Value(), before);
    EXPECT_LE(now.Value(), after);
    EXPECT_GE(C_Time::Now().Value(), now.Value());
    EXPECT_EQ(C_Time(1234567L).Value(), 1234567);
}
