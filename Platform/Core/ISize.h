#pragma once
// ISize: a width and a height (window sizes, character cells, a value set's
// columns and rows).

class ISize {
public:
    using Coord = long;

    constexpr ISize() = default;
    constexpr ISize(Coord width, Coord height) : m_width(width), m_height(height) {}

    constexpr Coord width() const { return m_width; }
    constexpr Coord height() const { return m_height; }
    ISize& setWidth(Coord width) { m_width = width; return *this; }
    ISize& setHeight(Coord height) { m_height = height; return *this; }

    friend constexpr bool operator==(const ISize&, const ISize&) = default;

private:
    Coord m_width = 0;
    Coord m_height = 0;
};
