#pragma once
// StoredRectangle: a window rectangle as the settings file and ALIAS.DAT keep
// it, four signed 32-bit coordinates of two opposite corners.

#include "IRectangle.h"

#include <algorithm>
#include <cstdint>

// The rectangle of two corners read from a file. A coordinate beyond 32 bits,
// which a damaged file may hold, is taken at the 32-bit limit, so that the
// rectangle's width and height can always be computed.
inline IRectangle StoredRectangle(long x1, long y1, long x2, long y2)
{
    auto bounded = [](long value) { return std::clamp<long>(value, INT32_MIN, INT32_MAX); };
    return IRectangle(bounded(x1), bounded(y1), bounded(x2), bounded(y2));
}
