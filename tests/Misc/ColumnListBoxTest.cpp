/*
 * Tests how CColumnListBox draws and measures items by grabbing the Qt list widget behind it as an
 * image and reading the pixels of one item. The fixture places a 600 by 200 box, black on white,
 * in a 640 by 240 frame. render runs pending events, grabs the viewport and crops it to one item.
 * inkColumns and inkRows reduce that item to the coordinates that differ from the background, and
 * anyIn checks ranges of them. itemSize asks the box for its measurement through WM_MEASUREITEM.
 */
#include "ColumnListBox.h"

#include "DialogDriver.h"
#include "IFont.h"
#include "IFrameWindow.h"
#include "WindowMessages.h"

#include <QImage>
#include <QListWidget>

#include <gtest/gtest.h>

#include <set>

namespace {

const IColor black = IColor::black;
const IColor white = IColor::white;

// A list box 600 by 200 pixels, black on white, rendered as the screen shows it.
class ColumnListBoxTest : public testing::Test {
protected:
    ColumnListBoxTest() : frame(1, IWindow::desktopWindow(), nullptr, IRectangle(IPoint(0, 0), ISize(640, 240)))
    {
        box = std::make_unique<CColumnListBox>(10, &frame, &frame, IRectangle(IPoint(0, 0), ISize(600, 200)));
        box->setForegroundColor(black);
        box->setBackgroundColor(white);
        frame.show();
    }

    QListWidget* list() const { return static_cast<QListWidget*>(box->widget()); }

    // Renders the list and keeps the pixels of one item.
    void render(int index)
    {
        // Pending events run first, so layout and any repaint requested after a style change are
        // done before the grab.
        DialogDriver::processEvents();
        QImage all = list()->viewport()->grab().toImage();
        // Cropping to the item's visual rectangle makes the x and y used by pixel relative to the
        // item's top left corner.
        item = all.copy(list()->visualItemRect(list()->item(index)));
    }

    IColor pixel(int x, int yFromTop) const
    {
        QRgb rgb = item.pixel(x, yFromTop);
        return IColor(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
                      static_cast<uint8_t>(qBlue(rgb)));
    }

    // The x of every pixel column of the item that holds ink (anything but the
    // background), and the same for rows.
    std::set<int> inkColumns(const IColor& background = white) const
    {
        std::set<int> columns;
        for (int x = 0; x < item.width(); ++x) {
            for (int y = 0; y < item.height(); ++y) {
                // inkColumns takes the background as a parameter so a selected item can be checked
                // against the highlight colour; inkRows always compares with white.
                if (!(pixel(x, y) == background))
                    columns.insert(x);
            }
        }
        return columns;
    }
    std::set<int> inkRows() const
    {
        std::set<int> rows;
        for (int y = 0; y < item.height(); ++y) {
            for (int x = 0; x < item.width(); ++x) {
                if (!(pixel(x, y) == white))
                    rows.insert(y);
            }
        }
        return rows;
    }

    static bool anyIn(const std::set<int>& values, int first, int last)
    {
        // lower_bound gives the smallest value not below first, and it counts only if it is no
        // more than last; for {3, 72} with 60 to 69 it finds 72, so the answer is false.
        auto found = values.lower_bound(first);
        return found != values.end() && *found <= last;
    }

    long lineHeight() const
    {
        IFontMetrics metrics = box->font().metrics();
        return metrics.maxBaselineExtent + metrics.externalLeading;
    }

    // The answer of the list box to the item size request.
    ISize itemSize() const
    {
        // The answer carries the height in number1 and the width in number2, hence the swap into
        // ISize(width, height).
        IEventData size = box->sendEvent(WM_MEASUREITEM, IEventParameter1(0ul),
                                         IEventParameter2(box->handle().asUnsigned()));
        return ISize(size.number2(), size.number1());
    }

    // frame is declared before box, so it is built first and destroyed last, outliving the child
    // box.
    IFrameWindow frame;
    std::unique_ptr<CColumnListBox> box;
    QImage item;
};

}  // namespace

TEST_F(ColumnListBoxTest, EachColumnTextStaysInItsColumn)
{
    // Columns cover 0 to 70 and 74 to 474; twenty W characters overflow 70 pixels, so ink must
    // reach 60 to 69 yet stop at the column end.
    box->addColumn(0, 70, DT_LEFT);
    box->addColumn(74, 400, DT_LEFT);
    box->addAsLast("WWWWWWWWWWWWWWWWWWWW\tVESK2.ZIP");
    render(0);
    std::set<int> ink = inkColumns();
    EXPECT_TRUE(anyIn(ink, 0, 5)) << "the first column from its left edge";
    EXPECT_TRUE(anyIn(ink, 60, 69)) << "a long first text fills its column";
    EXPECT_FALSE(anyIn(ink, 70, 73)) << "and is cut at its end";
    EXPECT_TRUE(anyIn(ink, 74, 80)) << "the second column from its offset";
    EXPECT_FALSE(anyIn(ink, 200, 600));
}

TEST_F(ColumnListBoxTest, GridLinesAtTheSeparatorsAndUnderTheItem)
{
    box->addColumn(0, 70, DT_LEFT);
    box->addColumn(74, 400, DT_LEFT);
    box->addAsLast("");
    box->addAsLast("");

    render(0);
    EXPECT_TRUE(inkColumns().empty()) << "no lines by default";

    box->setGridStyle(CColumnListBox::vertLines);
    // The test requests a repaint itself after changing the grid style before grabbing again.
    list()->viewport()->update();
    render(0);
    // The lines sit in the middle of the gaps: 72 halfway between 70 and 74, and 476 at 2 past the
    // last column's end of 74 + 400 = 474.
    EXPECT_EQ(inkColumns(), (std::set<int>{72, 476}));
    for (int y = 0; y < item.height(); ++y) {
        EXPECT_EQ(pixel(72, y), black) << "y " << y;
        EXPECT_EQ(pixel(476, y), black) << "y " << y;
    }

    box->setGridStyle(CColumnListBox::horzLines);
    list()->viewport()->update();
    render(1);
    // The second item is used, and only its bottom row may hold ink, across the full width.
    EXPECT_EQ(inkRows(), (std::set<int>{item.height() - 1}));
    EXPECT_EQ(pixel(0, item.height() - 1), black);
    EXPECT_EQ(pixel(item.width() - 1, item.height() - 1), black);
}

