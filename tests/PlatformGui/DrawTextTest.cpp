/*
 * Checks text drawing through a canvas's presentation space and painting through a static text's
 * paint handler. The DrawText fixture makes a 200 by 60 canvas, sets a 12-pixel font with black
 * ink on white, and clears it white. inked scans every pixel for the bounding box of whatever is
 * not white, so alignment and clipping are judged by the pixels drawn. drawText's return value is
 * checked as the count of characters it used.
 */
#include "ICanvas.h"
#include "IFrameWindow.h"
#include "IPaintHandler.h"
#include "IPresSpaceHandle.h"
#include "IStaticText.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const IColor white(255, 255, 255);
const IColor black(0, 0, 0);

// The smallest rectangle around the pixels that are not white.
IRectangle inked(const IPresSpaceHandle& space, const ISize& size)
{
    // The minimums start past the far edge and the maximums at -1, so a blank area leaves maxX at
    // -1 and yields an empty rectangle.
    long minX = size.width(), minY = size.height(), maxX = -1, maxY = -1;
    for (long y = 0; y < size.height(); ++y) {
        for (long x = 0; x < size.width(); ++x) {
            if (space.pixel(IPoint(x, y)) == white)
                continue;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    // The upper corner lies one past the last inked pixel: a single dark pixel at (3, 4) gives (3,
    // 4) to (4, 5). A fully inked rect therefore compares equal to rect itself.
    return maxX < 0 ? IRectangle() : IRectangle(IPoint(minX, minY), IPoint(maxX + 1, maxY + 1));
}

class DrawText : public testing::Test {
protected:
    DrawText() : frame(1), canvas(2, &frame, &frame, IRectangle(IPoint(0, 0), area))
    {
        space = canvas.presSpace();
        space.setFont(IFont(IFont::systemVio).setPixelHeight(12)).setColor(black).setBackColor(white);
        space.fillRect(IRectangle(IPoint(0, 0), area), white);
    }

    // Must stay declared before canvas: members are initialized in declaration order, and the
    // canvas initializer reads area.
    const ISize area{200, 60};
    IFrameWindow frame;
    ICanvas canvas;
    IPresSpaceHandle space;
};

}  // namespace

TEST_F(DrawText, TextIsAlignedInItsRectangle)
{
    struct Case {
        const char* reason;
        unsigned long flags;
        bool left, right, top, bottom;  // which edges of the rectangle the ink keeps to
    } cases[] = {
        {"left and top", DT_LEFT | DT_TOP, true, false, true, false},
        {"right and bottom", DT_RIGHT | DT_BOTTOM, false, true, false, true},
        {"centred both ways", DT_CENTER | DT_VCENTER, false, false, false, false},
    };
    // Spans x from 20 to 180 and y from 10 to 50 within the 200 by 60 area.
    IRectangle rect(IPoint(20, 10), ISize(160, 40));
    long width = space.textWidth("HH");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        space.fillRect(IRectangle(IPoint(0, 0), area), white);
        EXPECT_EQ(space.drawText("HH", -1, rect, c.flags), 2);
        IRectangle ink = inked(space, area);
        ASSERT_FALSE(ink.isEmpty());
        // The 2- and 4-pixel allowances cover blank pixels between each glyph cell and its ink.
        EXPECT_EQ(ink.minX() - rect.minX() <= 2, c.left);
        EXPECT_EQ(rect.maxX() - ink.maxX() <= 2, c.right);
        EXPECT_EQ(rect.maxY() - ink.maxY() <= 4, c.top);
        EXPECT_EQ(ink.minY() - rect.minY() <= 4, c.bottom);
        if (!c.left && !c.right) {
            // For centred text, the left gap should equal the right gap computed with the measured
            // text width rather than the ink width.
            EXPECT_NEAR(ink.minX() - rect.minX(), rect.maxX() - ink.minX() - width, 2);
        }
    }
}

TEST_F(DrawText, WordBreakDrawsTheWordsThatFitAndCountsTheBlankAfterThem)
{
    long fits = space.textWidth("eins zwei");
    IRectangle rect(IPoint(0, 0), ISize(fits + 1, 20));
    // "eins zwei" fits but "drei" does not. The count 10 is the 9 characters plus the blank after
    // them, so the next call starts at "drei".
    EXPECT_EQ(space.drawText("eins zwei drei", -1, rect, DT_WORDBREAK), 10);
    EXPECT_EQ(space.drawText("drei", -1, rect, DT_WORDBREAK), 4);
    // A word longer than the line is cut where the line ends.
    IRectangle narrow(IPoint(0, 0), ISize(space.textWidth("abc"), 20));
    // The cut comes after the 3 characters that fill the narrow rectangle.
    EXPECT_EQ(space.drawText("abcdef", -1, narrow, DT_WORDBREAK), 3);
    // One line only: the line end and what follows wait for the next call.
    EXPECT_EQ(space.drawText("eins\r\nzwei", -1, IRectangle(IPoint(0, 0), area), DT_LEFT), 6);
}

TEST_F(DrawText, ErasingFillsTheRectangleAndNothingIsDrawnOutsideIt)
{
    IRectangle rect(IPoint(10, 10), ISize(30, 20));
    space.setBackColor(IColor(0, 0, 255));
    // Twelve Ws are wider than 30 pixels, yet the ink box must equal rect exactly. The erase fills
    // rect in blue, including its lower left pixel (10, 10).
    space.drawText("WWWWWWWWWWWW", -1, rect, DT_ERASERECT | DT_VCENTER);
    EXPECT_EQ(inked(space, area), rect);
    EXPECT_EQ(space.pixel(IPoint(10, 10)), IColor(0, 0, 255));
}

TEST(StaticText, AStaticTextWithAPaintHandlerShowsOnlyWhatTheHandlerDraws)
{
    class Bar : public IPaintHandler {
    protected:
        bool paintWindow(IPaintEvent& event) override
        {
            // Returning true after painting gray with a green bar means the red and yellow colours
            // set below never appear in the grab.
            event.clearBackground(IColor(IColor::paleGray));
            event.presSpaceHandle().fillRect(IRectangle(IPoint(1, 2), IPoint(40, 8)), IColor(IColor::green));
            return true;
        }
    };
    IFrameWindow frame(1);
    IStaticText text(7, &frame, &frame, IRectangle(IPoint(0, 0), ISize(100, 10)));
    text.setText("50%");
    text.setForegroundColor(IColor(IColor::red));
    text.setBackgroundColor(IColor(IColor::yellow));
    EXPECT_EQ(text.foregroundColor(), IColor(IColor::red));
    EXPECT_EQ(text.backgroundColor(), IColor(IColor::yellow));
    Bar bar;
    bar.handleEventsFor(&text);
    QImage shown = text.widget()->grab().toImage();
    // Qt rows from the top: window row y is Qt row 9 - y.
    EXPECT_EQ(QColor(shown.pixel(1, 7)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(shown.pixel(39, 2)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(shown.pixel(40, 5)), QColor(204, 204, 204));
    EXPECT_EQ(QColor(shown.pixel(0, 9)), QColor(204, 204, 204));
}
