/*
 * Turns a modem speed, a byte count and a charge-unit length into transfer times, unit counts and
 * display text. All of it uses 64-bit integer arithmetic, with tenths of a second and hundredths
 * of the currency as its units.
 */
#include "TransferEstimate.h"

namespace {

constexpr int64_t usualCharactersPerSecond = 1400;
constexpr int64_t bitsAndPercent = 800;
constexpr int64_t tenthsPerMinute = 600;

// a / b rounded up, for a of 0 or more and b above 0.
int64_t DivideRoundingUp(int64_t a, int64_t b)
{
    // 7 / 3 gives 2, and the remainder 1 adds one: 3.
    return a / b + (a % b != 0 ? 1 : 0);
}

}  // namespace

int64_t CharactersPerSecond(int64_t bitsPerSecond, int64_t percent)
{
    // 28800 bit/s at 100 percent: 28800 * 100 / 800 = 3600 characters per second.
    const int64_t perSecond = bitsPerSecond * percent / bitsAndPercent;
    return perSecond < 1 ? usualCharactersPerSecond : perSecond;
}

int64_t TransferTenths(int64_t bytes, int64_t charactersPerSecond)
{
    if (bytes <= 0)
        return 0;
    // 1000 bytes at 3600 characters per second: 10000 / 3600 is 2 with remainder 2800, so 3
    // tenths.
    return DivideRoundingUp(bytes * 10, charactersPerSecond < 1 ? usualCharactersPerSecond : charactersPerSecond);
}

int64_t ChargeUnits(int64_t tenths, int unitLength)
{
    if (unitLength <= 0)
        return -1;
    // 9000 tenths in units of 600 give 15 units; 9001 tenths give 16.
    return DivideRoundingUp(tenths, unitLength);
}

IString TransferTimeText(int64_t tenths)
{
    const int64_t minutes = tenths / tenthsPerMinute;
    // 9265 tenths: 15 minutes, so 0 hours and 15 minutes, and 265 tenths left, which give 26
    // seconds: "0:15:26".
    return IString::format("%lld:%02lld:%02lld", static_cast<long long>(minutes / 60),
                           static_cast<long long>(minutes % 60),
                           static_cast<long long>(tenths % tenthsPerMinute / 10));
}

IString CostText(int64_t hundredths)
{
    // The sign is written apart, so -192 gives "-1.92 " and never a negative hundredths part.
    const int64_t amount = hundredths < 0 ? -hundredths : hundredths;
    return IString::format("%s%lld.%02lld ", hundredths < 0 ? "-" : "", static_cast<long long>(amount / 100),
                           static_cast<long long>(amount % 100));
}
