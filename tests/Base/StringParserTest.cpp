/*
 * Tests C_StringParser, which cuts a copy of its text with >>: a C_String becomes the pending
 * target and receives the whole rest without moving the position, and a delimiter character or
 * text then cuts the rest there, gives the pending target the piece before it and moves past. A
 * missing delimiter gives the target the whole rest, and a cut past the end empties it.
 */
#include "C_StringParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string str(const C_String& s)
{
    return std::string(static_cast<const char*>(s), s.Length());
}

} // namespace

TEST(StringParser, CutsAtACharacter)
{
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"key=value", "key", "value"},
        {"key", "key", ""},
        {"=value", "", "value"},
        {"key=", "key", ""},
        {"a=b=c", "a", "b=c"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        C_String k("old"), v("old");
        // Without '=' in the text the value target receives the empty rest, which overwrites
        // "old".
        C_StringParser(C_String(c.text)) >> k >> '=' >> v;
        EXPECT_EQ(str(k), c.key) << c.text;
        EXPECT_EQ(str(v), c.value) << c.text;
    }
}

TEST(StringParser, ATargetAloneTakesTheRestWithoutMoving)
{
    C_StringParser parser(C_String("one two"));
    C_String word, rest, again;
    parser >> word;
    EXPECT_EQ(str(word), "one two");
    parser >> word >> ' ' >> rest;
    EXPECT_EQ(str(word), "one");
    EXPECT_EQ(str(rest), "two");
    parser >> again;
    EXPECT_EQ(str(again), "two");
}

TEST(StringParser, CutsAtADelimiterText)
{
    C_String a, b, c;
    C_StringParser(C_String("x::y::z")) >> a >> "::" >> b >> "::" >> c;
    EXPECT_EQ(str(a), "x");
    EXPECT_EQ(str(b), "y");
    EXPECT_EQ(str(c), "z");

    C_String first, second;
    C_StringParser(C_String("a:b")) >> first >> "::" >> second;
    // A partial match of "::" does not cut: first keeps the whole text and second is emptied.
    EXPECT_EQ(str(first), "a:b");
    EXPECT_EQ(str(second), "");
}

TEST(StringParser, OneTargetCanTakeSeveralPieces)
{
    C_StringParser parser(C_String("1,2,3"));
    C_String piece;
    parser >> piece >> ',';
    EXPECT_EQ(str(piece), "1");
    parser >> ',';
    EXPECT_EQ(str(piece), "2");
    parser >> ',';
    EXPECT_EQ(str(piece), "3");
    parser >> ','; // past the end: the target becomes empty
    EXPECT_EQ(str(piece), "");
}

TEST(StringParser, CopiesShareTheParseState)
{
    C_StringParser parser(C_String("a b c"));
    C_String first, second;
    parser >> first >> ' ';
    {
        // The copy cuts "b" into second and makes it the shared state's pending target, so the
        // later cut through parser also goes to second, replacing "b" with "c".
        C_StringParser copy(parser);
        copy >> second >> ' ';
    }
    parser >> ' ';
    EXPECT_EQ(str(first), "a");
    EXPECT_EQ(str(second), "c"); // the copy's target is the state's target now
}

TEST(StringParser, ADelimiterWithoutATargetChangesNothing)
{
    C_StringParser parser(C_String("a=b"));
    // With no pending target the cuts do not move the position, so rest sees the whole text.
    parser >> '=' >> "b";
    C_String rest;
    parser >> rest;
    EXPECT_EQ(str(rest), "a=b");
}

TEST(StringParser, TheParsedTextIsACopy)
{
    C_String text("k=v");
    C_StringParser parser(text);
    // Changing text after construction does not reach the parser.
    text = "changed";
    C_String k, v;
    parser >> k >> '=' >> v;
    EXPECT_EQ(str(k), "k");
    EXPECT_EQ(str(v), "v");
}
