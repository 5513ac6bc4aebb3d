/*
 * Checks the CBrowser list view through BrowserFixture at 10 rows by 40 columns: what it paints in
 * each colour role, compared pixel by pixel with the probe, and the status and fuel bar messages
 * it sends its frame. It also checks how the cursor bar, top line and first column respond to
 * keys, jumps, scroll bar commands, clicks, resizing and font changes. Most tests use numbered
 * lines, so a line's text tells its number. The tests that build their own frame do so to control
 * when events are delivered or to start from a list that does not exist.
 */
#include "BrowserFixture.h"

#include "BrowserWindow.h"
#include "DialogDriver.h"
#include "FrameClientArea.h"
#include "ListFixtures.h"
#include "TempDir.h"

#include "IFont.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// The size every fixture here is built with; the row and page figures in the tests below assume 10
// rows.
constexpr int rows = 10;
constexpr int columns = 40;

// Text of a numbered line as the bar shows it.
std::string LineText(long line)
{
    return "Line " + std::to_string(line);
}

// The list of the painting tests; line 0 holds the cursor bar.
const std::string paintedList = "Area listing\n"
                                "FILE1.ZIP  12345 A file\n"
                                "    IND.ZIP  1 indented\n"
                                "     FIVE.ZIP  5 blanks\n"
                                "\xC9\xCD\xCD Box header\n"
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN rest\n"
                                "ONLYNAME\n"
                                "MARKED.ZIP 100 requested\n"
                                "ctl\x01x y\n"
                                "\n";

}  // namespace

TEST(BrowserView, ShowsNothingUntilTheIndexerReportsThenTheFirstPage)
{
    BrowserFixture browser(NumberedLines(5000), rows, columns);
    const CBrowserColors colors = browser.alias.BrowserColors();
    EXPECT_EQ(browser.view->CursorLine(), 0);
    EXPECT_TRUE(browser.showsAt(0, 0, "Line 0 ", colors.CursorColor()));
    EXPECT_TRUE(browser.showsAt(9, 0, "Line", colors.FileNameColor()));
    EXPECT_TRUE(browser.showsAt(9, 4, " 9   ", colors.TextColor()));
    EXPECT_EQ(browser.frameMessages.lastStatus(CBrowserWindow::lineField), 1);
    EXPECT_EQ(browser.frameMessages.lastStatus(CBrowserWindow::percentField), 100);
    EXPECT_EQ(browser.frameMessages.lastStatus(CBrowserWindow::fileSizeField),
              static_cast<long>(NumberedLines(5000).size()));

    // A second view on the same list, before any message reached it.
    CBrowser* early = new CBrowser((browser.dir / "FILES.TXT").c_str(), &browser.alias, 52, &browser.frame,
                                   &browser.frame, nullptr);
    // -1 means no first page has reached this view yet, and painting it then only clears it to
    // white.
    EXPECT_EQ(early->CursorLine(), -1);
    early->OnPaint();
    EXPECT_EQ(early->PresSpace().pixel(IPoint(1, 1)), IColor(IColor::white));
    early->destroy();
}

TEST(BrowserView, AListThatCannotBeOpenedLeavesTheViewEmpty)
{
    TempDir dir;
    CAlias alias;
    alias.SetBrowserColors(DistinctColors());
    IFrameWindow frame(1);
    FrameMessages messages(frame);
    CBrowser* view = new CBrowser((dir / "MISSING.TXT").c_str(), &alias, 51, &frame, &frame, nullptr);
    frame.setClient(view);
    frame.show();
    view->gotoLine(5, -1, 0);  // dropped: no indexer will ever report
    view->cursorDown();
    view->pageDown();
    DialogDriver::processEvents();
    EXPECT_EQ(view->CursorLine(), -1);
    view->OnPaint();
    EXPECT_EQ(view->PresSpace().pixel(IPoint(1, 1)), IColor(IColor::white));
    EXPECT_EQ(messages.lastStatus(CBrowserWindow::percentField), -1);
    view->CleanUp();
    frame.destroy();
    DialogDriver::processEvents();
}

