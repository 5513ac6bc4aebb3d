/*
 * Checks the four scanners that read one line of a file list: a request item's name, its size, a
 * date and a bracketed counter. Each scanner gets the column through an int pointer and returns
 * true only when it accepted a field. ScanFrom wraps a scan so that a failure also checks that the
 * column did not move. The last test runs the scanners in the order a list line holds its fields,
 * each one starting where the one before it stopped.
 */
#include "FileListScanner.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// How far a scan got: the position after it, or -1 when it failed (the position must
// then be unchanged).
template <typename Scan>
int ScanFrom(Scan scan, const std::string& line, int start = 0)
{
    int pos = start;
    // A failed scan must leave *pos alone, so that a caller can try another scanner at the same
    // column; -1 then marks the failure for the comparisons.
    if (!scan(&pos, line.c_str())) {
        EXPECT_EQ(pos, start) << "a failed scan moved the position in \"" << line << '"';
        return -1;
    }
    return pos;
}

TEST(ScanRequestItemName, TakesTheFirstWordOfTheFirstTenColumns)
{
    // A name must start within the first ten columns: nine spaces before X.ZIP pass and ten fail.
    // A leading '|' and control bytes are skipped. A name longer than 39 bytes keeps its first 39
    // and pos ends after them, 2 + 39 = 41.
    struct Case {
        std::string line;
        const char* name; // null: no name
        int end;
    } cases[] = {
        {"VESK.ZIP  12345  Vesk/2", "VESK.ZIP", 8},
        {"|README.TXT", "README.TXT", 11},
        {"\t\x01 | FILES.BBS", "FILES.BBS", 14},
        {"         X.ZIP", "X.ZIP", 14},
        {"          X.ZIP", nullptr, 0},
        {"", nullptr, 0},
        {"   ", nullptr, 0},
        {"  " + std::string(45, 'N'), "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN", 41},
        {"\x84RGER.TXT desc", "\x84RGER.TXT", 9},
    };
    for (const Case& c : cases) {
        CRequestItem item;
        // The name is sought from column 0 whatever pos holds: "VESK.ZIP" ends at 8 although 5 was
        // passed in. The 5 shows up again only when the scan fails and leaves pos unchanged.
        int pos = 5;
        const int found = ScanRequestItemName(item, &pos, c.line.c_str());
        EXPECT_EQ(found, c.name != nullptr) << c.line;
        if (c.name) {
            EXPECT_EQ(item.FileName(), c.name) << c.line;
            EXPECT_EQ(pos, c.end) << c.line;
        } else {
            EXPECT_EQ(pos, 5) << c.line;
        }
    }
}

TEST(ScanRequestItemSize, ReadsPlainGroupedFractionalAndKilobyteSizes)
{
    // A comma or dot before exactly three digits groups thousands. Before one or two digits it
    // starts a fraction of kilobytes: 1,5 gives 1.5 * 1024 = 1536, and 0,33k gives 337.92, cut to
    // 337. Lowercase k, kb, KB or kB multiplies by 1024, while a lone K or an MB is left unread.
    // Any value above 2147483647 fails.
    struct Case {
        const char* text;
        long size;  // 0: not a size
        int end;    // position after the scan from column 0
    } cases[] = {
        {"12345", 12345, 5},
        {" 12345 05-03-98", 12345, 7},
        {"12,345", 12345, 6},
        {"12.345", 12345, 6},
        {"1.234.567", 1234567, 9},
        {"123k desc", 125952, 5},
        {"123kb", 125952, 5},
        {"123 KB", 125952, 6},
        {"123 kB desc", 125952, 6},
        {"1,5", 1536, 3},
        {"2.50k desc", 2560, 6},
        {"1.5 MB", 1536, 4},
        {"0,33k ", 337, 6},
        {"123K", 123, 3},
        {"123Kx", 123, 3},
        {"123.", 123, 4},
        {"2147483647", 2147483647, 10},
        {"0", 0, 0},
        {"123x", 0, 0},
        {"123. desc", 0, 0},
        {"k123", 0, 0},
        {"12345678901234567890", 0, 0},
        {"2147483648", 0, 0},
        {"4294967296", 0, 0},
        {"9999999999999999999", 0, 0},
        {"3.000.000.000", 0, 0},
        {"9999999999999999,5", 0, 0},
    };
    for (const Case& c : cases) {
        CRequestItem item;
        // The 77 shows that a failed scan does not keep the old size, because every failing case
        // expects 0.
        item.SetFileSize(77);
        const int end = ScanFrom([&](int* pos, const char* line) {
            return ScanRequestItemSize(item, pos, line);
        }, c.text);
        EXPECT_EQ(item.FileSize(), c.size) << c.text;
        EXPECT_EQ(end, c.size ? c.end : -1) << c.text;
    }
}

TEST(ScanRequestItemDate, RecognisesDayMonthAndYear)
{
    // Day, month and an optional year are separated by '-', '.', blanks or tabs, and the month may
    // be a number or a name such as Mai. A trailing '+' or '*' is consumed. Slashes, day 0 or 32,
    // a year written first and a day standing alone all fail.
    struct Case {
        const char* text;
        int end; // -1: not a date
    } cases[] = {
        {"01-Jan-98+ desc", 10},
        {"31.12.1999 desc", 10},
        {"5 Mai 1998", 10},
        {"5 m\x84r 98*", 9},
        {"12.3", 4},
        {"03-12-98", 8},
        {"\t03\t12\t98 x", 9},
        {"03-12- desc", 7},
        {"32.01.98", -1},
        {"00.01.98", -1},
        {"12/03/98", -1},
        {"1998-03-12", -1},
        {"12", -1},
        {"12.Ju", -1},
        {"12.Foo.98", -1},
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanFrom(ScanRequestItemDate, c.text), c.end) << c.text;
}

TEST(ScanRequestCounter, AcceptsUpToNineDigitsOrBlanksInBrackets)
{
    // Leading blanks are skipped. Then one of [, ( or { must enclose up to nine digits or blanks
    // and be closed by its own partner, and a trailing '*' belongs to the counter. Ten digits, a
    // comma or mismatched brackets fail.
    struct Case {
        const char* text;
        int end; // -1: not a counter
    } cases[] = {
        {"[12] desc", 4},
        {"  ( 3) desc", 6},
        {"{}", 2},
        {"[12]* desc", 5},
        {"[123456789]", 11},
        {"[1234567890]", -1},
        {"[1,234]", -1},
        {"[12)", -1},
        {"[12", -1},
        {"12", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanFrom(ScanRequestCounter, c.text), c.end) << c.text;
}

TEST(FileListScanner, FieldsFollowOneAnotherOnALine)
{
    const char* line = "VESK.ZIP    12.345  05-03-98  [12]  File-request tool";
    CRequestItem item;
    int pos = 0;
    ASSERT_TRUE(ScanRequestItemName(item, &pos, line));
    ASSERT_TRUE(ScanRequestItemSize(item, &pos, line));
    // Right after the size the counter scan meets the date. It must fail without moving pos, so
    // the date scan still starts at the same column.
    EXPECT_FALSE(ScanRequestCounter(&pos, line)) << "the date comes first";
    ASSERT_TRUE(ScanRequestItemDate(&pos, line));
    ASSERT_TRUE(ScanRequestCounter(&pos, line));
    EXPECT_EQ(item.FileName(), "VESK.ZIP");
    EXPECT_EQ(item.FileSize(), 12345);
    // The counter scan stops right after its closing bracket, so the description keeps its two
    // leading blanks.
    EXPECT_STREQ(line + pos, "  File-request tool");
}

} // namespace
