/*
 * Compares two CBrowserColors pair by pair, with each of the eight roles in its own expectation,
 * so every pair that differs is reported, not only the first.
 */
#include "ColorExpectations.h"

#include "BrowserColors.h"

#include <gtest/gtest.h>

void ExpectSameColors(const CBrowserColors& a, const CBrowserColors& b)
{
    EXPECT_EQ(a.TextColor(), b.TextColor());
    EXPECT_EQ(a.CursorColor(), b.CursorColor());
    EXPECT_EQ(a.BlockColor(), b.BlockColor());
    EXPECT_EQ(a.HilitColor(), b.HilitColor());
    EXPECT_EQ(a.HilitCsrColor(), b.HilitCsrColor());
    EXPECT_EQ(a.AreaHdrColor(), b.AreaHdrColor());
    EXPECT_EQ(a.SelectedColor(), b.SelectedColor());
    EXPECT_EQ(a.FileNameColor(), b.FileNameColor());
}