TEST(BrowserView, ReportsTheAliasLimitsToTheFuelBars)
{
    BrowserFixture browser(NumberedLines(3), rows, columns);
    std::vector<FrameMessages::Message> limits;
    for (const auto& message : browser.frameMessages.messages) {
        if (message.id == CBrowserWindow::fuelBarId)
            limits.push_back(message);
    }
    // Exactly one message per bar, size first, carrying the limits BrowserFixture put into the
    // alias.
    ASSERT_EQ(limits.size(), 2u);
    EXPECT_EQ(limits[0].parameter1, CBrowserWindow::sizeBar);
    EXPECT_EQ(limits[0].parameter2, 1000000u);
    EXPECT_EQ(limits[1].parameter1, CBrowserWindow::countBar);
    EXPECT_EQ(limits[1].parameter2, 20u);
}

TEST(BrowserView, PaintsEachPartOfALineInTheColoursOfItsRole)
{
    BrowserFixture browser(paintedList, rows, columns);
    CRequestItem marked;
    marked.SetFileName("MARKED.ZIP");
    // The mark is added to the map directly, so displayPage repaints the page to show it.
    browser.view->RequestMap().add(marked);
    browser.view->displayPage();
    const CBrowserColors c = browser.alias.BrowserColors();

    struct Piece {
        int row;
        int column;
        std::string text;
        CBrowserColors::Pair role;
        const char* why;
    };
    const std::vector<Piece> pieces = {
        {0, 0, "Area listing    ", c.CursorColor(), "the cursor bar reaches the right edge"},
        {1, 0, "FILE1.ZIP", c.FileNameColor(), "a file name"},
        {1, 9, "  12345 A file   ", c.TextColor(), "the rest of a file line from its blank on"},
        {2, 0, "    IND.ZIP", c.FileNameColor(), "four blanks before a name are part of it"},
        {2, 11, "  1 indented", c.TextColor(), ""},
        {3, 0, "     FIVE.ZIP  5 blanks", c.TextColor(), "five blanks: no file line"},
        {4, 0, "\xC9\xCD\xCD Box header", c.AreaHdrColor(), "box characters are not printable: an area header"},
        {5, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN", c.AreaHdrColor(), "a first word reaching column 40"},
        {6, 0, "ONLYNAME   ", c.TextColor(), "a name with nothing after it"},
        {7, 0, "MARKED.ZIP", c.SelectedColor(), "a name in the request map"},
        {7, 10, " 100 requested", c.TextColor(), ""},
        {8, 0, "ctl\x01x y", c.AreaHdrColor(), "a control byte shows as its glyph and makes an area header"},
        {9, 0, "          ", c.TextColor(), "an empty line"},
    };
    for (const Piece& piece : pieces)
        EXPECT_TRUE(browser.showsAt(piece.row, piece.column, piece.text, piece.role)) << piece.why;
}

TEST(BrowserView, RowsAfterTheEndOfTheListAreClearedInTheTextRole)
{
    BrowserFixture browser("one\ntwo\n", rows, columns);
    const CBrowserColors c = browser.alias.BrowserColors();
    EXPECT_TRUE(browser.showsAt(1, 0, "two ", c.TextColor()));
    // Rows 2 to 9 lie past the two lines and must be blank over all 40 columns.
    for (int row = 2; row < rows; ++row)
        EXPECT_TRUE(browser.showsAt(row, 0, std::string(columns, ' '), c.TextColor())) << row;
}

TEST(BrowserView, ColumnsScrolledOffTheLeftTakeTheNamePartWithThem)
{
    BrowserFixture browser(paintedList, rows, columns);
    const CBrowserColors c = browser.alias.BrowserColors();
    browser.view->scrollLeftOrRight(5);
    EXPECT_EQ(browser.view->FirstColumn(), 5);
    EXPECT_TRUE(browser.showsAt(1, 0, ".ZIP", c.FileNameColor()));
    EXPECT_TRUE(browser.showsAt(1, 4, "  12345 A file", c.TextColor()));
    browser.view->scrollLeftOrRight(7);  // past the end of the name
    EXPECT_TRUE(browser.showsAt(1, 0, "2345 A file ", c.TextColor()));
    EXPECT_TRUE(browser.showsAt(0, 0, "    ", c.CursorColor())) << "a bar over nothing visible";

    struct Step {
        int command;
        int position;
        int firstColumn;
    };
    // From column 12 a line step moves 10 columns (12 to 2, then stopping at 0) and a page step
    // 40, one screen width; tracking the slider leaves the column where the last position put it.
    const std::vector<Step> steps = {
        {SB_LINELEFT, 0, 2},      {SB_LINELEFT, 0, 0},   {SB_LINELEFT, 0, 0},
        {SB_LINERIGHT, 0, 10},    {SB_PAGERIGHT, 0, 50}, {SB_PAGELEFT, 0, 10},
        {SB_SLIDERPOSITION, 50, 20}, {SB_SLIDERTRACK, 90, 20}, {SB_SLIDERPOSITION, 0, 0},
    };
    for (const Step& step : steps) {
        browser.view->OnHorizontalScroll(step.position, step.command);
        EXPECT_EQ(browser.view->FirstColumn(), step.firstColumn) << step.command << " at " << step.position;
    }
}

TEST(BrowserView, LinesAndPagesMoveTheBarAndScrollAtTheEdges)
{
    BrowserFixture browser(NumberedLines(25), rows, columns);
    CBrowser& view = *browser.view;
    const CBrowserColors c = browser.alias.BrowserColors();

    view.cursorUp();
    EXPECT_EQ(view.CursorLine(), 0) << "nothing above line 0";
    for (int i = 0; i < 9; ++i)
        view.cursorDown();
    EXPECT_EQ(view.CursorRow(), 9);
    view.cursorDown();  // off the bottom: the grid scrolls by one row
    EXPECT_EQ(view.CursorLine(), 10);
    EXPECT_EQ(view.CursorRow(), 9);
    EXPECT_EQ(view.TopLine(), 1);
    EXPECT_TRUE(browser.showsAt(0, 4, " 1 ", c.TextColor()));
    EXPECT_TRUE(browser.showsAt(8, 4, " 9 ", c.TextColor()));
    EXPECT_TRUE(browser.showsAt(9, 0, "Line 10 ", c.CursorColor()));

    // With 25 lines and 10 rows, page down moves the bar 10 lines, from 10 to 20.
    view.pageDown();
    EXPECT_EQ(view.CursorLine(), 20);
    view.pageDown();  // only four lines remain: the bar goes onto the last one
    EXPECT_EQ(view.CursorLine(), 24);
    EXPECT_EQ(view.CursorRow(), 9);
    view.cursorDown();
    EXPECT_EQ(view.CursorLine(), 24) << "nothing below the last line";
    view.pageDown();
    EXPECT_EQ(view.CursorLine(), 24);

    view.pageUp();
    EXPECT_EQ(view.CursorLine(), 14);
    EXPECT_EQ(view.CursorRow(), 9);
    view.cursorUp();
    view.cursorUp();
    EXPECT_EQ(view.CursorRow(), 7);
    view.pageUp();  // 12 lines from the start: line 0 goes onto the top row
    EXPECT_EQ(view.CursorLine(), 2);
    EXPECT_EQ(view.CursorRow(), 2);
    view.pageUp();
    EXPECT_EQ(view.CursorLine(), 0);
    EXPECT_EQ(view.CursorRow(), 0);
    EXPECT_TRUE(browser.showsAt(0, 0, "Line 0 ", c.CursorColor()));
    EXPECT_EQ(browser.frameMessages.lastStatus(CBrowserWindow::lineField), 1);
}

TEST(BrowserView, JumpsMoveTheBarOnTheScreenOrRedrawAroundTheTarget)
{
    const std::string list = NumberedLines(100) + "     indented description\n" + "FOUND.ZIP 1 file\n" +
                             NumberedLines(50);
    BrowserFixture browser(list, rows, columns);
    CBrowser& view = *browser.view;

    view.gotoLine(5, 0, 0);  // on the screen: only the bar moves
    EXPECT_EQ(view.CursorLine(), 5);
    EXPECT_EQ(view.CursorRow(), 5);
    EXPECT_EQ(view.TopLine(), 0);

    view.gotoLine(50, 3, 0);  // off the screen: redrawn with the line on the row
    EXPECT_EQ(view.CursorLine(), 50);
    EXPECT_EQ(view.CursorRow(), 3);
    view.gotoLine(52, 0, 1);  // the redraw flag redraws even on the screen
    EXPECT_EQ(view.CursorRow(), 0);
    EXPECT_EQ(view.TopLine(), 52);

    view.gotoLine(100, -1, 1);  // the row is the distance to the next file entry
    EXPECT_EQ(view.CursorLine(), 100);
    EXPECT_EQ(view.CursorRow(), 1);

    view.gotoLine(1, 5, 1);  // a row below the line would show lines before 0
    EXPECT_EQ(view.CursorLine(), 1);
    EXPECT_LE(view.CursorRow(), 1);
    view.gotoLine(100000, 0, 1);  // beyond the list once indexed: nothing
    EXPECT_EQ(view.CursorLine(), 1);

    view.gotoBegOfScreen();
    EXPECT_EQ(view.CursorLine(), view.TopLine());
    // End of screen puts the bar on the last full row, 9, whatever the top line is.
    view.gotoEndOfScreen();
    EXPECT_EQ(view.CursorRow(), rows - 1);
    EXPECT_EQ(view.CursorLine(), view.TopLine() + rows - 1);
}

TEST(BrowserView, AJumpAskedForBeforeTheFirstPageHappensOnceItIsShown)
{
    BrowserFixture browser(NumberedLines(200000), rows, columns, false);
    // The jump is posted while the 200000-line list is still being indexed; the loop keeps
    // delivering events until it takes effect or 30 seconds pass.
    browser.view->postEvent(CBrowser::gotoLineId, IEventParameter1(150000L), IEventParameter2(0));
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (browser.view->CursorLine() != 150000 && std::chrono::steady_clock::now() < limit)
        DialogDriver::processEvents();
    EXPECT_EQ(browser.view->CursorLine(), 150000);
    // The bar's own row must show the target's text, so the page around the target was drawn as
    // well.
    EXPECT_TRUE(browser.showsAt(browser.view->CursorRow(), 0, LineText(150000), browser.alias.BrowserColors().CursorColor()));
}

TEST(BrowserView, AJumpAskedForAfterTheIndexerEndedButBeforeItsFirstPageCameIsKept)
{
    TempDir dir;
    dir.write("FILES.TXT", NumberedLines(300));
    CAlias alias;
    IFrameWindow frame(1, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 400, 300));
    auto* view = new CBrowser((dir / "FILES.TXT").c_str(), &alias, 51, &frame, &frame, nullptr);
    frame.setClient(view);
    frame.show();
    // No event is delivered meanwhile, so the indexer's message that shows
    // the first page is still queued when it has ended.
    while (!view->Navigator()->Reader().Finished())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Cursor line -1 shows the first page has not been displayed yet, though the reader has
    // finished.
    ASSERT_EQ(view->CursorLine(), -1);
    view->gotoLine(120, -1, 0);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (view->CursorLine() != 120 && std::chrono::steady_clock::now() < limit)
        DialogDriver::processEvents();
    EXPECT_EQ(view->CursorLine(), 120);
    frame.destroy();
    DialogDriver::processEvents();
}

