/*
 * Draws into a CTextWindow shown in a frame and reads its pixels back to check font metrics, cell
 * counts, runs written in attribute colours, code page glyphs and the scrolling of cell blocks.
 * The fixture turns each cell into one letter of colorNames, or "*" for mixed pixels, and a row
 * into a string of 21 such letters including the partly visible column. Rows count down from the
 * top while pixel y counts up from the bottom, so a row's top lies at the height minus row times
 * cell height.
 */
#include "TextWindow.h"

#include "DialogDriver.h"
#include "IFont.h"
#include "IFrameWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Colours of attribute indexes, as the pictures below name them.
const std::map<char, IColor> colorNames = {
    {'k', IColor::black},    {'b', IColor::darkBlue}, {'g', IColor::darkGreen}, {'c', IColor::darkCyan},
    {'r', IColor::darkRed},  {'p', IColor::darkPink}, {'n', IColor::brown},     {'w', IColor::paleGray},
    {'W', IColor::white},    {'Y', IColor::yellow},
};

// A text window of 20 full columns and 12 full rows with a partly visible
// column and row, in a shown frame, cleared to black.
class TextWindowTest : public testing::Test {
protected:
    static constexpr int columns = 20;
    static constexpr int rows = 12;

    TextWindowTest() : frame(1)
    {
        frame.show();
        window = new CTextWindow(10, &frame, &frame);
        window->setFont(IFont(IFont::systemVio).setPixelHeight(14));
        cell = ISize(window->CellWidth(), window->CellHeight());
        // The extra 3 and 5 pixels leave a partly visible column and row, which the tests expect
        // as the last character of a row picture and as row 12.
        window->moveSizeTo(IRectangle(IPoint(0, 0), ISize(columns * cell.width() + 3, rows * cell.height() + 5)));
        DialogDriver::processEvents();
        window->SetTextAttr(0x00);
        // Attribute 0 clears every cell, the partial ones included, to the black 'k' that the
        // pictures start from.
        window->ClearTextRect(0, 0, columns, rows);
    }

    long width() const { return window->size().width(); }
    long height() const { return window->size().height(); }

    IColor pixel(long x, long y) const { return window->PresSpace().pixel(IPoint(x, y)); }

    // The pixels of a cell: its colour name when they all have one colour of
    // colorNames, "*" when they differ. The partly visible column and row count
    // with the pixels inside the window.
    char cellPicture(int row, int column) const
    {
        long left = column * cell.width();
        long right = std::min((column + 1) * cell.width(), width());
        long top = height() - row * cell.height();
        // The partly visible row at the bottom stops at y 0: with a height of 12 cells plus 5
        // pixels, row 12 spans y 0 to 5.
        long bottom = std::max(top - cell.height(), 0L);
        // The first pixel, at the cell's top left, sets the colour every other pixel must match.
        IColor first = pixel(left, top - 1);
        for (long y = bottom; y < top; ++y) {
            for (long x = left; x < right; ++x) {
                if (!(pixel(x, y) == first))
                    return '*';
            }
        }
        for (const auto& [name, color] : colorNames) {
            if (color == first)
                return name;
        }
        return '?';
    }

    std::string rowPicture(int row) const
    {
        std::string picture;
        for (int column = 0; column <= columns; ++column)
            picture += cellPicture(row, column);
        return picture;
    }

    // Fills each row with the background of its own attribute, for scrolling.
    void paintRowsInColours()
    {
        for (int row = 0; row <= rows; ++row) {
            // Background nibbles 1 to 7 cycle, so neighbouring rows always differ: row 0 is dark
            // blue, row 6 pale gray, row 7 dark blue again.
            window->SetTextAttr(static_cast<unsigned char>((row % 7 + 1) << 4));
            window->ClearTextRect(0, static_cast<short>(row), columns, static_cast<short>(row));
        }
    }

    IFrameWindow frame;
    CTextWindow* window;  // deleted with its window
    ISize cell;
};

}  // namespace

