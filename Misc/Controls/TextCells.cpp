/*
 * Pure arithmetic with no state. CTextWindow uses it to turn pixels into cells, cells into
 * rectangles and attribute bytes into colours.
 */
#include "TextCells.h"

namespace {

// The standard colours in the order of the PC text attribute indexes.
constexpr IColor::Color attributeColors[16] = {
    IColor::black,    IColor::darkBlue, IColor::darkGreen, IColor::darkCyan,
    IColor::darkRed,  IColor::darkPink, IColor::brown,     IColor::paleGray,
    IColor::darkGray, IColor::blue,     IColor::green,     IColor::cyan,
    IColor::red,      IColor::pink,     IColor::yellow,    IColor::white,
};

}  // namespace

long CellWidthOf(long averageCharWidth, bool fixedPitch)
{
    return fixedPitch ? averageCharWidth : averageCharWidth * 3 / 2;
}

int PartCells(long pixels, long cellSize)
{
    if (cellSize < 1)
        return 0;
    // Rounds up: 25 pixels in 8-pixel cells are 3 whole cells plus a part, so 4; FullCells gives
    // 3.
    return static_cast<int>(pixels / cellSize + (pixels % cellSize != 0 ? 1 : 0));
}

int FullCells(long pixels, long cellSize)
{
    return cellSize < 1 ? 0 : static_cast<int>(pixels / cellSize);
}

IRectangle CellBlock(const ISize& cell, long windowHeight, int left, int top, int right, int bottom)
{
    // y counts up from the window's bottom. With 8 by 16 cells in a 100-pixel window, columns 1 to
    // 2 and rows 0 to 1 give x 8 to 24 and y 68 to 100.
    return IRectangle(left * cell.width(), windowHeight - (bottom + 1) * cell.height(),
                      (right + 1) * cell.width(), windowHeight - top * cell.height());
}

IColor TextAttrColor(int index)
{
    return IColor(attributeColors[index & 0x0F]);
}

IColor TextAttrForeground(unsigned char attribute)
{
    return TextAttrColor(attribute & 0x0F);
}

IColor TextAttrBackground(unsigned char attribute)
{
    return TextAttrColor((attribute >> 4) & 0x07);
}
