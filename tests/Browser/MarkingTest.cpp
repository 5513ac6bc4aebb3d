// Marking lines of a list into the request map, the marked block and its copy
// to the clipboard, on real lists in a shown view.

#include "BrowserFixture.h"

#include "BrowserWindow.h"
#include "DialogDriver.h"
#include "ListFixtures.h"
#include "WindowMessages.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <string>

namespace {

// Every fixture here builds a view of 12 rows by 60 columns. The block test needs all 12 rows,
// because the last row it checks is row 11, which must still be on screen.
constexpr int rows = 12;
constexpr int columns = 60;

// Entries of the scanning tests, in code page 437.
const std::string scannedList =
    "FILE1.ZIP   12345  01-02-95  First part\n"            // 0
    "            second part   \n"                         // 1
    "\t          third part\n"                             // 2
    "\n"                                                   // 3
    "BOXED.ARJ  2048 \xDA\xC4" "Framed \xB3 text\xC4\xBF\n" // 4
    "           \xB3 boxed more\xC4\xD9\n"                 // 5
    "           \xC0\xC4\xC4\xD9\n"                        // 6
    "NEXT.ZIP   1 next entry\n"                            // 7
    "   |  PIPE.ZIP 77 after a bar\n"                      // 8
    "\xB3 INBOX.ZIP  5 in a frame\n"                       // 9
    "DATED.TXT  01-02-95 300 size after the date\n"        // 10
    "CNT.ZIP 1234 01-02-95 [12] ** Counted\n"              // 11
    "NOSIZE.TXT just words\n"                              // 12
    "\xB3\xB3  word within ten columns\n"                  // 13
    "           only a description\n"                      // 14
    "\n"                                                   // 15
    "LAST.ZIP 10 the end\n"                                // 16
    "          runs to the end of the list";               // 17

}  // namespace

// Moves the cursor to each listed line and scans it. A line with a name gives result 1 with name,
// size and description filled in. Any other line gives 0 with every field empty. Continuation
// lines that start with blanks are joined on with a single blank and lose their trailing blanks,
// as the FILE1.ZIP case shows.
TEST(Marking, ScansNameSizeAndDescriptionWithItsContinuationLines)
{
    // result is what scanItem returns, and why goes to SCOPED_TRACE so that a failing case names
    // the rule it checks.
    const struct {
        long line;
        int result;
        const char* name;
        long size;
        std::string description;
        const char* why;
    } cases[] = {
        {0, 1, "FILE1.ZIP", 12345, "First part second part third part", "two indented continuation lines"},
        {4, 1, "BOXED.ARJ", 2048, "Framed \xB3 text\xC4\xBF boxed more",
         "box characters go at the ends only; a bar after ten blanks is skipped"},
        {8, 1, "PIPE.ZIP", 77, "after a bar", "a bar before the name is skipped"},
        {9, 1, "INBOX.ZIP", 5, "in a frame", "a byte from 128 up counts as a blank"},
        {10, 1, "DATED.TXT", 300, "size after the date", "the size is looked for again after the date"},
        {11, 1, "CNT.ZIP", 1234, "Counted", "the counter and asterisks are skipped"},
        {12, 1, "NOSIZE.TXT", 0, "just words", "no size gives 0"},
        {13, 1, "word", 0, "within ten columns only a description",
         "any other character within ten columns starts a name"},
        {14, 0, "", 0, "", "no name within the first ten columns"},
        {15, 0, "", 0, "", "an empty line"},
        {16, 1, "LAST.ZIP", 10, "the end runs to the end of the list", "the end of the list ends the description"},
    };
    BrowserFixture browser(scannedList, rows, columns);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The cases share one view and only the cursor is moved between them.
        browser.view->gotoLine(c.line, 0, 1);
        // ASSERT stops the case early, because if gotoLine landed elsewhere scanItem would read a
        // different entry and every check after it would mislead.
        ASSERT_EQ(browser.view->CursorLine(), c.line);
        // A fresh item per case, so the empty name and zero size of a failed scan are checked
        // against defaults and not against the previous case's values.
        CRequestItem item;
        EXPECT_EQ(browser.view->scanItem(item), c.result);
        EXPECT_STREQ(item.FileName(), c.name);
        EXPECT_EQ(item.FileSize(), c.size);
        EXPECT_EQ(std::string(item.Description()), c.description);
    }
}