TEST(BrowserView, TheSliderPicksAPageOfTheList)
{
    BrowserFixture browser(NumberedLines(1000), rows, columns);
    CBrowser& view = *browser.view;
    struct Step {
        int position;
        long cursorLine;
        int cursorRow;
    };
    const std::vector<Step> steps = {
        {50, 500, 0}, {51, 510, 0}, {100, 999, 0}, {0, 0, 0},
    };
    for (const Step& step : steps) {
        view.OnVerticalScroll(step.position, SB_SLIDERPOSITION);
        EXPECT_EQ(view.CursorLine(), step.cursorLine) << step.position;
        EXPECT_EQ(view.CursorRow(), step.cursorRow) << step.position;
    }
    view.OnVerticalScroll(0, SB_LINEDOWN);
    view.OnVerticalScroll(0, SB_PAGEDOWN);
    DialogDriver::processEvents();
    EXPECT_EQ(view.CursorLine(), 11);
    EXPECT_EQ(browser.frameMessages.lastStatus(CBrowserWindow::lineField), 12);
}

TEST(BrowserView, ClicksPickTheRowUnderThePointer)
{
    BrowserFixture browser(NumberedLines(5), rows, columns);
    CBrowser& view = *browser.view;
    const long height = view.size().height();
    const long cell = view.CellHeight();
    // Pixel y counts from the bottom, so height less 2 cells less 1 is the top pixel of row 2; the
    // return is 1 when the click hits a row that holds a line.
    EXPECT_EQ(view.gotoScreenPos(IPoint(3, height - 2 * cell - 1)), 1);
    EXPECT_EQ(view.CursorLine(), 2);
    EXPECT_EQ(view.gotoScreenPos(IPoint(3, height - 2 * cell - 1)), 1) << "the row of the bar";
    EXPECT_EQ(view.gotoScreenPos(IPoint(3, height - 7 * cell - 1)), 0) << "below the end of the list";
    EXPECT_EQ(view.CursorLine(), 2);
    // y 0 falls in the partly visible strip below row 9, which counts as row 9 and holds no line
    // when only five are listed.
    EXPECT_EQ(view.gotoScreenPos(IPoint(3, 0)), 0) << "the partly visible row counts as the last";
}

