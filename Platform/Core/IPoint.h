#pragma once
// IPoint: a position in window coordinates (origin at the lower left, y upwards).

class IPoint {
public:
    using Coord = long;

    constexpr IPoint() = default;
    constexpr IPoint(Coord x, Coord y) : m_x(x), m_y(y) {}

    constexpr Coord x() const { return m_x; }
    constexpr Coord y() const { return m_y; }
    IPoint& setX(Coord x) { m_x = x; return *this; }
    IPoint& setY(Coord y) { m_y = y; return *this; }

    friend constexpr bool operator==(const IPoint&, const IPoint&) = default;

private:
    Coord m_x = 0;
    Coord m_y = 0;
};