// Marks entries with OnAddItem and watches the fuel-bar messages posted to the frame. Each change
// posts the summed size, then the item count. Marking an entry that is already in the request map
// removes it again.
TEST(Marking, MarkingTwiceUnmarksAndTheFuelBarsFollow)
{
    BrowserFixture browser(scannedList, rows, columns);
    // Keeps only fuel-bar messages whose high word of parameter1 is setValue. The low word names
    // the bar and parameter2 carries the value. Clearing the list afterwards means each check sees
    // only the messages of the last action.
    auto fuelBars = [&] {
        std::vector<std::pair<unsigned long, unsigned long>> bars;
        for (const auto& message : browser.frameMessages.messages) {
            if (message.id == CBrowserWindow::fuelBarId && (message.parameter1 >> 16) == CBrowserWindow::setValue)
                bars.emplace_back(message.parameter1 & 0xFFFF, message.parameter2);
        }
        browser.frameMessages.messages.clear();
        return bars;
    };
    using Bars = std::vector<std::pair<unsigned long, unsigned long>>;
    const unsigned long size = CBrowserWindow::sizeBar;
    const unsigned long count = CBrowserWindow::countBar;

    // Argument 0 marks without the item dialog, since no driver answers one here, and moves the
    // cursor to the next line.
    browser.view->OnAddItem(0);
    DialogDriver::processEvents();
    EXPECT_EQ(browser.view->CursorLine(), 1);
    EXPECT_TRUE(browser.view->RequestMap().containsElementWithKey("FILE1.ZIP"));
    // FILE1.ZIP alone gives a size of 12345 and a count of 1, with the size bar posted before the
    // count bar.
    EXPECT_EQ(fuelBars(), (Bars{{size, 12345}, {count, 1}}));

    browser.view->gotoLine(4, 0, 1);
    {
        // Argument 1 opens the item dialog, and the driver confirms it with OK so that BOXED.ARJ
        // is stored.
        DialogDriver user;
        user.answerDialog([](IFrameWindow& dialog) { DialogDriver::press(dialog, DID_OK); });
        browser.view->OnAddItem(1);
        DialogDriver::processEvents();
        // The sum is zero only if the single answer was used and no unlooked-for window appeared.
        EXPECT_EQ(user.unexpected() + user.pendingAnswers(), 0u) << "the item dialog was confirmed";
    }
    // Two items, 12345 + 2048 = 14393 bytes.
    EXPECT_EQ(fuelBars(), (Bars{{size, 12345 + 2048}, {count, 2}}));

    // A line without a name changes nothing, yet the cursor moves on.
    browser.view->gotoLine(14, 0, 1);
    browser.view->OnAddItem(0);
    DialogDriver::processEvents();
    EXPECT_EQ(browser.view->CursorLine(), 15);
    // An empty list means no bar was posted at all, not that a bar was set to zero.
    EXPECT_EQ(fuelBars(), Bars{});

    // Marking FILE1.ZIP a second time toggles it off, so the bars fall to 2048 bytes and a count
    // of 1.
    browser.view->gotoLine(0, 0, 1);
    browser.view->OnAddItem(0);
    DialogDriver::processEvents();
    EXPECT_FALSE(browser.view->RequestMap().containsElementWithKey("FILE1.ZIP"));
    EXPECT_EQ(browser.view->RequestMap().numberOfElements(), 1u);
    EXPECT_EQ(fuelBars(), (Bars{{size, 2048}, {count, 1}}));
    // The line left behind no longer shows its name as selected.
    EXPECT_TRUE(browser.showsAt(0, 0, "FILE1.ZIP", browser.alias.BrowserColors().FileNameColor()));
    // The entry that stays marked keeps the selected color.
    EXPECT_TRUE(browser.showsAt(4, 0, "BOXED.ARJ", browser.alias.BrowserColors().SelectedColor()));
}

// Double-clicking a row marks the entry on it through the item dialog and leaves the cursor on
// that line. A second double-click on the same row unmarks the entry without any dialog.
TEST(Marking, DoubleClickMarksTheClickedLineAndKeepsTheCursorThere)
{
    BrowserFixture browser(scannedList, rows, columns);
    CBrowser& view = *browser.view;
    // Maps a view row to a point 5 pixels in from the left, with y counted up from the bottom and
    // placed at the middle of the cell. For a 20-pixel cell in a 240-pixel view, row 7 gives 240 -
    // 140 - 10 = 90.
    auto rowPoint = [&](int row) {
        return IPoint(5, view.size().height() - row * view.CellHeight() - view.CellHeight() / 2);
    };
    {
        DialogDriver user;
        user.answerDialog([](IFrameWindow& dialog) { DialogDriver::press(dialog, DID_OK); });
        view.OnLeftButtonDoubleClick(rowPoint(7));
        DialogDriver::processEvents();
        EXPECT_EQ(user.unexpected() + user.pendingAnswers(), 0u) << "the item dialog was confirmed";
    }
    EXPECT_EQ(view.CursorLine(), 7);
    EXPECT_TRUE(view.RequestMap().containsElementWithKey("NEXT.ZIP"));
    // Unmarking asks nothing.
    DialogDriver nobody;
    // The driver named nobody holds no answers, so any dialog opened here is recorded in its seen
    // list.
    view.OnLeftButtonDoubleClick(rowPoint(7));
    EXPECT_EQ(view.CursorLine(), 7);
    EXPECT_EQ(view.RequestMap().numberOfElements(), 0u);

    // A row after the end of the list does nothing.
    BrowserFixture shortList("ONE.ZIP 1 one\nTWO.ZIP 2 two\n", rows, columns);
    // Half a cell up from the bottom is the view's last row, far below the two entries, so the
    // click must change neither the cursor nor the map.
    shortList.view->OnLeftButtonDoubleClick(IPoint(5, shortList.view->CellHeight() / 2));
    EXPECT_EQ(shortList.view->CursorLine(), 0);
    EXPECT_EQ(shortList.view->RequestMap().numberOfElements(), 0u);
    EXPECT_TRUE(nobody.seen().empty());
}

