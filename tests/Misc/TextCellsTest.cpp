/*
 * Tests the cell arithmetic of text windows: cell widths per font kind, partly and fully visible
 * cell counts, rectangles of cell blocks with rows counted down from the top while y counts up,
 * and the 16 attribute colours.
 */
#include "TextCells.h"

#include <gtest/gtest.h>

TEST(TextCells, CellWidthWidensProportionalFonts)
{
    EXPECT_EQ(CellWidthOf(8, true), 8);
    EXPECT_EQ(CellWidthOf(7, false), 10) << "7 * 3 / 2 with the fraction dropped";
    EXPECT_EQ(CellWidthOf(8, false), 12);
}

TEST(TextCells, PartAndFullCells)
{
    struct Case {
        long pixels;
        long cell;
        int part;
        int full;
    } cases[] = {
        {645, 8, 81, 80},  // a partly visible column at the right
        {640, 8, 80, 80},  // an exact multiple
        {7, 8, 1, 0},      // less than one cell
        {0, 8, 0, 0},
        {640, 0, 0, 0},    // no font metrics yet
    };
    // PartCells rounds the cell count up and FullCells down: 645 / 8 is 80.6, giving 81 and 80; a
    // zero cell width yields 0 for both.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels << " / " << c.cell);
        EXPECT_EQ(PartCells(c.pixels, c.cell), c.part);
        EXPECT_EQ(FullCells(c.pixels, c.cell), c.full);
    }
}

TEST(TextCells, CellBlockCountsRowsFromTheTop)
{
    const ISize cell(8, 16);
    // Window 100 pixels high: rows of 16 from the top, the partly visible row 6
    // (pixels 0 to 3) at the bottom.
    EXPECT_EQ(CellBlock(cell, 100, 0, 0, 0, 0), IRectangle(0, 84, 8, 100));
    // Columns 5 to 14 span x 40 to 15 * 8 = 120; row 2 has its top at 100 - 2 * 16 = 68 and its
    // bottom at 52.
    EXPECT_EQ(CellBlock(cell, 100, 5, 2, 14, 2), IRectangle(40, 52, 120, 68));
    // Row 6 tops at 100 - 96 = 4, so its rectangle reaches 12 pixels below the window.
    EXPECT_EQ(CellBlock(cell, 100, 0, 6, 0, 6), IRectangle(0, -12, 8, 4));
    EXPECT_EQ(CellBlock(cell, 100, 1, 1, 3, 4), IRectangle(8, 20, 32, 84));
}

TEST(TextCells, AttributeColoursFollowThePcTable)
{
    const IColor table[16] = {
        {0, 0, 0},       {0, 0, 170},     {0, 146, 0},     {0, 146, 170},
        {128, 0, 0},     {170, 0, 170},   {128, 128, 0},   {204, 204, 204},
        {131, 131, 131}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
        {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
    };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(TextAttrColor(i), table[i]) << "index " << i;

    struct Case {
        unsigned char attribute;
        IColor foreground;
        IColor background;
    } cases[] = {
        {0x1F, IColor::white, IColor::darkBlue},
        {0x9F, IColor::white, IColor::darkBlue},  // bit 7 is no part of the background
        {0x4E, IColor::yellow, IColor::darkRed},
        {0x70, IColor::black, IColor::paleGray},
        {0x00, IColor::black, IColor::black},
    };
    // The low four bits pick the foreground and bits 4 to 6 the background: 0x4E gives 14, yellow,
    // on 4, dark red.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "attribute " << int(c.attribute));
        EXPECT_EQ(TextAttrForeground(c.attribute), c.foreground);
        EXPECT_EQ(TextAttrBackground(c.attribute), c.background);
    }
}
