/*
 * Checks IColor against its sixteen numbered standard colours: each enum value's number, its
 * packed RGB value and the red, green and blue parts taken from it. It also checks that
 * out-of-range numbers fall back to black and that explicit mixes compare by their components.
 */
#include "IColor.h"

#include <gtest/gtest.h>

TEST(ColorTest, StandardColorsByNumber)
{
    struct Case {
        int number;
        IColor::Color color;
        uint32_t rgb;
    };
    const Case cases[] = {
        {0, IColor::white, 0xFFFFFF},     {1, IColor::blue, 0x0000FF},      {2, IColor::red, 0xFF0000},
        {3, IColor::pink, 0xFF00FF},      {4, IColor::green, 0x00FF00},     {5, IColor::cyan, 0x00FFFF},
        {6, IColor::yellow, 0xFFFF00},    {7, IColor::black, 0x000000},     {8, IColor::darkGray, 0x838383},
        {9, IColor::darkBlue, 0x0000AA},  {10, IColor::darkRed, 0x800000},  {11, IColor::darkPink, 0xAA00AA},
        {12, IColor::darkGreen, 0x009200}, {13, IColor::darkCyan, 0x0092AA}, {14, IColor::brown, 0x808000},
        {15, IColor::paleGray, 0xCCCCCC},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.color), c.number);
        IColor color(IColor::Color(c.number));
        // asRGBLong holds red in bits 16-23, green in 8-15 and blue in 0-7, so darkCyan 0x0092AA
        // splits into 0, 146 and 170.
        EXPECT_EQ(color.asRGBLong(), c.rgb) << c.number;
        EXPECT_EQ(color.redMix(), c.rgb >> 16) << c.number;
        EXPECT_EQ(color.greenMix(), (c.rgb >> 8) & 0xFF) << c.number;
        EXPECT_EQ(color.blueMix(), c.rgb & 0xFF) << c.number;
    }
}

TEST(ColorTest, NumbersBeyondTheStandardColorsGiveBlack)
{
    // Settings and alias lines may carry any byte as a colour number.
    for (int number : {16, 255, -1})
        EXPECT_EQ(IColor(IColor::Color(number)), IColor(IColor::black)) << number;
}

TEST(ColorTest, MixedColors)
{
    IColor mixed(1, 2, 3);
    EXPECT_EQ(mixed.asRGBLong(), 0x010203u);
    EXPECT_NE(mixed, IColor(IColor::black));
    // A mix equals a standard colour when its components match: 204 is 0xCC, so this is paleGray's
    // 0xCCCCCC.
    EXPECT_EQ(IColor(204, 204, 204), IColor(IColor::paleGray));
}
