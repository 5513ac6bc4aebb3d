/*
 * Drives the navigator, which opens a list file, indexes it in blocks of 1024 lines once
 * Reader().Start() is called, and posts progress percentages to a window. IndexedList writes the
 * list into a temporary directory, opens it, starts the reader and by default waits for the
 * recorder to see the indexer end. The tests hold a CNavigatorLock around line lookups and read
 * lines by number with GetLine or step with NextLine and PrevLine. Returned lines lose CR and LF
 * and are cut to 128 characters. Missing files, truncation after Open, Close during indexing and a
 * reader thread racing the indexer are covered as well.
 */
#include "Navigator.h"

#include "DialogDriver.h"
#include "ListFixtures.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A navigator on a list in a temporary directory, with the window that
// receives its indexer's progress.
struct IndexedList {
    // The file is written before Open, and the reader is started only after Open. With
    // waitForIndexer false the test itself deals with an indexer that is still running.
    explicit IndexedList(const TempDir& dir, const std::string& content, bool waitForIndexer = true)
        : path((dir / "FILES.TXT").string())
    {
        dir.write("FILES.TXT", content);
        opened = navigator.Open(path.c_str());
        navigator.Reader().Start();
        if (waitForIndexer)
            ended = progress.waitForEnd(navigator.Reader());
    }

    std::string path;
    ProgressRecorder progress;
    // Members are built in declaration order, so the recorder's window exists before the navigator
    // gets it. The navigator is destroyed first, while that window still exists.
    CNavigator navigator{progress.window()};
    // Open's result, which the tests expect to be 1 for a list that opened; ended stays false when
    // the indexer was not waited for.
    int opened = 0;
    bool ended = false;
};

// Turns a null line into "<null>" so that missing lines compare as strings in EXPECT_EQ.
std::string Text(const char* line)
{
    return line ? line : "<null>";
}

// The text the tests expect on numbered line n. It is also used to find the byte offset where a
// line starts in the content.
std::string LineText(long line)
{
    return "Line " + std::to_string(line);
}

}  // namespace

