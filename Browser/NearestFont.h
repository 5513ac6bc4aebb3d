#pragma once
// NearestFont: the font of a list that comes closest to a size: one whose
// widest character and em height both match wins at once; otherwise the
// smallest difference in em height, then in width, the earlier on ties.

#include "IFont.h"

#include <vector>

// Null for an empty list.
const IFontMetrics* NearestFont(const std::vector<IFontMetrics>& fonts, long width, long height);
