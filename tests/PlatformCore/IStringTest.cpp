/*
 * Checks IString, a byte string whose length is kept apart from any NUL, so embedded NULs survive
 * construction, comparison, search and concatenation. Positions count from 1, and 0 means "not
 * found" in subString, indexOf, lastIndexOf, the index operator, remove and insert. Case folding
 * and whitespace cover only ASCII and leave higher bytes as they are. Bytes and Sign turn results
 * into forms that gtest can compare and print.
 */
#include "IException.h"
#include "IString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

// The bytes of an IString, NULs included, for comparisons that show them.
std::string Bytes(const IString& s)
{
    // Builds with the explicit length, so bytes after a NUL are kept and shown in failure
    // messages.
    return std::string(static_cast<const char*>(s), s.length());
}

int Sign(int value)
{
    // Reduces a comparison result to -1, 0 or 1: for 7, (1) - (0) = 1; for -3, (0) - (1) = -1.
    return (value > 0) - (value < 0);
}

TEST(IStringTest, ConstructionGivesTheExpectedBytes)
{
    const struct {
        IString value;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {IString(), "", "default is empty"},
        {IString(static_cast<const char*>(nullptr)), "", "null text is empty"},
        {IString("abc"), "abc", "text"},
        {IString("a\0b", 3), std::string("a\0b", 3), "buffer keeps embedded NUL"},
        {IString('x'), "x", "char is one byte"},
        {IString(static_cast<unsigned char>(0x84)), "\x84", "unsigned char is one byte"},
        {IString(-5), "-5", "int"},
        {IString(4000000000u), "4000000000", "unsigned"},
        {IString(LONG_MIN), "-9223372036854775808", "long"},
        {IString(ULONG_MAX), "18446744073709551615", "unsigned long"},
        {IString(0.1), "0.1", "double, shortest exact text"},
        {IString(-2.5), "-2.5", "negative double"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bytes(c.value), c.bytes) << c.reason;
}

TEST(IStringTest, ConversionToConstCharIsNulTerminated)
{
    IString s("a\0b", 3);
    EXPECT_EQ(s.length(), 3u);
    // strlen stops at the NUL after "a", while length() counts all three bytes, and a terminating
    // NUL follows them.
    EXPECT_EQ(std::strlen(s), 1u);
    EXPECT_EQ(static_cast<const char*>(s)[3], '\0');
    EXPECT_STREQ(IString(), "");
}

TEST(IStringTest, OrderIsByUnsignedBytesWithPrefixFirst)
{
    const struct {
        IString a;
        IString b;
        int sign;
        const char* reason;
    } cases[] = {
        {"Zoo.arj", "abc.zip", -1, "upper case before lower case"},
        {"ABC.ZIP", "ABCD.ZIP", -1, "dot before letter"},
        {"ab", "abc", -1, "prefix first"},
        {"", "a", -1, "empty first"},
        {"\x84", "z", 1, "code-page bytes above ASCII"},
        {IString("a\0b", 3), "a", 1, "bytes after a NUL count"},
        {IString("a\0b", 3), IString("a\0c", 3), -1, "compared past a NUL"},
        {"FILE.ZIP", "file.zip", -1, "case distinct"},
        {"same", "same", 0, "equal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Every operator, including those with swapped operands, must agree with the one expected
        // sign.
        EXPECT_EQ(c.a == c.b, c.sign == 0);
        EXPECT_EQ(c.a != c.b, c.sign != 0);
        EXPECT_EQ(c.a < c.b, c.sign < 0);
        EXPECT_EQ(c.a > c.b, c.sign > 0);
        EXPECT_EQ(c.b < c.a, c.sign > 0);
        EXPECT_EQ(c.a <= c.b, c.sign <= 0);
        EXPECT_EQ(c.a >= c.b, c.sign >= 0);
    }
}

TEST(IStringTest, ComparesWithPlainText)
{
    IString abc("abc");
    EXPECT_TRUE(abc == "abc");
    EXPECT_TRUE("abc" == abc);
    EXPECT_TRUE(abc != "abd");
    EXPECT_TRUE(abc < "abd");
    EXPECT_TRUE("abd" > abc);
    EXPECT_TRUE(abc > "ab");
    // Plain text ends at its NUL, so the two-byte IString differs from "a". A null pointer
    // compares as empty.
    EXPECT_FALSE(IString("a\0", 2) == "a");
    EXPECT_TRUE(IString() == static_cast<const char*>(nullptr));
}

TEST(IStringTest, CaseInsensitiveCompareFoldsOnlyAToZ)
{
    // Folding maps A to Z onto lower case, which is why '[' (0x5B) sorts before 'A': it is
    // compared with 'a' (0x61). A bound compares only that many bytes. A bound of 12 covers
    // exactly "/HOME/LISTS/", and with a bound of 4 "ab" ends first and sorts before "abcd".
    const struct {
        IString a;
        IString b;
        unsigned long maxLength;
        int sign;
        const char* reason;
    } cases[] = {
        {"FidoNet", "fidonet", ULONG_MAX, 0, "letters fold"},
        {"a", "B", ULONG_MAX, -1, "order of folded letters"},
        {"[", "A", ULONG_MAX, -1, "A folds to a, which is above ["},
        {"\x8E", "\x84", ULONG_MAX, 1, "umlauts keep their bytes"},
        {"abc", "ABCD", ULONG_MAX, -1, "prefix first"},
        {"/HOME/LISTS/x.lst", "/home/lists/", 12, 0, "bounded to a prefix"},
        {"abc", "abd", 2, 0, "difference beyond the bound"},
        {"ab", "abcd", 4, -1, "shorter within the bound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // ULONG_MAX only selects the two-argument form, which has no bound.
        int result = c.maxLength == ULONG_MAX ? IString::compareIgnoringCase(c.a, c.b)
                                              : IString::compareIgnoringCase(c.a, c.b, c.maxLength);
        EXPECT_EQ(Sign(result), c.sign);
    }
}

TEST(IStringTest, SubStringCountsFromOneAndPads)
{
    const IString s("abcdef");
    // Start 0 acts like 1, and a start past the end gives empty. With a length the result is
    // padded to exactly that length, so subString(5, 4) of "abcdef" is "ef" plus two pad bytes,
    // which are blanks unless given.
    EXPECT_EQ(s.subString(3), "cdef");
    EXPECT_EQ(s.subString(1), "abcdef");
    EXPECT_EQ(s.subString(7), "");
    EXPECT_EQ(s.subString(0), "abcdef");
    EXPECT_EQ(s.subString(3, 2), "cd");
    EXPECT_EQ(s.subString(5, 4), "ef  ");
    EXPECT_EQ(s.subString(5, 4, '.'), "ef..");
    EXPECT_EQ(s.subString(9, 2), "  ");
    EXPECT_EQ(s.subString(2, 0), "");
    EXPECT_EQ(Bytes(IString("a\0b", 3).subString(2)), std::string("\0b", 2));
}

TEST(IStringTest, IndexOfFindsFirstOccurrenceFromStart)
{
    const IString s("abcabc");
    // "bc" from 3 in "abcabc" skips the match at 2 and finds 5; from 6 nothing remains. Start 0
    // acts like 1, and an empty pattern or a start past the end gives 0.
    const struct {
        IString pattern;
        unsigned long start;
        unsigned long expected;
    } cases[] = {
        {"bc", 1, 2},  {"bc", 2, 2}, {"bc", 3, 5}, {"bc", 6, 0},
        {"abcabc", 1, 1}, {"abcabcd", 1, 0}, {"x", 1, 0}, {"", 1, 0},
        {"a", 0, 1},   {"c", 99, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.indexOf(c.pattern, c.start), c.expected) << c.pattern << " from " << c.start;
    EXPECT_EQ(s.indexOf('c'), 3u);
    EXPECT_EQ(s.indexOf('c', 4), 6u);
    EXPECT_EQ(s.indexOf('x'), 0u);
    // The search runs past the embedded NUL and finds 'b' at 3.
    EXPECT_EQ(IString("a\0b", 3).indexOf('b'), 3u);
    EXPECT_TRUE(s.includes("cab"));
    EXPECT_FALSE(s.includes('z'));
}

TEST(IStringTest, LastIndexOfSearchesBackwardsFromStart)
{
    const IString path("dir\\sub\\name.ext");
    // In "dir\sub\name.ext" the backslashes sit at 4 and 8; searching back from 7 finds 4, and
    // from 3 finds nothing.
    EXPECT_EQ(path.lastIndexOf('\\'), 8u);
    EXPECT_EQ(path.lastIndexOf('\\', 7), 4u);
    EXPECT_EQ(path.lastIndexOf('\\', 3), 0u);
    EXPECT_EQ(path.lastIndexOf('/'), 0u);
    EXPECT_EQ(path.lastIndexOf("\\s"), 4u);
    EXPECT_EQ(path.lastIndexOf("ext"), 14u);
    // A match must begin at or before start: "ext" begins at 14, so from 13 it is not found.
    EXPECT_EQ(path.lastIndexOf("ext", 13), 0u);
    EXPECT_EQ(path.lastIndexOf(""), 0u);
    // Start 0 finds nothing, although 'd' is at 1.
    EXPECT_EQ(path.lastIndexOf('d', 0), 0u);
}

TEST(IStringTest, IndexOfIgnoringCaseFoldsOnlyAToZ)
{
    EXPECT_EQ(IString("readme.TXT").indexOfIgnoringCase("txt"), 8u);
    // From 2, "ABC" at 1 is skipped and the lower-case copy at 4 is found.
    EXPECT_EQ(IString("ABCabc").indexOfIgnoringCase("abc", 2), 4u);
    // Bytes above ASCII do not fold, so 0x84 is not found in text holding 0x8E.
    EXPECT_EQ(IString("gro\x8E").indexOfIgnoringCase("\x84"), 0u);
    EXPECT_EQ(IString("abc").indexOfIgnoringCase(""), 0u);
    EXPECT_EQ(IString("ab").indexOfIgnoringCase("abc"), 0u);
}

TEST(IStringTest, StripRemovesWhiteSpaceOrOneByteAtTheEnds)
{
    // Whitespace here is blank, tab, CR and LF; byte 0x84 is not whitespace and stays.
    const struct {
        IString input;
        IString both;
        IString leading;
        IString trailing;
    } whiteSpace[] = {
        {"  a b \t\r\n", "a b", "a b \t\r\n", "  a b"},
        {" \t ", "", "", ""},
        {"", "", "", ""},
        {"x", "x", "x", "x"},
        {"\x84 ", "\x84", "\x84 ", "\x84"},
    };
    for (const auto& c : whiteSpace) {
        EXPECT_EQ(IString(c.input).strip(), c.both) << c.input;
        EXPECT_EQ(IString(c.input).stripLeading(), c.leading) << c.input;
        EXPECT_EQ(IString(c.input).stripTrailing(), c.trailing) << c.input;
    }
    EXPECT_EQ(IString("--a-b--").strip('-'), "a-b");
    EXPECT_EQ(IString("--a-b--").stripLeading('-'), "a-b--");
    EXPECT_EQ(IString("--a-b--").stripTrailing('-'), "--a-b");
    EXPECT_EQ(IString("----").strip('-'), "");
    // With a given byte, only that byte is removed, so the tab stays.
    EXPECT_EQ(IString(" \ta ").strip(' '), "\ta");

    IString s("  x  ");
    // strip changes the string in place; the loop above calls it on temporaries and compares the
    // value it returns.
    s.strip();
    EXPECT_EQ(s, "x") << "strip changes the string itself";
}

TEST(IStringTest, NumbersReadLikeAtol)
{
    // asInt skips leading blanks and tabs, takes one optional sign directly before the digits,
    // reads decimal digits up to any other byte, and saturates at LONG_MAX or LONG_MIN. asUnsigned
    // wraps a negative value, so "-17" gives 0 - 17ul. It gives ULONG_MAX when the magnitude
    // overflows, and turns the smallest long into 9223372036854775808.
    const struct {
        IString text;
        long asInt;
        unsigned long asUnsigned;
        const char* reason;
    } cases[] = {
        {"42", 42, 42, "digits"},
        {"  -17xyz", -17, 0 - 17ul, "blanks, sign, stop at other byte"},
        {"\t+5", 5, 5, "tab and plus"},
        {"12 34", 12, 12, "stops at a blank"},
        {"abc", 0, 0, "no digits"},
        {"", 0, 0, "empty"},
        {"--5", 0, 0, "one sign only"},
        {"- 5", 0, 0, "no blank after the sign"},
        {"0x1F", 0, 0, "no hexadecimal"},
        {"4294967296", 4294967296L, 4294967296ul, "beyond 32 bits"},
        {"99999999999999999999", LONG_MAX, ULONG_MAX, "saturates"},
        {"-99999999999999999999", LONG_MIN, ULONG_MAX, "saturates negative"},
        {"-9223372036854775808", LONG_MIN, 9223372036854775808ul, "smallest long"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text.asInt(), c.asInt) << c.reason;
        EXPECT_EQ(c.text.asUnsigned(), c.asUnsigned) << c.reason;
    }
}

TEST(IStringTest, IsDigitsNeedsOnlyDigits)
{
    EXPECT_TRUE(IString("0123456789").isDigits());
    EXPECT_FALSE(IString("").isDigits());
    EXPECT_FALSE(IString("12a").isDigits());
    EXPECT_FALSE(IString(" 12").isDigits());
    EXPECT_FALSE(IString("-1").isDigits());
    // The whole length is checked, so the NUL after "1" fails.
    EXPECT_FALSE(IString("1\0", 2).isDigits());
}

TEST(IStringTest, CaseMappingTouchesOnlyAToZ)
{
    // '[', '`', '{' and '@' sit beside the letter ranges and stay unchanged, as do bytes above
    // ASCII.
    EXPECT_EQ(IString("aBz[`{\x84\x8E").upperCase(), "ABZ[`{\x84\x8E");
    EXPECT_EQ(IString("AbZ@[\x8E\x84").lowerCase(), "abz@[\x8E\x84");
}

TEST(IStringTest, FormatsLikePrintf)
{
    EXPECT_EQ(IString::format("%04X%04X", 0x1au, 0xbeefu), "001ABEEF");
    EXPECT_EQ(IString::format("%ld %s\n", 17L, "Area"), "17 Area\n");
    // 366 is 0x16E and 86399 is 0x1517F, padded to 3 and 5 digits.
    EXPECT_EQ(IString::format("%03X%05lX.TIC", 366u, 86399ul), "16E1517F.TIC");
    EXPECT_EQ(IString::format("%s", ""), "");
    // A 1000-byte argument checks that long results come back whole.
    const std::string longText(1000, 'x');
    EXPECT_EQ(Bytes(IString::format("<%s>", longText.c_str())), "<" + longText + ">");
}

TEST(IStringTest, ConcatenationKeepsAllBytes)
{
    IString s("a\0", 2);
    s += "b";
    EXPECT_EQ(Bytes(s), std::string("a\0b", 3));
    EXPECT_EQ(Bytes(s + IString("\0", 1)), std::string("a\0b\0", 4));
    EXPECT_EQ(IString("x") + "y", "xy");
    EXPECT_EQ("x" + IString("y"), "xy");
    EXPECT_EQ(IString("x") + 'y', "xy");
    EXPECT_EQ('x' + IString("y"), "xy");
    EXPECT_EQ(IString("dir/") + IString("FILES.BBS"), "dir/FILES.BBS");

    IString counter("n=");
    // An int appends its decimal text "5", not a byte of value 5.
    counter += 5;
    counter += 'x';
    EXPECT_EQ(counter, "n=5x") << "numbers append as decimal text, a char as its byte";
}

TEST(IStringTest, IndexOperatorCountsFromOne)
{
    IString s("abc");
    EXPECT_EQ(s[1], 'a');
    EXPECT_EQ(s[3], 'c');
    s[2] = 'X';
    EXPECT_EQ(s, "aXc");
    // Both 0 and one past the length throw, as does any index into an empty string.
    EXPECT_THROW(s[0], IInvalidParameter);
    EXPECT_THROW(s[4], IInvalidParameter);
    const IString empty;
    EXPECT_THROW(empty[1], IInvalidParameter);
}

TEST(IStringTest, RemoveInsertAndChange)
{
    // remove(2, 3) drops "bcd". Without a count it removes to the end, a start past the end
    // changes nothing, and a count past the end is cut.
    EXPECT_EQ(IString("abcdef").remove(2, 3), "aef");
    EXPECT_EQ(IString("abcdef").remove(4), "abc");
    EXPECT_EQ(IString("abcdef").remove(9, 1), "abcdef");
    EXPECT_EQ(IString("abcdef").remove(5, 99), "abcd");
    EXPECT_EQ(IString("abc").insert("XY"), "XYabc");
    // insert places the text after the given number of bytes. By default it goes at the front, and
    // when the position is past the end it is appended.
    EXPECT_EQ(IString("abc").insert("XY", 2), "abXYc");
    EXPECT_EQ(IString("abc").insert("XY", 9), "abcXY");
    EXPECT_EQ(IString("a%Fb%F").change("%F", "file"), "afilebfile");
    EXPECT_EQ(IString("aaa").change("a", "aa"), "aaaaaa") << "replacements are not searched again";
    // change replaces every match from start on, so from 3 only the second dot goes. An empty
    // pattern changes nothing.
    EXPECT_EQ(IString("a.b.c").change(".", "", 3), "a.bc");
    EXPECT_EQ(IString("abc").change("", "x"), "abc");
}

} // namespace
