#pragma once
// IRectangle: an upright rectangle in window coordinates (origin at the lower
// left, y upwards), held by its lower-left and upper-right corners. Built from
// any two corners, it is normalised: the smaller coordinates make the lower-left
// corner, the larger ones the upper-right corner.

#include "IPoint.h"
#include "ISize.h"

#include <algorithm>

class IRectangle {
public:
    using Coord = IPoint::Coord;

    // The empty rectangle, all four coordinates 0.
    constexpr IRectangle() = default;
    constexpr IRectangle(Coord x1, Coord y1, Coord x2, Coord y2)
        : m_min(std::min(x1, x2), std::min(y1, y2)), m_max(std::max(x1, x2), std::max(y1, y2))
    {
    }
    constexpr IRectangle(const IPoint& corner1, const IPoint& corner2)
        : IRectangle(corner1.x(), corner1.y(), corner2.x(), corner2.y())
    {
    }
    constexpr IRectangle(const IPoint& bottomLeft, const ISize& size)
        : IRectangle(bottomLeft.x(), bottomLeft.y(), bottomLeft.x() + size.width(), bottomLeft.y() + size.height())
    {
    }

    constexpr Coord minX() const { return m_min.x(); }
    constexpr Coord minY() const { return m_min.y(); }
    constexpr Coord maxX() const { return m_max.x(); }
    constexpr Coord maxY() const { return m_max.y(); }
    constexpr IPoint bottomLeft() const { return m_min; }
    constexpr IPoint topRight() const { return m_max; }

    constexpr Coord width() const { return m_max.x() - m_min.x(); }
    constexpr Coord height() const { return m_max.y() - m_min.y(); }
    constexpr ISize size() const { return ISize(width(), height()); }
    // True when the rectangle covers no area.
    constexpr bool isEmpty() const { return width() == 0 || height() == 0; }

    friend constexpr bool operator==(const IRectangle&, const IRectangle&) = default;

private:
    IPoint m_min;
    IPoint m_max;
};