TEST(Navigator, LinesComeBackAsTheListHoldsThemWhateverTheirEnds)
{
    TempDir dir;
    const std::string longLine(200, 'x');
    IndexedList list(dir, "first\r\n"
                          "\n"
                          "ctl \x01\x1b\x7f bytes\n" +
                          longLine + "\n"
                          "after the long one\r\n"
                          "cr\rinside\n"
                          "no final LF");
    ASSERT_TRUE(list.ended);
    CNavigatorLock lock(list.navigator);
    struct Row {
        long line;
        std::string expected;
        const char* why;
    };
    const std::vector<Row> rows = {
        {0, "first", "CR LF ends a line, the CR is dropped"},
        {1, "", "an empty line"},
        {2, "ctl \x01\x1b\x7f bytes", "control bytes are kept as they are"},
        {3, std::string(128, 'x'), "a long line is cut to 128 characters"},
        {4, "after the long one", "the rest of a long line is skipped"},
        {5, "crinside", "a CR inside a line is dropped too"},
        {6, "no final LF", "a last line without LF counts"},
        {7, "<null>", "beyond the last line"},
        {-1, "<null>", "a negative line"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Text(list.navigator.GetLine(row.line)), row.expected) << row.why;
    // LastLine is the number of the last line, so seven lines give 6, not 7.
    EXPECT_EQ(list.navigator.LastLine(), 6);
}

// Percentages come after every second block and once more at the end. Lists of up to 1024 lines
// therefore post a single 100, and lists of 1025 to 2048 lines post two.
TEST(Navigator, BlockBoundariesAndTheProgressMessagesTheyGive)
{
    struct Case {
        long lines;
        long lastLine;
        std::vector<int> percents;
        const char* why;
    };
    const std::vector<Case> cases = {
        {0, 0, {100}, "an empty list is one block without lines"},
        {1, 0, {100}, "one line"},
        {1024, 1023, {100}, "one full block: no message before the end"},
        {1025, 1024, {100, 100}, "the second block reaches the end and reports, then the end"},
        {2048, 2047, {100, 100}, "two full blocks"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        IndexedList list(dir, NumberedLines(c.lines));
        ASSERT_TRUE(list.ended) << c.why;
        CNavigatorLock lock(list.navigator);
        EXPECT_EQ(list.navigator.LastLine(), c.lastLine) << c.why;
        EXPECT_EQ(list.navigator.GetLine(c.lines), nullptr) << c.why;
        // For the empty list c.lines - 1 is -1, which must give null as well; every other case
        // checks the text of its last line.
        EXPECT_EQ(Text(list.navigator.GetLine(c.lines - 1)), c.lines ? LineText(c.lines - 1) : "<null>") << c.why;
        EXPECT_EQ(list.progress.percents(), c.percents) << c.why;
        EXPECT_EQ(list.navigator.PercentRead(), 100) << c.why;
    }
}

TEST(Navigator, ProgressReportsTheShareOfBytesIndexedAfterEverySecondBlock)
{
    TempDir dir;
    const std::string content = NumberedLines(5000);
    IndexedList list(dir, content);
    ASSERT_TRUE(list.ended);
    auto percentAt = [&](long line) {
        const double offset = static_cast<double>(content.find(LineText(line) + "\n"));
        // floor(x + 0.5) rounds to the nearest whole number, so 40.5 becomes 41 and 40.4 becomes
        // 40.
        return static_cast<int>(std::floor(offset * 100.0 / static_cast<double>(content.size()) + 0.5));
    };
    EXPECT_EQ(list.progress.percents(), (std::vector<int>{percentAt(2048), percentAt(4096), 100}));
}

TEST(Navigator, AFetchBeyondAShortPageKeepsTheLinesOfThePageItNames)
{
    // The second page holds six lines; a line beyond it loads that page but
    // finds nothing, and a later line of the first page must come from the first.
    TempDir dir;
    IndexedList list(dir, NumberedLines(1030));
    ASSERT_TRUE(list.ended);
    CNavigatorLock lock(list.navigator);
    EXPECT_EQ(Text(list.navigator.GetLine(5)), LineText(5));
    EXPECT_EQ(list.navigator.GetLine(1500), nullptr);
    EXPECT_EQ(Text(list.navigator.GetLine(5)), LineText(5));
    // After the failed fetch the second page still serves its own last line.
    EXPECT_EQ(Text(list.navigator.GetLine(1029)), LineText(1029));
}

// NextLine and PrevLine return null at either end and stay where they are. GetLine moves the
// current line, so stepping goes on from there across the 1024-line page boundary.
TEST(Navigator, StepsAcrossPagesBothWaysAndStopsAtTheEnds)
{
    TempDir dir;
    IndexedList list(dir, NumberedLines(2500));
    ASSERT_TRUE(list.ended);
    CNavigator& nav = list.navigator;
    CNavigatorLock lock(nav);

    EXPECT_EQ(Text(nav.NextLine()), LineText(0)) << "a fresh navigator starts at line 0";
    EXPECT_EQ(nav.PrevLine(), nullptr);
    EXPECT_EQ(Text(nav.NextLine()), LineText(1)) << "PrevLine at line 0 kept the current line";

    // line holds the number last returned, so ending at 2499 shows that all 2500 lines came in
    // order.
    long line = 1;
    for (const char* text = nav.NextLine(); text; text = nav.NextLine())
        ASSERT_EQ(Text(text), LineText(++line));
    EXPECT_EQ(line, 2499);
    EXPECT_EQ(nav.NextLine(), nullptr) << "still at the end";
    for (const char* text = nav.PrevLine(); text; text = nav.PrevLine())
        ASSERT_EQ(Text(text), LineText(--line));
    EXPECT_EQ(line, 0);

    EXPECT_EQ(Text(nav.GetLine(1024)), LineText(1024));
    EXPECT_EQ(Text(nav.PrevLine()), LineText(1023)) << "back into the previous page";
    EXPECT_EQ(Text(nav.NextLine()), LineText(1024));
}

TEST(Navigator, PositionsAndPercentagesOfLines)
{
    TempDir dir;
    const std::string content = NumberedLines(3000);
    IndexedList list(dir, content);
    ASSERT_TRUE(list.ended);
    CNavigator& nav = list.navigator;
    // Byte offsets where the second and third blocks start, found through the text of their first
    // lines, 1024 and 2048.
    const long secondBlock = static_cast<long>(content.find(LineText(1024) + "\n"));
    const long thirdBlock = static_cast<long>(content.find(LineText(2048) + "\n"));

    EXPECT_EQ(nav.FileSize(), static_cast<long>(content.size()));
    EXPECT_EQ(nav.LineOfPos(0), 0);
    EXPECT_EQ(nav.LineOfPos(secondBlock - 1), 0);
    EXPECT_EQ(nav.LineOfPos(secondBlock), 1024);
    EXPECT_EQ(nav.LineOfPos(thirdBlock), 2048);
    EXPECT_EQ(nav.LineOfPos(static_cast<long>(content.size()) + 100), 2048);
    EXPECT_EQ(nav.LinePercent(0), 0);
    EXPECT_EQ(nav.LinePercent(1500), 50);
    EXPECT_EQ(nav.LinePercent(nav.LastLine()), 100);
}

// Open gives 0 for a missing file. The reader still starts and ends without posting any
// percentage, and every lookup gives null or 0, while LineOfPos gives -1.
TEST(Navigator, AListThatCannotBeOpenedStaysEmptyAndPostsNothing)
{
    TempDir dir;
    ProgressRecorder progress;
    CNavigator nav(progress.window());
    EXPECT_EQ(nav.Open((dir / "MISSING.TXT").c_str()), 0);
    nav.Reader().Start();
    ASSERT_TRUE(progress.waitForEnd(nav.Reader()));
    CNavigatorLock lock(nav);
    EXPECT_TRUE(progress.percents().empty());
    EXPECT_EQ(nav.GetLine(0), nullptr);
    EXPECT_EQ(nav.NextLine(), nullptr);
    EXPECT_EQ(nav.LastLine(), 0);
    EXPECT_EQ(nav.PercentRead(), 0);
    EXPECT_EQ(nav.LineOfPos(0), -1);
}

TEST(Navigator, AListCutShortAfterOpeningIsIndexedToItsRealEnd)
{
    // Another program rewrites the list while it is open: the size known at
    // opening no longer holds, and indexing ends where the data ends.
    struct Case {
        long keptBytes;
        long lastLine;
        std::string lastText;
    };
    const std::string content = NumberedLines(4000);
    const long lineStart3000 = static_cast<long>(content.find(LineText(3000) + "\n"));
    const std::vector<Case> cases = {
        {0, 0, "<null>"},
        {lineStart3000, 2999, LineText(2999)},
        {lineStart3000 + 3, 3000, "Lin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keptBytes);
        TempDir dir;
        ProgressRecorder progress;
        CNavigator nav(progress.window());
        dir.write("FILES.TXT", content);
        ASSERT_EQ(nav.Open((dir / "FILES.TXT").c_str()), 1);
        // The file shrinks between Open and Start, so the indexer meets the end of the data before
        // reaching the size Open found.
        std::filesystem::resize_file(dir / "FILES.TXT", static_cast<uintmax_t>(c.keptBytes));
        nav.Reader().Start();
        ASSERT_TRUE(progress.waitForEnd(nav.Reader()));
        CNavigatorLock lock(nav);
        EXPECT_EQ(nav.LastLine(), c.lastLine);
        EXPECT_EQ(Text(nav.GetLine(c.lastLine)), c.lastText);
        EXPECT_EQ(nav.GetLine(c.lastLine + 1), nullptr);
        ASSERT_FALSE(progress.percents().empty());
        // Even a cut file ends with a 100 report.
        EXPECT_EQ(progress.percents().back(), 100);
        EXPECT_EQ(nav.PercentRead(), 100);
    }
}

TEST(Navigator, CloseDuringIndexingReturnsOnceTheIndexerHasEnded)
{
    // Once Close has returned, the indexer neither posts nor touches the
    // reader any more, so the navigator may go at once (the address sanitizer
    // would catch a late access).
    TempDir dir;
    // 300000 lines and no wait, so Close can come while the indexer is still running.
    auto list = std::make_unique<IndexedList>(dir, NumberedLines(300000), false);
    ASSERT_EQ(list->opened, 1);
    list->navigator.Close();
    // LastLine back at 0 shows that Close dropped the index.
    EXPECT_EQ(list->navigator.LastLine(), 0) << "the index went with the list";
    {
        CNavigatorLock lock(list->navigator);
        EXPECT_EQ(list->navigator.GetLine(0), nullptr);
    }
    // Posts already queued are delivered first. After 50 ms more, no new percentage may arrive.
    DialogDriver::processEvents();
    const size_t messages = list->progress.percents().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    DialogDriver::processEvents();
    EXPECT_EQ(list->progress.percents().size(), messages);
    // The navigator is destroyed at once, which is the point of the test, since any late access by
    // the indexer would touch freed memory.
    list.reset();
}

TEST(Navigator, ALineIsServedAsSoonAsItsBlockIsIndexed)
{
    // A reader on another thread asks for the last line while the indexer
    // still works; it waits for the blocks as they come rather than failing.
    TempDir dir;
    IndexedList list(dir, NumberedLines(200000), false);
    std::string found;
    // Reads the first line of every 1024-line block while holding the lock. A null return ends the
    // loop early and leaves found at an earlier line.
    std::thread reader([&] {
        CNavigatorLock lock(list.navigator);
        for (long line = 0; line < 200000; line += 1024) {
            const char* text = list.navigator.GetLine(line);
            if (!text)
                return;
            found = text;
        }
    });
    reader.join();
    // 199680 = 195 * 1024 is the first line of the last block the loop asks for, since 196 * 1024
    // is already past 200000.
    EXPECT_EQ(found, LineText(199680));
    EXPECT_TRUE(list.progress.waitForEnd(list.navigator.Reader()));
}

TEST(Navigator, ABlockOfHugeLinesIsReadLineByLine)
{
    // Three lines of two megabytes each make a block too large to hold whole.
    TempDir dir;
    const std::string huge(2 * 1024 * 1024, 'h');
    // Each huge line starts with its own letter, and the ends differ (CR LF, LF, none), so the
    // checks can tell the three lines apart.
    IndexedList list(dir, "a" + huge + "\r\nb" + huge + "\nc" + huge);
    ASSERT_TRUE(list.ended);
    CNavigatorLock lock(list.navigator);
    EXPECT_EQ(list.navigator.LastLine(), 2);
    // Only the letter and 127 more characters come back, 128 in all.
    EXPECT_EQ(Text(list.navigator.GetLine(1)), "b" + std::string(127, 'h'));
    EXPECT_EQ(Text(list.navigator.NextLine()), "c" + std::string(127, 'h'));
    EXPECT_EQ(list.navigator.NextLine(), nullptr);
    EXPECT_EQ(Text(list.navigator.GetLine(0)), "a" + std::string(127, 'h'));
}

TEST(Navigator, LinesInTheMiddleOfAPageAndTheirNeighbours)
{
    TempDir dir;
    IndexedList list(dir, NumberedLines(3000, "\r\n"));
    ASSERT_TRUE(list.ended);
    CNavigator& nav = list.navigator;
    CNavigatorLock lock(nav);
    for (long line : {1500L, 2047L, 1024L, 2999L, 700L}) {
        EXPECT_EQ(Text(nav.GetLine(line)), LineText(line));
        EXPECT_EQ(Text(nav.PrevLine()), LineText(line - 1));
        EXPECT_EQ(Text(nav.NextLine()), LineText(line));
        EXPECT_EQ(Text(nav.NextLine()), line + 1 < 3000 ? LineText(line + 1) : "<null>");
    }
}