TEST(BrowserView, ShrinkingTheWindowBringsTheBarOntoTheLastRow)
{
    BrowserFixture browser(NumberedLines(100), rows, columns);
    CBrowser& view = *browser.view;
    view.gotoLine(8, 8, 0);
    browser.resize(5, columns);
    ASSERT_EQ(view.FullRows(), 5);
    EXPECT_EQ(view.CursorLine(), 8);
    EXPECT_EQ(view.CursorRow(), 4);
    DialogDriver::processEvents();
    EXPECT_TRUE(browser.showsAt(4, 0, "Line 8 ", browser.alias.BrowserColors().CursorColor()));
}

TEST(BrowserView, AWindowWithoutRowsOrColumnsMovesWithoutHarm)
{
    BrowserFixture browser(NumberedLines(100), rows, columns);
    CBrowser& view = *browser.view;
    // 3 by 3 pixels holds no full cell, so every move below works on zero rows and zero columns.
    view.sizeTo(ISize(3, 3));
    ASSERT_EQ(view.FullRows(), 0);
    ASSERT_EQ(view.FullColumns(), 0);
    view.cursorDown();
    view.pageDown();
    view.pageUp();
    view.OnVerticalScroll(50, SB_SLIDERPOSITION);
    view.OnHorizontalScroll(50, SB_SLIDERPOSITION);
    view.gotoLine(30, -1, 1);
    view.gotoEndOfScreen();
    EXPECT_EQ(view.gotoScreenPos(IPoint(0, 0)), 0);
    EXPECT_GE(view.CursorRow(), 0);
}

