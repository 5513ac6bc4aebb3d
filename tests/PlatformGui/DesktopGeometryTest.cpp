// A stored frame rectangle is brought onto the screen whole before a window
// opens on it: moved as little as it takes, made smaller only where it is
// larger than the screen.

#include "DesktopGeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

// Each stored rectangle is given by its lower left and upper right corners and is compared with
// the rectangle FitOnScreen returns.
TEST(DesktopGeometry, FitOnScreenMovesAndShrinksARectangleUntilAllOfItIsOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The expected rectangles assume the available area starts at (0, 0).
    ASSERT_EQ(screen.topLeft(), QPoint(0, 0)) << "the test platform's screen has no panel";
    const long w = screen.width();
    const long h = screen.height();
    // Example: the top at h + 50 lies 50 above the screen, so the rectangle moves down by 50 to
    // (10, h - 150, 310, h). A 400 by 300 rectangle wholly off the screen keeps its size at the
    // lower left corner. The extreme cases have sides spanning more than a 32-bit range. The last
    // one keeps its width, 647, and is cut to the screen's height.
    const struct {
        IRectangle stored;
        IRectangle fitted;
        const char* why;
    } cases[] = {
        {IRectangle(10, 20, 310, 220), IRectangle(10, 20, 310, 220), "on the screen: as it is"},
        {IRectangle(0, 0, w, h), IRectangle(0, 0, w, h), "the whole screen"},
        {IRectangle(10, -25, 310, 175), IRectangle(10, 0, 310, 200), "its lower part below: up"},
        {IRectangle(10, h - 100, 310, h + 50), IRectangle(10, h - 150, 310, h), "its top above: down"},
        {IRectangle(-40, 20, 260, 220), IRectangle(0, 20, 300, 220), "its left part beyond: right"},
        {IRectangle(w - 100, 20, w + 200, 220), IRectangle(w - 300, 20, w, 220), "its right part beyond: left"},
        {IRectangle(-10, -10, w + 10, h + 10), IRectangle(0, 0, w, h), "larger than the screen: the screen"},
        {IRectangle(100, -50, 200, h + 50), IRectangle(100, 0, 200, h), "taller than the screen"},
        {IRectangle(w + 100, 50, w + 500, 350), IRectangle(0, 0, 400, 300), "on no screen: the lower left"},
        {IRectangle(-5000, -5000, -4700, -4800), IRectangle(0, 0, 300, 200), "far off: the lower left"},
        {IRectangle(-2147483647L - 1, -2147483647L - 1, 2147483647L, 2147483647L), IRectangle(0, 0, w, h),
         "the 32-bit extremes: the screen"},
        {IRectangle(2147483000L, 0, 2147483647L, 2147483647L), IRectangle(0, 0, 647, h),
         "far right and very tall: the lower left, as high as the screen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitOnScreen(c.stored), c.fitted) << c.why;
}