TEST_F(ColumnListBoxTest, PiecesBeyondTheLastColumnAreNotDrawn)
{
    box->addColumn(0, 70, DT_LEFT);
    box->addColumn(74, 400, DT_LEFT);
    box->addAsLast("12.03.96\tVESK2.ZIP\tMORE\tAND MORE");
    box->addAsLast("12.03.96\tVESK2.ZIP");
    render(0);
    QImage withMore = item;
    render(1);
    // Item 0 carries pieces past the second column; it must render pixel for pixel like item 1,
    // which has none.
    EXPECT_EQ(withMore, item);
}

TEST_F(ColumnListBoxTest, WithoutColumnsTheWholeTextIsDrawnAtTheTopLeft)
{
    box->setNumberOfLines(2);
    box->addAsLast("VESK2.ZIP  Vesk/2 1.0");
    render(0);
    std::set<int> ink = inkColumns();
    ASSERT_FALSE(ink.empty());
    EXPECT_LE(*ink.begin(), 3);
    // With no columns the whole text, with no tab in it, starts within 3 pixels of the left and
    // stays on the first of the two lines.
    EXPECT_LT(*inkRows().rbegin(), lineHeight()) << "all of it on the first line";
}

TEST_F(ColumnListBoxTest, WordBreakDrawsLineByLine)
{
    box->setNumberOfLines(3);
    box->addColumn(0, 90, DT_LEFT | DT_WORDBREAK);
    box->addColumn(100, 90, DT_LEFT | DT_WORDBREAK | DT_VCENTER);
    box->addAsLast("alpha beta gamma delta epsilon zeta\tx");
    render(0);
    std::set<int> rows = inkRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(*rows.begin(), lineHeight()) << "the first line at the top";
    // The first column wraps its words, so ink reaches the third line, at 2 * lineHeight or below.
    EXPECT_GE(*rows.rbegin(), 2 * lineHeight()) << "the words that do not fit go to the lines below";

    // The centred column is drawn once, in the middle.
    item = item.copy(100, 0, 90, item.height());
    rows = inkRows();
    ASSERT_FALSE(rows.empty());
    // The single x in the centred column must lie between half a line and two and a half lines;
    // with a line of 16 pixels, that means rows 8 to 39.
    EXPECT_GE(*rows.begin(), lineHeight() / 2);
    EXPECT_LT(*rows.rbegin(), 3 * lineHeight() - lineHeight() / 2);
}

TEST_F(ColumnListBoxTest, ItemSizeFollowsLinesColumnsAndGrid)
{
    box->addAsLast("x");
    EXPECT_EQ(itemSize(), ISize(0, lineHeight()));
    box->setNumberOfLines(2);
    EXPECT_EQ(itemSize(), ISize(0, 2 * lineHeight()));

    box->addColumn(0, 70, DT_LEFT);
    box->addColumn(74, 400, DT_LEFT);
    // The width becomes the last column's end, 474, and adding vertical lines widens it by 2 to
    // 476, where that line is drawn.
    EXPECT_EQ(itemSize(), ISize(474, 2 * lineHeight()));
    box->setGridStyle(CColumnListBox::vertLines | CColumnListBox::horzLines);
    EXPECT_EQ(itemSize(), ISize(476, 2 * lineHeight()));

    box->addAsLast("y");
    render(1);
    // The final render checks that the list really gives its items the measured height.
    EXPECT_EQ(item.height(), 2 * lineHeight()) << "the list lays its items out so";
}

TEST_F(ColumnListBoxTest, SelectedItemsInTheHighlightColours)
{
    box->addColumn(0, 70, DT_LEFT);
    box->addAsLast("a\tb");
    box->addAsLast("c\td");
    box->select(1);
    render(1);
    // The selected item is filled with the highlight background near its right edge, its text
    // shows as ink against that colour, and the unselected item stays white.
    EXPECT_EQ(pixel(item.width() - 2, 1), box->hiliteBackgroundColor());
    EXPECT_TRUE(anyIn(inkColumns(box->hiliteBackgroundColor()), 0, 10));
    render(0);
    EXPECT_EQ(pixel(item.width() - 2, 1), white);
}

TEST_F(ColumnListBoxTest, WrapsAListBoxByItsHandle)
{
    IListBox plain(11, &frame, &frame, IRectangle(IPoint(0, 0), ISize(300, 100)));
    CColumnListBox wrapped(plain.handle());
    wrapped.setForegroundColor(black);
    wrapped.setBackgroundColor(white);
    wrapped.setGridStyle(CColumnListBox::vertLines);
    wrapped.addColumn(0, 70, DT_LEFT);
    plain.addAsLast("");
    DialogDriver::processEvents();
    auto* widget = static_cast<QListWidget*>(plain.widget());
    // The fixture's render works on box, so the grab of the wrapped widget is done here directly.
    item = widget->viewport()->grab().toImage().copy(widget->visualItemRect(widget->item(0)));
    // For one column from 0 to 70, the wrapped box is expected to draw its single vertical line at
    // x 80.
    EXPECT_EQ(inkColumns(), (std::set<int>{80}));
}
