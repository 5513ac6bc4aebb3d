/*
 * Maps a value onto the fuel bar as a percentage of the limit, and writes either the count or the
 * size as the bar's text.
 */
#include "RequestFuelBar.h"

#include "StringFunctions.h"

#include <algorithm>
#include <cmath>

namespace {

// Far above the 100 at which the bar is full, and far below the limits of int.
constexpr float highestPercent = 1000000.0f;

}  // namespace

CRequestFuelBar::CRequestFuelBar(const IResourceId& id, IWindow* parent, IWindow* owner, const IRectangle& rect)
    : CFuelBarControl(id, parent, owner, rect)
{
}

void CRequestFuelBar::SetLimit(long limit)
{
    m_limit = limit;
    refresh();
}

void CRequestFuelBar::SetValue(long value)
{
    m_value = value;
    float percent = 0.0f;
    if (m_limit > 0)
        percent = std::floor(static_cast<float>(value) * 100.0f / static_cast<float>(m_limit) + 0.5f);
    // The clamp keeps the float in a range that converts to int.
    SetPercent(static_cast<int>(std::clamp(percent, -1.0f, highestPercent)));
}

IString CRequestCountBar::PercentText() const
{
    return IString("# ") + IString(Value());
}

IString CRequestSizeBar::PercentText() const
{
    char text[FormatSizeBufferSize];
    // A negative value is shown as size 0.
    return IString(FormatSize(text, static_cast<unsigned long>(std::max(Value(), 0L))));
}