TEST_F(TextWindowTest, CellsAndCountsFollowTheFontAndTheWindowSize)
{
    IFontMetrics fixed = IFont(IFont::systemVio).setPixelHeight(14).metrics();
    ASSERT_TRUE(fixed.fixedPitch);
    EXPECT_EQ(window->CellWidth(), fixed.averageCharWidth);
    EXPECT_EQ(window->CellHeight(), fixed.maxBaselineExtent);
    EXPECT_EQ(window->Descender(), fixed.maxDescender);
    EXPECT_EQ(window->FullColumns(), columns);
    EXPECT_EQ(window->VisibleColumns(), columns + 1);
    EXPECT_EQ(window->FullRows(), rows);
    EXPECT_EQ(window->VisibleRows(), rows + 1);

    // A size of exactly 10 by 4 cells leaves no partial column or row, so full and visible counts
    // agree.
    window->sizeTo(ISize(10 * cell.width(), 4 * cell.height()));
    DialogDriver::processEvents();
    EXPECT_EQ(window->FullColumns(), 10) << "a size change recounts";
    EXPECT_EQ(window->VisibleColumns(), 10);
    EXPECT_EQ(window->FullRows(), 4);
    EXPECT_EQ(window->VisibleRows(), 4);

    window->OnSize(0, 300);
    window->OnSize(300, 0);
    EXPECT_EQ(window->FullColumns(), 10) << "a size with a zero side changes nothing";

    IFontMetrics proportional = IFont(IFont::helv, 10).metrics();
    ASSERT_FALSE(proportional.fixedPitch);
    window->setFont(IFont(IFont::helv, 10));
    // A proportional font widens its cells by half, as CellWidthOf does, and the column count is
    // recomputed from the unchanged width of 10 old cells.
    EXPECT_EQ(window->CellWidth(), proportional.averageCharWidth * 3 / 2);
    EXPECT_EQ(window->CellHeight(), proportional.maxBaselineExtent);
    EXPECT_EQ(window->FullColumns(), 10 * cell.width() / window->CellWidth());
}

TEST_F(TextWindowTest, StartsWhiteOnDarkBlue)
{
    CTextWindow* fresh = new CTextWindow(11, &frame, &frame);
    EXPECT_EQ(fresh->BackColor(), IColor(IColor::darkBlue));
    EXPECT_EQ(fresh->ForeColor(), IColor(IColor::white));
}

TEST_F(TextWindowTest, ARunFillsExactlyItsCellsInTheAttributeColours)
{
    window->SetTextAttr(0x4E);  // yellow on dark red
    // Ten cells from column 5 cover columns 5 to 14, so the picture holds five 'k', ten 'r' and
    // six 'k'.
    window->WriteLine(2, 5, "          ", 10, 1, 0);
    EXPECT_EQ(rowPicture(1), "kkkkkkkkkkkkkkkkkkkkk");
    EXPECT_EQ(rowPicture(2), "kkkkkrrrrrrrrrrkkkkkk");
    EXPECT_EQ(rowPicture(3), "kkkkkkkkkkkkkkkkkkkkk");

    window->SetTextAttr(0x9F);  // bit 7 is no part of the background
    // The two cells land at columns 0 and 1 of row 12, the partly visible row.
    window->WriteRow(12, "  ", 2, 1, 0);
    EXPECT_EQ(rowPicture(12), "bbkkkkkkkkkkkkkkkkkkk") << "the partly visible row at the bottom";
}

TEST_F(TextWindowTest, ToTheRightEdgeAndEmptyRuns)
{
    window->SetTextAttr(0x20);
    // With the last argument 1 the row is cleared in the attribute colour to the right edge, so
    // columns 3 to 20 turn green.
    window->WriteLine(0, 3, "  ", 2, 1, 1);
    EXPECT_EQ(rowPicture(0), "kkkgggggggggggggggggg") << "the rest of the row, the partly visible column included";
    EXPECT_EQ(pixel(width() - 1, height() - 1), IColor(IColor::darkGreen));

    window->SetTextAttr(0x30);
    window->WriteLine(1, 4, "", 0, 1, 1);
    EXPECT_EQ(rowPicture(1), "kkkkccccccccccccccccc") << "length 0 clears from the column to the edge";

    window->SetTextAttr(0x50);
    window->WriteLine(2, 4, "", 0, 1, 0);
    EXPECT_EQ(rowPicture(2), "kkkkkkkkkkkkkkkkkkkkk") << "length 0 alone draws nothing";

    window->WriteLine(3, columns + 5, "  ", 2, 1, 1);
    EXPECT_EQ(rowPicture(3), "kkkkkkkkkkkkkkkkkkkkk") << "a run that starts beyond the right edge";
}

