/*
 * Tests C_String, a byte string with an explicit length: construction from numbers and texts,
 * checked indexing that throws C_AccessError with a C_FaultText message, prefix equality,
 * substrings and searches that clip or refuse positions out of range, number parsing, and editing.
 * Many cases pass a pointer into the string itself, or grow it past 64 bytes, so that an operation
 * must read its argument before it changes or replaces its own storage.
 */
#include "C_Exception.h"
#include "C_String.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

std::string str(const C_String& s)
{
    // Built from Length, not from a terminator, so the expectations see exactly the counted bytes.
    return std::string(static_cast<const char*>(s), s.Length());
}

} // namespace

TEST(String, ConstructionAndAssignment)
{
    EXPECT_EQ(str(C_String()), "");
    EXPECT_EQ(str(C_String(static_cast<const char*>(nullptr))), "");
    EXPECT_EQ(str(C_String("abc")), "abc");
    EXPECT_EQ(str(C_String(-42L)), "-42");
    // These limits assume a 64-bit long.
    EXPECT_EQ(str(C_String(LONG_MAX)), "9223372036854775807");
    EXPECT_EQ(str(C_String(ULONG_MAX)), "18446744073709551615");

    C_String s("something long enough to need more than sixty-four bytes of storage, surely");
    s = 'x';
    EXPECT_EQ(str(s), "x");
    // Doubles and floats are rendered with six decimals.
    s = 1.5;
    EXPECT_EQ(str(s), "1.500000");
    s = 0.25f;
    EXPECT_EQ(str(s), "0.250000");
    s = 7UL;
    EXPECT_EQ(str(s), "7");
    s = "ab";
    // The new value starts inside the old storage, so it must be read before that storage is
    // replaced.
    s = static_cast<const char*>(s) + 1; // a text inside the string itself
    EXPECT_EQ(str(s), "b");
    s = s;
    EXPECT_EQ(str(s), "b");
}

TEST(String, CopiesShareNothing)
{
    C_String a("abc");
    C_String b(a);
    // Writing into the copy leaves a alone: each C_String has its own storage.
    b.SetAt(0, 'x');
    C_String c;
    c = a;
    c.Append("d");
    EXPECT_EQ(str(a), "abc");
    EXPECT_EQ(str(b), "xbc");
    EXPECT_EQ(str(c), "abcd");
}

TEST(String, IndexingIsCheckedAndGivesUnsignedCharacters)
{
    C_String s("abc");
    EXPECT_EQ(s[0], 'a');
    EXPECT_EQ(s[2], 'c');
    EXPECT_THROW(s[3], C_AccessError);
    EXPECT_THROW(s[-1], C_AccessError);
    EXPECT_THROW(s.SetAt(3, 'x'), C_AccessError);
    EXPECT_THROW(s.SetAt(-1, 'x'), C_AccessError);
    EXPECT_EQ(str(s), "abc");

    s.SetAt(1, 0x84);
    // The byte 0x84 comes back as 132, not negative, because indexing yields unsigned characters.
    EXPECT_EQ(s[1], 0x84);
}

TEST(String, IndexFaultCarriesTheStringMessage)
{
    try {
        C_String("abc")[3];
        FAIL() << "no exception";
    } catch (const C_AccessError& e) {
        std::string text(e.Text());
        // The message follows C_FaultText's layout and names C_String.cpp.
        EXPECT_EQ(text.rfind("Datei C_String.cpp, Zeile ", 0), 0u) << text;
        EXPECT_NE(text.find(":\nUngültiger String-Index."), std::string::npos) << text;
    }
}

