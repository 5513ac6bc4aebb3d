// The area-title scan over real lists: which lines are header lines, what
// title a title line gives, and the titles a whole scan collects, also while
// the list is still being indexed.

#include "TitleListThread.h"

#include "AreaScanFixtures.h"
#include "DialogDriver.h"
#include "TempDir.h"

#include "Navigator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// A start column of -1 lets the header text match anywhere in the line; by the cases the match
// ignores only ASCII case, and the line must be longer than the length given as end column.
CAreaHeader AnywhereHeader(const char* text, int16_t length)
{
    CAreaHeader header;
    header.SetStartCol(-1).SetEndCol(length).SetHeaderText(text);
    return header;
}

// The header text must stand in the columns from start to end, both counted from 0 and both
// included: for 2 and 6, "| Area: Games" has Area: at columns 2 to 6.
CAreaHeader ColumnHeader(const char* text, int16_t start, int16_t end)
{
    CAreaHeader header;
    header.SetStartCol(start).SetEndCol(end).SetHeaderText(text);
    return header;
}

}  // namespace

TEST(TitleListThread, HeaderLinesAreRecognisedAsTheDefinitionSays)
{
    struct Case {
        const char* why;
        CAreaHeader header;
        std::string line;
        bool isHeader;
    };
    // Column matches are case-sensitive and need the line to reach the end column; an empty header
    // text matches no line in either mode.
    const Case cases[] = {
        {"anywhere, other case", AnywhereHeader("area", 4), "  *** AREA 5 ***", true},
        {"anywhere, not there", AnywhereHeader("area", 4), "  *** FILES ***", false},
        {"anywhere, umlauts do not fold", AnywhereHeader("\x84rger", 5), "\x8ERGER IM BEREICH", false},
        {"anywhere, line no longer than the length", AnywhereHeader("area", 4), "AREA", false},
        {"columns, exact", ColumnHeader("Area:", 2, 6), "| Area: Games", true},
        {"columns, case counts", ColumnHeader("Area:", 2, 6), "| AREA: Games", false},
        {"columns, shifted by one", ColumnHeader("Area:", 2, 6), "|  Area: Games", false},
        {"columns, line ends at the end column", ColumnHeader("Area:", 2, 6), "| Area:", true},
        {"columns, line shorter than the end column", ColumnHeader("Area:", 2, 6), "| Area", false},
        {"columns, frame characters", ColumnHeader("\xCD\xCD\xCD", 1, 3), "\xC9\xCD\xCD\xCD\xCD\xBB", true},
        {"start column beyond the line", ColumnHeader("x", 40, 2), "short line", false},
        {"end column before the start column", ColumnHeader("Area:", 5, 2), "| Area: Games and more", false},
        {"no header text, columns", ColumnHeader("", 0, 2), "any line at all", false},
        {"no header text, anywhere", AnywhereHeader("", 0), "any line at all", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTitleListThread::IsHeaderLine(c.line.c_str(), c.header), c.isHeader) << c.why;
}

TEST(TitleListThread, TitleOfATitleLine)
{
    struct Case {
        const char* why;
        std::string line;
        int16_t titleCol;
        const char* startDelim;
        const char* endDelim;
        std::string title;
    };
    // Each case pins the exact output of TitleOf for one arrangement of title column, delimiters,
    // frame bytes and blanks, including the characters it drops next to a delimiter or at the end.
    const Case cases[] = {
        {"boxed: frame, blanks, title, blanks, frame", "\xBA  Utilities and tools   \xBA", 0, "", "", "Utilities and tools"},
        {"a single word loses its last letter", "Games", 0, "", "", "Game"},
        {"trailing blanks do not save the last letter", "Games    ", 0, "", "", "Game"},
        {"from the title column on", "xxxx  Graphics  *", 4, "", "", "Graphics"},
        {"line not longer than the title column", "abc", 3, "", "", ""},
        {"colon as start delimiter", "Area: Demos and Intros \xBA", 0, ":", "", "Demos and Intros"},
        {"brackets: first letter and both brackets go", "Area 12 [Windows]", 0, "[", "]", "indows"},
        {"end delimiter, last occurrence", "Mail - Fido - Tools - *", 0, "", "-", "Mail - Fido - Tools"},
        {"delimiters that do not occur", "Area Games *", 0, ":", "]", "Area Games"},
        {"an umlaut begins the title", "\xBA \x8E" "nderungen *", 0, "", "", "\x8E" "nderungen"},
        {"a box character before the title goes", "\xC4\xC4 Listen \xC4\xC4", 0, "", "", "Listen \xC4"},
        {"control bytes and tabs are skipped", "\t\x01 Text *", 0, "", "", "Text"},
        {"frame only", "\xBA      \xBA", 0, "", "", ""},
        {"one character", "\xBA X", 0, "", "", ""},
        {"the character after the start delimiter goes too", "Area:Games *", 0, ":", "", "ames"},
        {"nothing left after the start delimiter", "Area:X *", 0, ":", "", ""},
    };
    for (const Case& c : cases) {
        CAreaHeader header;
        // Only the title column and the two delimiters differ between cases; the rest of the
        // header keeps its defaults.
        header.SetTitleCol(c.titleCol).SetStartDelim(c.startDelim).SetEndDelim(c.endDelim);
        EXPECT_EQ(StdString(CTitleListThread::TitleOf(c.line.c_str(), header)), c.title) << c.why;
    }
}

TEST(TitleListThread, ScanFindsTheTitlesOfABoxedList)
{
    TempDir dir;
    ScannedList list(dir, BoxedList());
    const ScanResult result = list.scan(BoxedHeader());
    ASSERT_TRUE(result.ended);
    // The set is ordered by title; each title keeps its header line.
    EXPECT_EQ(result.titles, (std::vector<std::string>{"11 Grafik & Bilder", "1 Utilities", "6 \x8E" "nderungen"}));
    EXPECT_EQ(result.posted, (std::vector<std::string>{"Utilities", "\x8E" "nderungen", "Grafik & Bilder"}));
}

TEST(TitleListThread, ScanFindsTheTitlesOfAnUnderlinedListAndKeepsTheFirstOfEqualTitles)
{
    TempDir dir;
    ScannedList list(dir, UnderlinedList());
    const ScanResult result = list.scan(UnderlinedHeader());
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.titles, (std::vector<std::string>{"3 Area 1 - Games", "8 Area 2 - Tools"}));
    // Every header line found is reported, the repeated title too.
    EXPECT_EQ(result.posted, (std::vector<std::string>{"Area 1 - Games", "Area 2 - Tools", "Area 1 - Games"}));
}

