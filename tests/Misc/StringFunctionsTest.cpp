/*
 * Table tests for the string helpers: bounded copying, byte comparison, searching that folds only
 * A to Z, and numbers and file sizes with dotted thousands, each written into the buffer size its
 * header declares.
 */
#include "StringFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

TEST(StrCopy, KeepsAtMostSizeMinusOneBytesAndAlwaysEnds)
{
    struct Case {
        const char* src;
        int size;
        const char* expected;
    } cases[] = {
        {"abcdef", 4, "abc"},
        {"abcdef", 7, "abcdef"},
        {"abcdef", 100, "abcdef"},
        {"abcdef", 1, ""},
        {"", 5, ""},
    };
    for (const Case& c : cases) {
        char dst[8];
        // The X filler reveals any byte written past the terminator.
        std::memset(dst, 'X', sizeof dst);
        EXPECT_EQ(StrCopy(dst, c.src, c.size), dst);
        EXPECT_STREQ(dst, c.expected) << c.src << " size " << c.size;
        // For "abcdef" with size 4, "abc" plus its terminator uses 4 bytes, so dst[4] must still
        // be X.
        size_t used = std::strlen(c.expected) + 1;
        if (used < sizeof dst) {
            EXPECT_EQ(dst[used], 'X') << "wrote past the terminator";
        }
    }

    char untouched[2] = {'X', 'X'};
    // Size 0 leaves room for nothing, so not even a terminator may be written.
    StrCopy(untouched, "abc", 0);
    EXPECT_EQ(untouched[0], 'X');
}

TEST(StrniCmp, ComparesBytesExactlyUpToTheShorterText)
{
    struct Case {
        const char* a;
        const char* b;
        int n;
        int sign;
    } cases[] = {
        {"abc", "abd", 2, 0},
        {"abc", "abd", 3, -1},
        {"abd", "abc", 3, 1},
        {"ab", "abcd", 4, 0},       // a prefix compares equal
        {"abcd", "ab", 4, 0},
        {"Files", "files", 5, -1},  // case matters
        {"abc", "xyz", 0, 0},
        {"\x84", "a", 1, 1},        // bytes count unsigned: an umlaut is above ASCII
    };
    for (const Case& c : cases) {
        int result = StrniCmp(c.a, c.b, c.n);
        // The result is reduced to -1, 0 or 1 before comparing.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b << " over " << c.n;
    }
    // The result is the difference of the bytes read as unsigned: 0x84 - 'a' is 132 - 97 = 35.
    EXPECT_EQ(StrniCmp("\x84", "a", 1), 0x84 - 'a');
}

TEST(StriStr, FindsTheLeftmostMatchFoldingOnlyAToZ)
{
    struct Case {
        const char* text;
        const char* pattern;
        int offset;  // -1: not found
    } cases[] = {
        {"README.TXT", "txt", 7},
        {"readme.txt", "TXT", 7},
        {"abc", "", 0},
        {"", "", 0},
        {"", "a", -1},
        {"abc", "abcd", -1},
        {"abcabc", "BC", 1},               // the leftmost of two
        {"aaab", "aab", 1},                // a failed try must not skip the match
        {"xaXa", "xa", 0},
        {"M\x8eRCHEN", "m\x84rchen", -1},  // umlauts do not fold
        {"M\x8eRCHEN", "m\x8erchen", 0},
        {"a[b", "[B", 1},                  // "[" is not a folded "{"
        {"a{b", "[B", -1},
    };
    // '[' and '{' differ by 0x20 just as 'A' and 'a' do, so the last two cases show that only
    // letters fold.
    for (const Case& c : cases) {
        const char* found = StriStr(c.text, c.pattern);
        if (c.offset < 0)
            EXPECT_EQ(found, nullptr) << c.text << " / " << c.pattern;
        else
            EXPECT_EQ(found, c.text + c.offset) << c.text << " / " << c.pattern;
    }
}

TEST(LongToAscii, GroupsThousandsWithDots)
{
    struct Case {
        long value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {-100, "-100"},
        {-1234, "-1.234"},
        {1234567, "1.234.567"},
        {100000, "100.000"},
        {INT32_MIN, "-2.147.483.648"},
        {LONG_MAX, "9.223.372.036.854.775.807"},
        {LONG_MIN, "-9.223.372.036.854.775.808"},
    };
    for (const Case& c : cases) {
        char buf[LongToAsciiBufferSize];
        EXPECT_EQ(LongToAscii(buf, c.value), buf);
        EXPECT_STREQ(buf, c.expected);
    }
    char longest[LongToAsciiBufferSize];
    // The LONG_MIN text, 26 characters for a 64-bit long, plus its terminator must exactly fill
    // the declared buffer size.
    EXPECT_EQ(std::strlen(LongToAscii(longest, LONG_MIN)) + 1, size_t(LongToAsciiBufferSize));
}

TEST(FormatSize, ChoosesTheUnitAndTenthsRoundedDown)
{
    // The tenths are the rest below the unit times ten divided by the unit: 1100 bytes leave 76,
    // and 760 / 1024 gives 0, shown as "1,0 kB"; a zero rest shows no fraction, and for MB the
    // rest counts in whole kB, so 1023 extra bytes show none.
    struct Case {
        unsigned long size;
        const char* expected;
    } cases[] = {
        {0, "0 Bytes"},
        {1, "1 Bytes"},
        {1023, "1.023 Bytes"},
        {1024, "1 kB"},
        {1100, "1,0 kB"},   // a rest below a tenth still shows
        {1536, "1,5 kB"},
        // The digit is tenths of the unit, not the leading decimal digit of the
        // rest in bytes: 1324 bytes are 1.29 kB, and 2047 bytes 1.99 kB, never "1,1".
        {1324, "1,2 kB"},
        {2047, "1,9 kB"},   // never rounds up into the next unit
        {1048575, "1.023,9 kB"},
        {1048576, "1 MB"},
        {1048576 + 1023, "1 MB"},  // for MB only whole kB count
        {1048576 + 1024, "1,0 MB"},
        {1572864, "1,5 MB"},
        {1023UL * 1048576, "1.023 MB"},
        {5UL * 1024 * 1048576, "5.120 MB"},
    };
    for (const Case& c : cases) {
        char buf[FormatSizeBufferSize];
        EXPECT_EQ(FormatSize(buf, c.size), buf);
        EXPECT_STREQ(buf, c.expected) << c.size;
    }
    char longest[FormatSizeBufferSize];
    // ULONG_MAX gives the longest text, which with its terminator must exactly fill the declared
    // buffer.
    EXPECT_EQ(std::strlen(FormatSize(longest, ULONG_MAX)) + 1, size_t(FormatSizeBufferSize));
}

}