TEST_F(TextWindowTest, CharactersAreCodePageBytesOnePerCell)
{
    // Full block, blank, horizontal box line, two blanks, a-umlaut. Glyphs are
    // smoothed and may reach a pixel into the next cell, so ink is any colour
    // but the background.
    const char text[] = {'\xDB', ' ', '\xC4', ' ', ' ', '\x84'};
    window->SetTextAttr(0x1E);  // yellow on dark blue
    // The six bytes land in columns 2 to 7: the block in 2, the box line in 4, blanks in 3, 5 and
    // 6, the umlaut in 7.
    window->WriteLine(4, 2, text, 6, 1, 0);

    auto cellPixel = [&](int column, long dx, long dy) {
        // dx and dy count from the bottom left of row 4, whose bottom lies five cell heights below
        // the top.
        return pixel(column * cell.width() + dx, height() - 5 * cell.height() + dy);
    };
    const IColor background = IColor::darkBlue;
    EXPECT_EQ(cellPixel(2, cell.width() / 2, cell.height() / 2), IColor(IColor::yellow)) << "the full block";
    EXPECT_EQ(cellPicture(4, 6), 'b') << "a blank";
    EXPECT_EQ(cellPicture(4, 7), '*') << "the umlaut";

    // The box line runs through its cell from edge to edge: code page 437,
    // not Latin-1, where the byte is a letter.
    long lineY = -1;
    // Scanning upward at the cell's middle finds the first row of pixels that the line colours.
    for (long dy = 0; dy < cell.height() && lineY < 0; ++dy) {
        if (!(cellPixel(4, cell.width() / 2, dy) == background))
            lineY = dy;
    }
    ASSERT_GE(lineY, 0) << "no line drawn";
    EXPECT_FALSE(cellPixel(4, 0, lineY) == background);
    EXPECT_FALSE(cellPixel(4, cell.width() - 1, lineY) == background);
}

TEST_F(TextWindowTest, WithoutSetColoursTheColoursLastUsedApply)
{
    window->SetTextAttr(0x60);
    window->WriteLine(0, 0, "  ", 2, 1, 0);
    window->SetTextAttr(0x50);
    // The fifth argument 0 keeps the brown of the previous run, so 0x50 never reaches the screen.
    window->WriteLine(0, 2, "  ", 2, 0, 0);
    EXPECT_EQ(rowPicture(0), "nnnnkkkkkkkkkkkkkkkkk");
}

TEST_F(TextWindowTest, ARunLongerThanTheScreenDrawsWhatFits)
{
    const std::string text(4000, ' ');
    window->SetTextAttr(0x40);
    // Only the 21 visible cells are drawn, so a run of 4000 leaves every cell of row 5 dark red.
    window->WriteLine(5, 0, text.data(), static_cast<int>(text.size()), 1, 0);
    EXPECT_EQ(rowPicture(5), "rrrrrrrrrrrrrrrrrrrrr");
}

TEST_F(TextWindowTest, ScrollDownMovesRowsAndFillsTheVacatedOnes)
{
    paintRowsInColours();
    const std::vector<std::string> before = [&] {
        std::vector<std::string> picture;
        for (int row = 0; row <= rows; ++row)
            picture.push_back(rowPicture(row));
        return picture;
    }();

    // Rows 2 to 10 move down by 3: rows 5 to 10 take old rows 2 to 7, and rows 2 to 4 are filled
    // with 0x70, pale gray.
    window->ScrollDown(0, 2, columns, 10, 3, 0x70);
    EXPECT_EQ(rowPicture(1), before[1]);
    for (int row = 2; row <= 4; ++row)
        EXPECT_EQ(rowPicture(row), std::string(columns + 1, 'w')) << "vacated row " << row;
    for (int row = 5; row <= 10; ++row)
        EXPECT_EQ(rowPicture(row), before[row - 3]) << "row " << row;
    EXPECT_EQ(rowPicture(11), before[11]);
}

TEST_F(TextWindowTest, ScrollUpWithANegativeAttributeLeavesTheVacatedRows)
{
    paintRowsInColours();
    std::vector<std::string> before;
    for (int row = 0; row <= rows; ++row)
        before.push_back(rowPicture(row));

    // Columns 2 to 5 of rows 1 to 6 move up by 2, so rows 1 to 4 take those columns from rows 3 to
    // 6; attribute -1 leaves rows 5 and 6 as they were.
    window->ScrollUp(2, 1, 5, 6, 2, -1);
    for (int row = 1; row <= 4; ++row) {
        std::string expected = before[row];
        expected.replace(2, 4, before[row + 2].substr(2, 4));
        EXPECT_EQ(rowPicture(row), expected) << "row " << row << ": only columns 2 to 5 move";
    }
    EXPECT_EQ(rowPicture(5), before[5]);
    EXPECT_EQ(rowPicture(6), before[6]);
    EXPECT_EQ(rowPicture(7), before[7]);
}

TEST_F(TextWindowTest, ScrollingByTheWholeBlockOnlyFills)
{
    paintRowsInColours();
    const std::string row0 = rowPicture(0);
    const std::string row4 = rowPicture(4);
    // A shift of 5 exceeds the three rows 1 to 3, so all of them are filled green; the following
    // shift of 0 must leave them green without any 0x50 fill.
    window->ScrollUp(0, 1, columns, 3, 5, 0x20);
    window->ScrollDown(0, 1, columns, 3, 0, 0x50);
    EXPECT_EQ(rowPicture(0), row0);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(rowPicture(row), std::string(columns + 1, 'g')) << "row " << row;
    EXPECT_EQ(rowPicture(4), row4);
}
