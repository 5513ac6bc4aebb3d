/*
 * Tests for drawing through an IPresSpaceHandle onto a canvas's backing image, with y counted
 * upward from the bottom row. The fixture makes a 20 by 10 canvas, clears it to white and keeps
 * its presentation space. Each test draws and then compares pixels, read back row by row as
 * letters. The tests cover rectangle and box edges, lines that include both end points, copyRect
 * and clip exclusion, and text in cells over an opaque background. They also cover the paint
 * event, which shows the backing image together with a paint handler's drawing, and the list of
 * system fonts.
 */
#include "DialogDriver.h"
#include "ICanvas.h"
#include "IFrameWindow.h"
#include "IPaintHandler.h"
#include "IPresSpaceHandle.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const IColor red(255, 0, 0);
const IColor blue(0, 0, 255);
const IColor white(255, 255, 255);
const IColor black(0, 0, 0);

// A canvas of 20 by 10 pixels, cleared to white.
class CanvasTest : public testing::Test {
protected:
    CanvasTest() : frame(1), canvas(2, &frame, &frame, IRectangle(IPoint(0, 0), ISize(20, 10)))
    {
        // The space is kept in a member, so both the tests and rows() draw on and read from the
        // same one.
        space = canvas.presSpace();
        space.fillRect(IRectangle(IPoint(0, 0), ISize(20, 10)), white);
    }

    // The pixels painted, one string per row from the top, "R" red, "B" blue,
    // "." white, "?" anything else.
    std::vector<std::string> rows(int first, int count) const
    {
        std::vector<std::string> picture;
        // y runs from first down to first - count + 1, so rows(4, 5) reads y = 4, 3, 2, 1, 0 and
        // the first string is the highest row.
        for (int y = first; y > first - count; --y) {
            std::string row;
            for (int x = 0; x < 20; ++x) {
                IColor c = space.pixel(IPoint(x, y));
                row += c == red ? 'R' : c == blue ? 'B' : c == white ? '.' : '?';
            }
            picture.push_back(row);
        }
        return picture;
    }

    IFrameWindow frame;
    ICanvas canvas;
    IPresSpaceHandle space;
};

}  // namespace

TEST_F(CanvasTest, ARectangleLeavesOutItsMaximumEdgesAndABoxKeepsBothCorners)
{
    // The maximum corner is left out: (1,1) to (4,3) fills x 1 to 3 and y 1 to 2, six pixels in
    // all.
    space.fillRect(IRectangle(IPoint(1, 1), IPoint(4, 3)), red);
    // drawBox keeps both corners, covering x 6 to 9 and y 1 to 3. The result shows it outlined in
    // the fourth argument's colour and filled with the third, which leaves two red pixels inside.
    space.drawBox(IPoint(6, 1), IPoint(9, 3), red, blue);
    EXPECT_EQ(rows(4, 5), (std::vector<std::string>{
                              "....................",
                              "......BBBB..........",
                              ".RRR..BRRB..........",
                              ".RRR..BBBB..........",
                              "....................",
                          }));
}

TEST_F(CanvasTest, LinesIncludeBothEndPoints)
{
    space.setColor(blue);
    // From (0,0) to (3,0) sets four pixels, x 0 to 3. The diagonal from (7,0) to (9,2) sets three.
    space.drawLine(IPoint(0, 0), IPoint(3, 0));
    space.drawLine(IPoint(5, 0), IPoint(5, 2));
    space.drawLine(IPoint(7, 0), IPoint(9, 2));
    EXPECT_EQ(rows(2, 3), (std::vector<std::string>{
                              ".....B...B..........",
                              ".....B..B...........",
                              "BBBB.B.B............",
                          }));
}

TEST_F(CanvasTest, CopyingARectangleScrollsItsPixelsAndExcludedAreasStayUntouched)
{
    space.fillRect(IRectangle(IPoint(0, 6), ISize(3, 2)), red);
    // The 3 by 2 block at y 6 to 7 is copied to origin (0,2), so it appears again at y 2 to 3
    // while the source stays red.
    space.copyRect(IRectangle(IPoint(0, 6), ISize(3, 2)), IPoint(0, 2));
    EXPECT_EQ(rows(7, 6), (std::vector<std::string>{
                              "RRR.................",
                              "RRR.................",
                              "....................",
                              "....................",
                              "RRR.................",
                              "RRR.................",
                          }));

    // Columns 10 and 11 are excluded, so the fill at y 0 leaves a gap there. After resetClip, the
    // fill at y 1 covers all six columns, 8 to 13.
    space.excludeClipRectangle(IRectangle(IPoint(10, 0), ISize(2, 10)));
    space.fillRect(IRectangle(IPoint(8, 0), ISize(6, 1)), blue);
    space.resetClip();
    space.fillRect(IRectangle(IPoint(8, 1), ISize(6, 1)), blue);
    EXPECT_EQ(rows(1, 2), (std::vector<std::string>{
                              "........BBBBBB......",
                              "........BB..BB......",
                          }));
}