TEST(BrowserView, TheAreaTitleFollowsTheCursor)
{
    BrowserFixture browser(NumberedLines(50), rows, columns);
    CBrowser& view = *browser.view;
    // Titles are added out of line order, Games at 10 before Archivers at 3; the steps show that
    // the title sent is that of the last area starting at or before the cursor line.
    view.AreaTitles().add(CAreaTitle("Games", 10));
    view.AreaTitles().add(CAreaTitle("Archivers", 3));
    struct Step {
        long line;
        const char* title;
    };
    for (const Step& step : std::vector<Step>{{2, ""}, {3, "Archivers"}, {9, "Archivers"}, {12, "Games"}}) {
        view.gotoLine(step.line, 0, 1);
        EXPECT_EQ(browser.frameMessages.lastAreaTitle(), step.title) << step.line;
    }
}

TEST(BrowserView, AChosenFontGoesIntoTheAlias)
{
    BrowserFixture browser(NumberedLines(50), rows, columns);
    // The new font's metrics go into the alias as face name, em height and widest character
    // increment, and the cell height follows the maximum baseline extent.
    browser.view->SelectFont(IFont(IFont::systemVio).setPixelHeight(20));
    const IFontMetrics metrics = browser.view->PresSpace().fontMetrics();
    EXPECT_EQ(browser.alias.FontName(), metrics.faceName);
    EXPECT_EQ(browser.alias.FontHeight(), metrics.emHeight);
    EXPECT_EQ(browser.alias.FontWidth(), metrics.maxCharIncrement);
    EXPECT_EQ(browser.view->CellHeight(), metrics.maxBaselineExtent);
}