TEST(TitleListThread, TitleLinesAtTheEdgesOfTheList)
{
    TempDir dir;
    // Headers "==" at the first and the last line, one more in the middle.
    ScannedList list(dir, "== first *\r\nMiddle one *\r\n== middle *\r\nLast one *\r\n== last *\r\n");
    CAreaHeader header = AnywhereHeader("==", 2);

    header.SetTitleLine(1);  // the line before: none for the header at line 0
    EXPECT_EQ(list.scan(header).titles, (std::vector<std::string>{"4 Last one", "2 Middle one"}));

    header.SetTitleLine(2);  // the line after: none for the header at the last line
    const ScanResult after = list.scan(header);
    EXPECT_TRUE(after.ended);
    EXPECT_EQ(after.titles, (std::vector<std::string>{"2 Last one", "0 Middle one"}));

    header.SetTitleLine(0);
    // With 0 each header line is its own title line.
    EXPECT_EQ(list.scan(header).titles, (std::vector<std::string>{"0 == first", "4 == last", "2 == middle"}));
}

TEST(TitleListThread, ATitleLineAfterItsHeaderIsNotExaminedAsAHeader)
{
    TempDir dir;
    // Each header is followed by a line that is a header line too.
    ScannedList list(dir, "## one *\r\n## two *\r\n## three *\r\n## four *\r\n");
    CAreaHeader header = AnywhereHeader("##", 2);
    header.SetTitleLine(2);
    EXPECT_EQ(list.scan(header).titles, (std::vector<std::string>{"2 ## four", "0 ## two"}));
}

TEST(TitleListThread, AScanDuringIndexingFindsWhatAScanAfterItFinds)
{
    TempDir dir;
    const std::string content = ManyAreasList(3000, 7);
    ScannedList indexed(dir, content);
    const ScanResult afterIndexing = indexed.scan(UnderlinedHeader());
    ASSERT_TRUE(afterIndexing.ended);
    // The expected count follows the arguments given to ManyAreasList: 3000 / 7 + 1, that is 429.
    ASSERT_EQ(afterIndexing.titles.size(), 3000u / 7 + 1);

    // The indexer is held before its first block until the scan has started
    // and found it running.
    TempDir other;
    other.write("FILES.TXT", content);
    ScanMessages messages;
    CNavigator navigator(nullptr);
    ASSERT_TRUE(navigator.Open((other / "FILES.TXT").c_str()));
    ISortedMap<CAreaTitle, IString> titles;
    titles.add(CAreaTitle("left over from before", 1));
    // The map starts with a title no scan of this list finds, so the final comparison also shows
    // that the scan empties the map before filling it.
    CTitleListThread scan(messages.window(), &navigator, UnderlinedHeader(), &titles);
    // Locking the reader before Start keeps the indexer from reading its first block, so
    // Indexing() is true when the scan starts.
    navigator.Reader().Lock();
    navigator.Reader().Start();
    ASSERT_TRUE(navigator.Indexing());
    scan.Start();
    // While the indexer is held the scan cannot end; 300 ms gives it time to run as far as it can.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(messages.ended);
    navigator.Reader().Unlock();
    ASSERT_TRUE(messages.waitForEnd());
    EXPECT_EQ(ListedTitles(titles), afterIndexing.titles);
    // Comparing the counts of posted titles as well shows the scan during indexing reports as many
    // header lines as the scan after it.
    EXPECT_EQ(messages.titles.size(), afterIndexing.posted.size());
}

TEST(TitleListThread, StopEndsTheScanWithTheEndMessage)
{
    TempDir dir;
    dir.write("FILES.TXT", ManyAreasList(1000, 10));
    ScanMessages messages;
    CNavigator navigator(nullptr);
    ASSERT_TRUE(navigator.Open((dir / "FILES.TXT").c_str()));
    ISortedMap<CAreaTitle, IString> titles;
    CTitleListThread scan(messages.window(), &navigator, UnderlinedHeader(), &titles);
    navigator.Reader().Lock();  // the indexer never gets going: the scan waits for it
    navigator.Reader().Start();
    scan.Start();
    const auto start = std::chrono::steady_clock::now();
    // Stop(1) must return within 900 ms although the indexer is still held; the end message still
    // arrives, with no titles found or posted.
    scan.Stop(1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    navigator.Reader().Unlock();
    ASSERT_TRUE(messages.waitForEnd());
    EXPECT_TRUE(messages.titles.empty());
    EXPECT_TRUE(titles.isEmpty());
}