TEST_F(CanvasTest, TextInCellsAdvancesByTheIncrementsOverAnOpaqueBackground)
{
    space.setColor(black).setBackColor(blue).setFont(IFont(IFont::systemVio).setPixelHeight(8));
    IFontMetrics metrics = space.fontMetrics();
    // The pixel checks below assume a font in fixed-width cells.
    ASSERT_TRUE(metrics.fixedPitch);
    // Each increment of 6 moves the next character one cell on, so with the first at x 2 the
    // second starts at x 8.
    const long increments[] = {6, 6};
    IRectangle opaque(IPoint(2, 0), ISize(16, 10));
    // Raising the baseline by maxDescender puts the bottom of the cell at y 0. The opaque
    // rectangle covers x 2 to 17 in the back colour, which is why x 16 is blue while x 0 and x 19
    // stay white.
    space.drawString(IPoint(2, metrics.maxDescender), "\xDB\xDB", 2, increments, &opaque);
    // Two full blocks (code page 437 byte 0xDB) in black, one a cell from the
    // other; the rest of the opaque rectangle is blue, and nothing outside it changes.
    EXPECT_EQ(space.pixel(IPoint(4, 4)), black);
    EXPECT_EQ(space.pixel(IPoint(10, 4)), black);
    EXPECT_EQ(space.pixel(IPoint(16, 4)), blue);
    EXPECT_EQ(space.pixel(IPoint(0, 4)), white);
    EXPECT_EQ(space.pixel(IPoint(19, 4)), white);
}

TEST_F(CanvasTest, ThePaintEventShowsTheBackingImageAndPaintHandlersDrawIntoIt)
{
    class Stripe : public IPaintHandler {
    protected:
        bool paintWindow(IPaintEvent& event) override
        {
            // The handler draws in the canvas's upward coordinates, so y 0 to 1 lands in the
            // bottom rows of the grab, rows 8 and 9.
            event.presSpaceHandle().fillRect(IRectangle(IPoint(0, 0), ISize(20, 2)), blue);
            return true;
        }
    };
    // This is drawn onto the backing image outside any paint event. Its y 8 to 9 become the grab's
    // top rows, 0 and 1.
    space.fillRect(IRectangle(IPoint(0, 8), ISize(20, 2)), red);
    Stripe stripe;
    stripe.handleEventsFor(&canvas);
    // grab() renders the widget through its paint event, so the image holds both the earlier
    // drawing and the handler's stripe.
    QImage shown = canvas.widget()->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(5, 0)), QColor(Qt::red)) << "drawn at any time, top rows";
    EXPECT_EQ(QColor(shown.pixel(5, 9)), QColor(Qt::blue)) << "drawn by the paint handler, bottom rows";
    EXPECT_EQ(QColor(shown.pixel(5, 5)), QColor(Qt::white));
}

TEST(PresSpace, TheSystemFontsAreFixedPitchAndSystemVioComesFirst)
{
    // With no face name, queryFonts lists every system font. Each must be fixed pitch, with equal
    // average and maximum widths and a baseline extent equal to ascender plus descender. A face
    // name filters the list, and an unknown face yields an empty list.
    std::vector<IFontMetrics> fonts = IPresSpaceHandle::queryFonts();
    ASSERT_FALSE(fonts.empty());
    EXPECT_EQ(fonts.front().faceName, IFont::systemVio);
    for (const IFontMetrics& font : fonts) {
        EXPECT_TRUE(font.fixedPitch) << font.faceName << " " << font.emHeight;
        EXPECT_EQ(font.averageCharWidth, font.maxCharIncrement);
        EXPECT_EQ(font.maxBaselineExtent, font.maxAscender + font.maxDescender);
    }
    std::vector<IFontMetrics> vio = IPresSpaceHandle::queryFonts(IFont::systemVio);
    EXPECT_FALSE(vio.empty());
    EXPECT_TRUE(IPresSpaceHandle::queryFonts("No Such Face").empty());
}
