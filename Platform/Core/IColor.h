#pragma once
// IColor: a colour as red, green and blue mixes of 0 to 255. The sixteen standard
// colours are numbered as settings and alias lines store them.

#include <cstdint>

class IColor {
public:
    enum Color : int {
        white, blue, red, pink, green, cyan, yellow, black,
        darkGray, darkBlue, darkRed, darkPink, darkGreen, darkCyan, brown, paleGray
    };
    static constexpr int numberOfStandardColors = 16;

    // A number outside the sixteen standard colours gives black.
    IColor(Color color);
    constexpr IColor(uint8_t red, uint8_t green, uint8_t blue) : m_red(red), m_green(green), m_blue(blue) {}

    constexpr uint8_t redMix() const { return m_red; }
    constexpr uint8_t greenMix() const { return m_green; }
    constexpr uint8_t blueMix() const { return m_blue; }
    // Red in bits 16 to 23, green in bits 8 to 15, blue in bits 0 to 7.
    constexpr uint32_t asRGBLong() const { return uint32_t(m_red) << 16 | uint32_t(m_green) << 8 | m_blue; }

    friend constexpr bool operator==(const IColor&, const IColor&) = default;

private:
    uint8_t m_red;
    uint8_t m_green;
    uint8_t m_blue;
};
