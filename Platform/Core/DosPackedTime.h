#pragma once
// DOS packed dates and times, the 16-bit words of FAT directory entries that
// archives, stored messages and the file index carry.
// Date: day in bits 0-4, month in bits 5-8, years since 1980 in bits 9-15.
// Time: seconds / 2 in bits 0-4, minutes in bits 5-10, hours in bits 11-15.

#include <cstdint>

constexpr int dosEpochYear = 1980;
constexpr int dosLastYear = dosEpochYear + 127;

struct DosDate {
    int year;
    int month;
    int day;
};

struct DosTime {
    int hour;
    int minute;
    int second;
};

// The fields as stored; they are not checked, so month 0 or day 31 of February
// come out as they stand. The second is even, up to 62.
constexpr DosDate FromDosPackedDate(uint16_t packed)
{
    return {dosEpochYear + (packed >> 9), (packed >> 5) & 0x0F, packed & 0x1F};
}

constexpr DosTime FromDosPackedTime(uint16_t packed)
{
    return {packed >> 11, (packed >> 5) & 0x3F, (packed & 0x1F) * 2};
}

// A date before 1980 packs as 1 January 1980 and one after 2107 as 31 December
// 2107, the range the word can hold.
constexpr uint16_t ToDosPackedDate(int year, int month, int day)
{
    if (year < dosEpochYear)
        return ToDosPackedDate(dosEpochYear, 1, 1);
    if (year > dosLastYear)
        return ToDosPackedDate(dosLastYear, 12, 31);
    return static_cast<uint16_t>((year - dosEpochYear) << 9 | (month & 0x0F) << 5 | (day & 0x1F));
}

// Odd seconds round down to the even second the word can hold.
constexpr uint16_t ToDosPackedTime(int hour, int minute, int second)
{
    return static_cast<uint16_t>((hour & 0x1F) << 11 | (minute & 0x3F) << 5 | ((second / 2) & 0x1F));
}