// The first MarkBlock sets both ends at the cursor. Later calls move the end to the cursor, but a
// cursor before the start becomes the new start and the old end is kept, as in the step from
// 10..20 to 5..20.
TEST(Marking, TheBlockEndFollowsTheCursorUnlessItMovesBeforeTheStart)
{
    BrowserFixture browser(NumberedLines(40), rows, columns);
    CBrowser& view = *browser.view;
    const struct {
        long cursor;
        long start;
        long end;
    } steps[] = {{10, 10, 10}, {20, 10, 20}, {5, 5, 20}, {15, 5, 15}};
    for (const auto& step : steps) {
        view.gotoLine(step.cursor, 0, 1);
        view.MarkBlock();
        EXPECT_EQ(view.BlockStart(), step.start) << "cursor " << step.cursor;
        EXPECT_EQ(view.BlockEnd(), step.end) << "cursor " << step.cursor;
    }
    view.gotoLine(4, 0, 1);
    const CBrowserColors colors = browser.alias.BrowserColors();
    EXPECT_TRUE(browser.showsAt(1, 0, "Line 5", colors.BlockColor()));
    EXPECT_TRUE(browser.showsAt(11, 0, "Line 15", colors.BlockColor()));
    // UnmarkBlock sets both ends to -1, and the rows return to the ordinary name color.
    view.UnmarkBlock();
    EXPECT_EQ(view.BlockStart(), -1);
    EXPECT_EQ(view.BlockEnd(), -1);
    EXPECT_TRUE(browser.showsAt(1, 0, "Line", colors.FileNameColor()));
}

// CopyBlock turns the marked lines from code page 437 into Unicode and ends each line with CR LF,
// the empty line included.
TEST(Marking, TheBlockReachesTheClipboardAsUnicodeLinesEndedByCrLf)
{
    BrowserFixture browser("Before\n\x84rger \x81""ber Gr\x94\xE1""e\n\xC9\xCD\xBB box\n\nAfter\n", rows, columns);
    QGuiApplication::clipboard()->setText("old");
    browser.view->CopyBlock();  // no block: the clipboard stays
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "old");

    browser.view->gotoLine(1, 0, 1);
    browser.view->MarkBlock();
    browser.view->gotoLine(3, 0, 1);
    browser.view->MarkBlock();
    browser.view->CopyBlock();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "\u00E4rger \u00FCber Gr\u00F6\u00DFe\r\n\u2554\u2550\u2557 box\r\n\r\n");
}

// 3000 lines of 99 characters each grow to 101 bytes with CR LF, 303000 bytes in all, which is
// more than the buffer holds, as the single warning shows. The copy is cut to clipboardBufferSize
// - 1 characters.
TEST(Marking, ABlockLargerThanTheBufferIsCutWithAWarning)
{
    const std::string line(99, 'x');
    std::string list;
    for (int i = 0; i < 3000; ++i)
        list += line + "\n";
    BrowserFixture browser(list, rows, columns);
    browser.view->MarkBlock();
    browser.view->gotoLine(2999, 0, 1);
    browser.view->MarkBlock();

    DialogDriver driver;
    // One OK answer for the warning; seen must then hold exactly that box.
    driver.answerMessageBox(IMessageBox::ok);
    browser.view->CopyBlock();
    ASSERT_EQ(driver.seen().size(), 1u);
    EXPECT_EQ(std::string(driver.seen()[0].text),
              "Es konnte nicht der gesamte Text in die Zwischenablage kopiert werden!");

    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(copied.size(), static_cast<size_t>(CBrowser::clipboardBufferSize - 1));
    // Repeating the line with CR LF and cutting to the copied length makes the copy a prefix of
    // the full block, with no line skipped or shortened.
    std::string expected;
    while (expected.size() < copied.size())
        expected += line + "\r\n";
    expected.resize(copied.size());
    EXPECT_EQ(copied, expected);
    // The cut falls inside a line, so the copy does not end on a CR LF.
    EXPECT_NE(copied.substr(copied.size() - 2), "\r\n");
}

// isValidItem accepts empty and blank lines and lines whose name starts in the first column. It
// refuses text after leading blanks, a 40-letter word, and a line that starts with bytes from 128
// up.
TEST(Marking, FileEntryTestForJumps)
{
    BrowserFixture browser("x\n", rows, columns);
    const struct {
        const char* line;
        int valid;
    } cases[] = {
        {"", 1},
        {"    ", 1},
        {"     TEXT", 0},
        {"NAME.ZIP 123 text", 1},
        {"ONLYNAME", 1},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN rest", 0},
        {"\xC9\xCD box", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(browser.view->isValidItem(c.line), c.valid) << '"' << c.line << '"';
}
