/*
 * Renders a CFuelBarControl into an image with a widget grab and checks its pixels: how wide and
 * which colour the bar is for each percent, the frame edges, the centred text, that a negative
 * value is ignored, and that a derived bar's own text is drawn. The fixture owns a frame and a 200
 * by 20 bar at the frame's origin. pixel and textSpan read only the image kept by the last render,
 * so each test renders after every change it wants to see.
 */
#include "FuelBarControl.h"

#include "DialogDriver.h"
#include "IFrameWindow.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The cases below depend on these sizes: a full bar ends at x 198, which is barWidth - 2, and the
// text is expected centred on x 100.
constexpr long barWidth = 200;
constexpr long barHeight = 20;

// A fuel bar of 200 by 20 pixels, rendered as the screen shows it.
class FuelBarTest : public testing::Test {
protected:
    // The bar takes the frame's address, which is valid here because frame is declared, and so
    // constructed, before bar.
    FuelBarTest() : frame(1), bar(IResourceId(10), &frame, &frame, IRectangle(IPoint(0, 0), ISize(barWidth, barHeight)))
    {
        frame.show();
    }

    // Grabs the bar widget only, not the frame, so image coordinates start at the bar's own
    // corner.
    void render() { image = bar.widget()->grab().toImage(); }

    // A pixel in the control's coordinates (origin at the lower left).
    IColor pixel(long x, long y) const
    {
        // Flips y: control row 0 is image row 19, so pixel(10, 1) reads image row 18.
        QRgb rgb = image.pixel(static_cast<int>(x), static_cast<int>(barHeight - 1 - y));
        // Only the colour channels are compared; alpha is dropped.
        return IColor(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
                      static_cast<uint8_t>(qBlue(rgb)));
    }

    // The first and last x of pixels in the text colour, or -1 and -1.
    std::pair<long, long> textSpan() const
    {
        long first = -1;
        long last = -1;
        // Skips the one-pixel frame on every side (x 1 to 198, y 1 to 18), so the dark grey and
        // white edges never count; only black pixels are taken as text.
        for (long x = 1; x < barWidth - 1; ++x) {
            for (long y = 1; y < barHeight - 1; ++y) {
                if (pixel(x, y) == IColor(IColor::black)) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
            }
        }
        return {first, last};
    }

    IFrameWindow frame;
    CFuelBarControl bar;
    QImage image;
};

// A bar that counts lines instead of showing a percentage.
class LineCountBar : public CFuelBarControl {
public:
    using CFuelBarControl::CFuelBarControl;
    // Gives the derived bar a text far longer than "10%", so its span shows whether drawing uses
    // the overridden PercentText.
    IString PercentText() const override { return "12345 Zeilen"; }
};

}  // namespace

// Each case gives the last x still painted in the bar colour, or -1 for no bar; 150% draws a
// full-width bar in red instead of green.
TEST_F(FuelBarTest, TheBarGrowsWithTheValue)
{
    const IColor face = IColor::paleGray;
    const IColor green = IColor::green;
    const IColor red = IColor::red;
    struct Case {
        int percent;
        long lastBarX;  // -1: no bar
        IColor color;
    } cases[] = {
        {0, -1, face},
        {1, -1, face},      // 2 pixels wide: narrower than the frame leaves room for
        {2, 2, green},      // 4.5 rounds down to 4
        {25, 48, green},    // 50.5 rounds down to 50
        {50, 98, green},
        {100, 198, green},  // up to W - 2
        {150, 198, red},    // overflow: full width in red
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "%");
        bar.SetPercent(c.percent);
        render();
        // Rows 2 to H - 2 of the bar, left of the centred text.
        for (long y : {2L, 10L, barHeight - 2}) {
            EXPECT_EQ(pixel(0, y), IColor(IColor::darkGray)) << "left edge stays the frame, y " << y;
            if (c.lastBarX < 0) {
                EXPECT_EQ(pixel(1, y), face) << "no bar, y " << y;
                continue;
            }
            EXPECT_EQ(pixel(1, y), c.color) << "y " << y;
            // The pixel right of a wide bar may lie under the centred text, so wide bars are
            // checked at their end and 70 pixels left of it instead.
            if (c.lastBarX < 80) {
                EXPECT_EQ(pixel(c.lastBarX, y), c.color) << "y " << y;
                EXPECT_EQ(pixel(c.lastBarX + 1, y), face) << "y " << y;
            } else {
                EXPECT_EQ(pixel(c.lastBarX, y), c.color) << "y " << y;
                EXPECT_EQ(pixel(c.lastBarX - 70, y), c.color) << "y " << y;
            }
        }
        // Row 1 is never filled; the top and left edges are dark grey and the right and bottom
        // edges white at every percent.
        EXPECT_EQ(pixel(10, 1), face) << "row 1 under the bar";
        EXPECT_EQ(pixel(10, barHeight - 1), IColor(IColor::darkGray)) << "top edge";
        EXPECT_EQ(pixel(barWidth - 1, 10), IColor(IColor::white)) << "right edge";
        EXPECT_EQ(pixel(10, 0), IColor(IColor::white)) << "bottom edge";
    }
}

// Before any SetPercent the text is "0%"; 150 is shown as is, not capped at 100.
TEST_F(FuelBarTest, ShowsThePercentageCentred)
{
    EXPECT_EQ(bar.PercentText(), "0%");
    bar.SetPercent(150);
    EXPECT_EQ(bar.PercentText(), "150%");
    render();
    auto [first, last] = textSpan();
    ASSERT_GE(first, 0) << "no text drawn";
    EXPECT_NEAR((first + last) / 2.0, barWidth / 2.0, 2.0);
}

TEST_F(FuelBarTest, ANegativeValueChangesNothing)
{
    bar.SetPercent(40);
    render();
    // A copy of the whole image, so the second render must match it pixel for pixel.
    const QImage before = image;
    bar.SetPercent(-5);
    EXPECT_EQ(bar.Percent(), 40);
    render();
    EXPECT_EQ(image, before);
}

// Measures the "10%" span first, then a second bar with the longer line-count text.
TEST_F(FuelBarTest, DerivedBarsDrawTheirOwnText)
{
    bar.SetPercent(10);
    render();
    auto [percentFirst, percentLast] = textSpan();

    // Placed 30 pixels higher in the same frame with its own resource id.
    LineCountBar lines(IResourceId(11), &frame, &frame, IRectangle(IPoint(0, 30), ISize(barWidth, barHeight)));
    lines.SetPercent(10);
    // Grabs the derived bar directly, since render only grabs the fixture's bar.
    image = lines.widget()->grab().toImage();
    auto [first, last] = textSpan();
    EXPECT_GT(last - first, 2 * (percentLast - percentFirst)) << "the longer text of the derived bar";
    EXPECT_NEAR((first + last) / 2.0, barWidth / 2.0, 2.0);
    // The derived bar still reports the size of the rectangle it was created with as its minimum.
    EXPECT_EQ(lines.minimumSize(), ISize(barWidth, barHeight));
}
