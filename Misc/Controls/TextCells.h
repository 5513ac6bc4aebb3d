#pragma once
// The arithmetic of a character-cell window: the cell size a font gives, how
// many columns and rows a window holds, which pixels a block of cells covers,
// and the colours of a PC text attribute byte (foreground in bits 0 to 3,
// background in bits 4 to 6, bit 7 ignored).

#include "IColor.h"
#include "IRectangle.h"
#include "ISize.h"

// The width of one cell: a fixed-pitch font's average character width; for a
// proportional font half as much again (fraction dropped), so that its wide
// characters still fit.
long CellWidthOf(long averageCharWidth, bool fixedPitch);

// The cells of size cellSize that are at least partly inside pixels (rounded
// up) and those wholly inside (rounded down); 0 for a cell size below 1.
int PartCells(long pixels, long cellSize);
int FullCells(long pixels, long cellSize);

// The pixels of the cells of columns left to right and rows top to bottom (all
// inclusive) in a window windowHeight pixels high. Rows count from the top; a
// partly visible row is the last one, at the bottom. Like every IRectangle the
// result excludes its maximum edges.
IRectangle CellBlock(const ISize& cell, long windowHeight, int left, int top, int right, int bottom);

// The colour of an attribute colour index 0 to 15 (the index is taken modulo 16).
IColor TextAttrColor(int index);
IColor TextAttrForeground(unsigned char attribute);
IColor TextAttrBackground(unsigned char attribute);
