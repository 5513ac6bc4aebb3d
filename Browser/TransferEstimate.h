#pragma once
// How long the transfer of a request list takes and what it costs under a
// telephone tariff. Every figure is 64 bits wide, so that lists of several
// hundred megabytes neither overflow nor turn negative.

#include "IString.h"

#include <cstdint>

// What a modem speed gives at a share of it in percent: speed x percent / 800
// characters per second (eight bits a character, the share in hundredths). A
// result below 1 (no speed or no share set) stands for the 1400 of a usual
// connection, so that no estimate divides by it.
int64_t CharactersPerSecond(int64_t bitsPerSecond, int64_t percent);

// Tenths of a second that the bytes take, rounded up to the next tenth;
// nothing to send takes no time.
int64_t TransferTenths(int64_t bytes, int64_t charactersPerSecond);

// The charge units of unitLength tenths each that a call of the given tenths
// begins, rounded up; -1 when the unit length is 0 or less and so tells nothing.
int64_t ChargeUnits(int64_t tenths, int unitLength);

// Hours, minutes and seconds of tenths of a second, the tenths dropped: "0:15:26".
IString TransferTimeText(int64_t tenths);

// Hundredths of the currency as whole units, a point, two digits and a
// trailing blank: "1.92 ".
IString CostText(int64_t hundredths);
