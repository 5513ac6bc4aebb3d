/*
 * Tests ITime as a time of day held in seconds. Construction from a seconds count or from hours,
 * minutes and seconds reduces the value into 0 to 86399. Comparisons follow that value, and now()
 * and default construction read the local clock.
 */
#include "ITime.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>

TEST(TimeTest, SecondsAreTakenModuloOneDay)
{
    struct Case {
        long seconds;
        unsigned long expected;
    };
    // Negative counts wrap back from midnight: -90000 % 86400 is -3600 in C++, plus 86400 gives
    // 82800, that is 23:00.
    const Case cases[] = {
        {0, 0},
        {86399, 86399},
        {86400, 0},
        {90000, 3600},     // 1:00 on the next day
        {-1, 86399},
        {-3600, 82800},    // counting back from midnight: 23:00
        {-86400, 0},
        {-90000, 82800},
        {LONG_MAX, static_cast<unsigned long>(LONG_MAX % 86400)},
        {LONG_MIN, static_cast<unsigned long>(LONG_MIN % 86400 + 86400)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ITime(c.seconds).asSeconds(), c.expected) << c.seconds;
}

TEST(TimeTest, HoursMinutesAndSeconds)
{
    ITime time(14, 3, 9);
    // 14 × 3600 + 3 × 60 + 9 = 50400 + 180 + 9 = 50589.
    EXPECT_EQ(time.asSeconds(), 50589u);
    EXPECT_EQ(time.hours(), 14u);
    EXPECT_EQ(time.minutes(), 3u);
    EXPECT_EQ(time.seconds(), 9u);
    EXPECT_EQ(time.asString("%H:%M:%S"), "14:03:09");
    EXPECT_EQ(time, ITime(50589));

    EXPECT_EQ(ITime(23, 59, 59).asSeconds(), 86399u);
    EXPECT_EQ(ITime(23, 59, 60), ITime(0));  // an even-second carry from a DOS time word
    // 24 × 3600 = 86400, which wraps to 0.
    EXPECT_EQ(ITime(24, 0), ITime(0));
    // Only the range is checked: parts this large must still give a time within one day.
    EXPECT_EQ(ITime(LONG_MAX, LONG_MAX, LONG_MAX).asSeconds() < 86400u, true);
}

TEST(TimeTest, OrderFollowsTheTimeOfDay)
{
    // Comparison is on plain seconds within a day, so 6:00 is less than 22:00 even where it ends a
    // span that began at 22:00.
    ITime start(22, 0), end(6, 0), now(23, 30);
    EXPECT_TRUE(end < start);
    EXPECT_TRUE(start <= now);
    EXPECT_FALSE(end > now);
    EXPECT_NE(start, end);
}

TEST(TimeTest, NowIsTheLocalTime)
{
    auto secondsOf = [](std::time_t when) {
        std::tm local{};
        localtime_r(&when, &local);
        return static_cast<unsigned long>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    };
    std::time_t before = std::time(nullptr);
    ITime now = ITime::now();
    ITime byDefault;
    std::time_t after = std::time(nullptr);

    // Both the explicit now() and a default-constructed value must lie between the readings taken
    // before and after.
    for (const ITime& time : {now, byDefault}) {
        unsigned long seconds = time.asSeconds();
        // Across midnight the later reading is the smaller one.
        unsigned long from = secondsOf(before), to = secondsOf(after);
        // When to is smaller than from, midnight passed between the readings, and the accepted
        // range splits into from to 86399 and 0 to to.
        EXPECT_TRUE(from <= to ? seconds >= from && seconds <= to : seconds >= from || seconds <= to) << seconds;
    }
}