TEST(String, EqualityLooksOnlyAtTheStringsOwnLength)
{
    C_String abc("abc");
    EXPECT_TRUE(abc == "abc");
    EXPECT_TRUE(abc == "abcdef"); // prefix lookups rely on this
    EXPECT_FALSE(abc == "ab");
    EXPECT_FALSE(abc == "abd");
    // An empty string compares equal to anything, since none of its characters is looked at.
    EXPECT_TRUE(C_String() == "anything");

    EXPECT_EQ(abc.Compare("abc"), 0);
    // Compare, unlike ==, orders a prefix before the longer text, and it compares bytes as
    // unsigned, so 0x84 sorts after 'z'.
    EXPECT_LT(abc.Compare("abcdef"), 0);
    EXPECT_GT(abc.Compare("ab"), 0);
    EXPECT_GT(C_String("\x84").Compare("z"), 0);
}

TEST(String, SubStringsStayInsideTheText)
{
    const C_String s("abcdef");
    struct Case {
        int pos, n;
        const char* expected;
    };
    const Case cases[] = {
        {0, 3, "abc"},
        {2, 2, "cd"},
        {4, 10, "ef"},     // cut at the end
        {-3, 2, "ab"},     // a negative start counts as 0
        {6, 1, ""},        // at the end
        {9, 1, ""},        // beyond
        {1, 0, ""},
        {1, -4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(s.SubString(c.pos, c.n)), c.expected) << c.pos << "," << c.n;

    EXPECT_EQ(str(s.SubString(3)), "def");
    EXPECT_EQ(str(s.SubString(7)), "");
    EXPECT_EQ(str(s.Left(2)), "ab");
    EXPECT_EQ(str(s.Left(10)), "abcdef");
    EXPECT_EQ(str(s.Left(-1)), "");
    EXPECT_EQ(str(s.Right(2)), "ef");
    EXPECT_EQ(str(s.Right(6)), "abcdef");
    EXPECT_EQ(str(s.Right(10)), "abcdef");
    // Left and Right cap the count at the length, and a negative count gives an empty string.
    EXPECT_EQ(str(s.Right(-1)), "");
    EXPECT_EQ(str(s.Reverse()), "fedcba");
    // Odd and even lengths are both reversed fully; the middle character of "abcde" stays in
    // place.
    EXPECT_EQ(str(C_String("abcde").Reverse()), "edcba");
    EXPECT_EQ(str(C_String().Reverse()), "");
}

TEST(String, ForwardSearches)
{
    const C_String s("abcabc");
    EXPECT_EQ(s.Find('b', 0), 1);
    EXPECT_EQ(s.Find('b', 2), 4);
    EXPECT_EQ(s.Find('b', 5), C_String::notFound);
    EXPECT_EQ(s.Find('a', 6), C_String::notFound);
    // Unlike SubString, Find does not clip a negative start: it finds nothing.
    EXPECT_EQ(s.Find('a', -1), C_String::notFound);
    EXPECT_EQ(C_String("x\x84y").Find(0x84, 0), 1);

    EXPECT_EQ(s.Find("ca", 0), 2);
    EXPECT_EQ(s.Find("bc", 2), 4);
    EXPECT_EQ(s.Find("bc", 5), C_String::notFound);
    EXPECT_EQ(s.Find("bc", -1), C_String::notFound);
    EXPECT_EQ(s.Find("bc", 6), C_String::notFound);
    // An empty pattern is never found.
    EXPECT_EQ(s.Find("", 0), C_String::notFound);

    EXPECT_EQ(s.FindOneOf("xc", 0), 2);
    EXPECT_EQ(s.FindOneOf("xc", 3), 5);
    EXPECT_EQ(s.FindOneOf("xyz", 0), C_String::notFound);
    EXPECT_EQ(s.FindOneOf("a", 7), C_String::notFound);
}

TEST(String, BackwardSearches)
{
    EXPECT_EQ(C_String("abcxabc").RevFind("abc", C_String::eos), 4);
    EXPECT_EQ(C_String("xabc").RevFind("abc", C_String::eos), 1);
    EXPECT_EQ(C_String("abx").RevFind("abc", C_String::eos), C_String::notFound);
    EXPECT_EQ(C_String("abcxabc").RevFind("abc", 5), 0);  // must lie wholly within 0..pos
    EXPECT_EQ(C_String("abcxabc").RevFind("abc", 6), 4);
    // A position past the end counts as the end.
    EXPECT_EQ(C_String("abcxabc").RevFind("abc", 99), 4);
    EXPECT_EQ(C_String("abc").RevFind("abcd", C_String::eos), C_String::notFound);
    EXPECT_EQ(C_String("abc").RevFind("", C_String::eos), C_String::notFound);

    const C_String s("a.b.c");
    EXPECT_EQ(s.RevFind('.', C_String::eos), 3);
    EXPECT_EQ(s.RevFind('.', 2), 1);
    // The search includes pos itself: from 2 it finds the dot at 1, and from 0 there is none.
    EXPECT_EQ(s.RevFind('.', 0), C_String::notFound);
    EXPECT_EQ(s.RevFind('a', -2), C_String::notFound);
    EXPECT_EQ(C_String().RevFind('a', C_String::eos), C_String::notFound);

    EXPECT_EQ(s.RevFindOneOf("bc", C_String::eos), 4);
    EXPECT_EQ(s.RevFindOneOf("bc", 3), 2);
    EXPECT_EQ(s.RevFindOneOf("xy", C_String::eos), C_String::notFound);
}

TEST(String, NumberConversions)
{
    EXPECT_EQ(C_String(" 42abc").AsLong(), 42);
    EXPECT_EQ(C_String("abc").AsLong(), 0);
    EXPECT_EQ(C_String("-17").AsLong(), -17);
    // Values out of range saturate at LONG_MAX or ULONG_MAX; leading blanks are skipped and
    // parsing stops at the first character that does not fit.
    EXPECT_EQ(C_String("99999999999999999999").AsLong(), LONG_MAX);
    EXPECT_EQ(C_String("99999999999999999999").AsULong(), ULONG_MAX);
    EXPECT_EQ(C_String("4000000000").AsULong(), 4000000000UL);
    EXPECT_DOUBLE_EQ(C_String(" 2.5x").AsDouble(), 2.5);
    EXPECT_DOUBLE_EQ(C_String("x").AsDouble(), 0.0);
}

TEST(String, AppendAndPlus)
{
    C_String s("a");
    s.Append(C_String("b")).Append("c").Append('d').Append(-5L).Append(6UL);
    EXPECT_EQ(str(s), "abcd-56");
    // Appending a NUL character or a null text changes nothing.
    s.Append('\0').Append(static_cast<const char*>(nullptr));
    EXPECT_EQ(str(s), "abcd-56");

    const C_String a("x");
    EXPECT_EQ(str(a + C_String("y")), "xy");
    EXPECT_EQ(str(a + "y"), "xy");
    EXPECT_EQ(str(a + 'y'), "xy");
    EXPECT_EQ(str(a + 12L), "x12");
    EXPECT_EQ(str(a + 12UL), "x12");
    // operator+ leaves its left operand unchanged.
    EXPECT_EQ(str(a), "x");
}

TEST(String, AppendingAStringToItselfDoublesIt)
{
    C_String small("abc");
    small.Append(small);
    EXPECT_EQ(str(small), "abcabc");

    // 40 characters fill the first 64 bytes so that doubling must grow the storage.
    C_String large(std::string(40, 'q').c_str());
    large.Append(large);
    EXPECT_EQ(str(large), std::string(80, 'q'));
    // Appending the own text as a plain pointer doubles it too, while the storage must grow again
    // from 80 to 160 bytes.
    large.Append(static_cast<const char*>(large));
    EXPECT_EQ(str(large), std::string(160, 'q'));
}

TEST(String, SetAtWithATextFillsAGapWithBlanks)
{
    struct Case {
        const char* start;
        int pos;
        const char* text;
        const char* expected;
    };
    // Writing at 5 into "abc" puts blanks at 3 and 4; a write reaching past the end lengthens the
    // string, and even an empty text fills the gap, so "abc" at 4 becomes "abc ".
    const Case cases[] = {
        {"abc", 5, "xy", "abc  xy"},
        {"abc", 3, "xy", "abcxy"},
        {"abcdef", 1, "xy", "axydef"},
        {"abc", 2, "xyz", "abxyz"},
        {"abc", 0, "", "abc"},
        {"abc", 4, "", "abc "},
    };
    for (const Case& c : cases) {
        C_String s(c.start);
        s.SetAt(c.pos, c.text);
        EXPECT_EQ(str(s), c.expected) << c.start << " at " << c.pos;
    }

    C_String s("abc");
    EXPECT_THROW(s.SetAt(-1, "x"), C_AccessError);
    // The source is the string itself: 97 blanks fill positions 3 to 99 and "abc" is copied from
    // the old text.
    s.SetAt(100, static_cast<const char*>(s));
    EXPECT_EQ(str(s), "abc" + std::string(97, ' ') + "abc");
}

TEST(String, InsertAtTakesPositionsFromZeroToTheLength)
{
    struct Case {
        int pos;
        const char* expected;
    };
    const Case cases[] = {
        {0, "XYabc"}, {1, "aXYbc"}, {3, "abcXY"}, {4, "abc"}, {-1, "abc"},
    };
    for (const Case& c : cases) {
        C_String s("abc");
        s.InsertAt(c.pos, "XY");
        EXPECT_EQ(str(s), c.expected) << c.pos;
    }
    C_String s("abc");
    s.InsertAt(1, static_cast<const char*>(s));
    // Inserting "abc" from the string itself at 1 gives "a" + "abc" + "bc".
    EXPECT_EQ(str(s), "aabcbc");
}

TEST(String, RemoveStaysInsideTheText)
{
    struct Case {
        int pos, n;
        const char* expected;
    };
    const Case cases[] = {
        {1, 2, "adef"},
        {1, 0, "a"},      // a count of 0 removes to the end
        {1, -3, "a"},
        {4, 10, "abcd"},  // more than remain
        {0, 6, ""},
        {6, 1, "abcdef"}, // at the end: nothing
        {9, 1, "abcdef"},
        {-1, 2, "abcdef"},
    };
    for (const Case& c : cases) {
        C_String s("abcdef");
        s.Remove(c.pos, c.n);
        EXPECT_EQ(str(s), c.expected) << c.pos << "," << c.n;
    }
}

TEST(String, Replace)
{
    C_String s("aaaa");
    // Matches are taken left to right without overlap: "aaaa" holds two "aa", and each becomes
    // "a".
    s.Replace("aa", "a");
    EXPECT_EQ(str(s), "aa");

    s = "a-b-c";
    s.Replace("-", "--");
    EXPECT_EQ(str(s), "a--b--c"); // inserted text is not searched again
    // An empty pattern changes nothing.
    s.Replace("", "x");
    EXPECT_EQ(str(s), "a--b--c");
    s.Replace("--", "");
    EXPECT_EQ(str(s), "abc");
    // Replacing the whole text with itself leaves it unchanged.
    s.Replace("abc", static_cast<const char*>(s));
    EXPECT_EQ(str(s), "abc");

    s = "a\x84" "a";
    // The character form works with bytes above 127 on either side.
    s.Replace('a', 0x8E);
    EXPECT_EQ(str(s), "\x8E\x84\x8E");
    s.Replace(0x84, 'o');
    EXPECT_EQ(str(s), "\x8Eo\x8E");
}

TEST(String, Strip)
{
    C_String s("  a b  ");
    s.StripLeading(' ');
    EXPECT_EQ(str(s), "a b  ");
    s.StripTrailing(' ');
    EXPECT_EQ(str(s), "a b");
    s = "xxx";
    s.StripLeading('x');
    // Stripping a string made only of that character leaves it empty.
    EXPECT_EQ(str(s), "");
    s = "xxx";
    s.StripTrailing('x');
    EXPECT_EQ(str(s), "");
}

TEST(String, ResizeCutsOrPads)
{
    struct Case {
        int n, mode;
        const char* expected;
    };
    // For 6, padCenter splits three pad characters as 1 left and 2 right; for 7 the four split
    // evenly. Cutting keeps the left part whatever the mode, and a negative size changes nothing.
    const Case cases[] = {
        {6, C_String::padLeft, "***abc"},
        {6, C_String::padCenter, "*abc**"},
        {6, C_String::padRight, "abc***"},
        {7, C_String::padCenter, "**abc**"},
        {6, 9, "*abc**"},            // any other mode centres
        {2, C_String::padLeft, "ab"}, // cut whatever the mode
        {3, C_String::padLeft, "abc"},
        {0, C_String::padRight, ""},
        {-1, C_String::padRight, "abc"},
        {70, C_String::padLeft, nullptr},
    };
    for (const Case& c : cases) {
        C_String s("abc");
        s.Resize(c.n, '*', c.mode);
        // A null expectation marks the 70-character case, which grows past 64 bytes: 67 stars
        // before "abc".
        std::string expected = c.expected ? c.expected : std::string(67, '*') + "abc";
        EXPECT_EQ(str(s), expected) << c.n << " mode " << c.mode;
    }
}

TEST(String, Center)
{
    struct Case {
        const char* start;
        int width;
        const char* expected;
    };
    // Center pads like padCenter, the odd blank going right, and cuts from both sides, dropping
    // the odd character on the right: "abcdef" in 3 loses one on the left and two on the right.
    const Case cases[] = {
        {"ab", 5, " ab  "},
        {"abcde", 2, "bc"},
        {"abcdef", 3, "bcd"},
        {"abc", 3, "abc"},
        {"abc", 0, ""},
        {"abc", -2, "abc"},
    };
    for (const Case& c : cases) {
        C_String s(c.start);
        s.Center(c.width);
        EXPECT_EQ(str(s), c.expected) << c.start << " in " << c.width;
    }
}

TEST(String, Repeat)
{
    C_String s("ab");
    s *= 3;
    EXPECT_EQ(str(s), "ababab");
    s *= 1;
    s *= 0;
    // Counts of 1 or less leave the string as it was.
    s *= -2;
    EXPECT_EQ(str(s), "ababab");
    s *= 20;
    // 20 copies of the 6-byte string give 120 bytes, past 64.
    EXPECT_EQ(s.Length(), 120);
    EXPECT_EQ(str(s.Right(4)), "abab");
}

TEST(String, CaseChangesTouchOnlyAsciiLetters)
{
    C_String s("Gr\x94\xE1" "e ABC xyz \x8E");
    s.ToUpper();
    // Only a to z and A to Z change; bytes above 127 stay as they are.
    EXPECT_EQ(str(s), "GR\x94\xE1" "E ABC XYZ \x8E");
    s.ToLower();
    EXPECT_EQ(str(s), "gr\x94\xE1" "e abc xyz \x8E");
}

TEST(String, FormatRendersAnyLength)
{
    C_String s;
    s.Format("%s-%ld-%05.1f", "x", 1234567890123L, 2.5);
    EXPECT_EQ(str(s), "x-1234567890123-002.5");

    std::string big(10000, 'z');
    s.Format("<%s>", big.c_str());
    // A 10000-byte argument renders in full, 10002 bytes with the brackets.
    EXPECT_EQ(s.Length(), 10002);
    EXPECT_EQ(str(s), "<" + big + ">");

    s = "own";
    // Both arguments point into the string being formatted, so they must be read before the result
    // replaces it.
    s.Format("%s+%s", static_cast<const char*>(s), static_cast<const char*>(s));
    EXPECT_EQ(str(s), "own+own");
}
