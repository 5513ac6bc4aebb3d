/*
 * Checks that IRectangle stores any two opposite corners, or a corner and a signed size, as one
 * normalised rectangle whose minX and minY are the smaller coordinates. It also checks that a
 * rectangle with no width or height is empty.
 */
#include "IRectangle.h"

#include <gtest/gtest.h>

TEST(GeometryTest, RectangleIsNormalisedFromAnyTwoCorners)
{
    const IRectangle expected(IPoint(10, 20), IPoint(110, 220));
    const IRectangle fromCorners[] = {
        IRectangle(110, 220, 10, 20),
        IRectangle(10, 220, 110, 20),
        IRectangle(IPoint(110, 20), IPoint(10, 220)),
        IRectangle(IPoint(10, 20), ISize(100, 200)),
        IRectangle(IPoint(110, 220), ISize(-100, -200)),
    };
    for (const IRectangle& rectangle : fromCorners) {
        EXPECT_EQ(rectangle, expected);
        EXPECT_EQ(rectangle.minX(), 10);
        EXPECT_EQ(rectangle.minY(), 20);
        EXPECT_EQ(rectangle.maxX(), 110);
        EXPECT_EQ(rectangle.maxY(), 220);
    }
    EXPECT_EQ(expected.size(), ISize(100, 200));
    EXPECT_EQ(expected.bottomLeft(), IPoint(10, 20));
    EXPECT_EQ(expected.topRight(), IPoint(110, 220));
}

TEST(GeometryTest, EmptyRectangles)
{
    EXPECT_TRUE(IRectangle().isEmpty());
    EXPECT_EQ(IRectangle(), IRectangle(0, 0, 0, 0));
    // Zero width, 5 - 5, is enough to make it empty.
    EXPECT_TRUE(IRectangle(5, 5, 5, 100).isEmpty());
    EXPECT_FALSE(IRectangle(0, 0, 639, 479).isEmpty());
    // width is maxX - minX, 639 - 0 = 639, not an inclusive count.
    EXPECT_EQ(IRectangle(0, 0, 639, 479).width(), 639);
}
