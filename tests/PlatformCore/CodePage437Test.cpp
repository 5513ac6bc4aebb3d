/*
 * Tests conversion between UTF-8 text and code page 437 bytes in both directions. Whole strings go
 * through Cp437 and FromUtf8ToCp437 and come back through FromCp437ToUtf8, while single code
 * points go through Cp437ToUnicode and UnicodeToCp437. Bytes extracts the exact byte string so
 * comparisons keep embedded NUL bytes and high bytes. A well-formed character with no place in the
 * page becomes one '?', and malformed UTF-8 becomes one '?' per offending byte.
 */
#include "CodePage437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Bytes(const IString& s)
{
    // The length comes from the IString and not from a terminating zero, so NUL bytes stay in the
    // result.
    return std::string(static_cast<const char*>(s), s.length());
}

TEST(CodePage437Test, GermanLettersAndBoxCharactersHaveTheirPcBytes)
{
    const struct {
        const char* utf8;
        unsigned char byte;
    } cases[] = {
        {"ä", 0x84}, {"ö", 0x94}, {"ü", 0x81}, {"Ä", 0x8E}, {"Ö", 0x99}, {"Ü", 0x9A},
        {"ß", 0xE1}, {"é", 0x82}, {"┌", 0xDA}, {"─", 0xC4}, {"│", 0xB3}, {"╔", 0xC9},
        {"═", 0xCD}, {"█", 0xDB}, {"·", 0xFA}, {"\u00A0", 0xFF}, {"A", 'A'}, {"~", '~'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Bytes(Cp437(c.utf8)), std::string(1, static_cast<char>(c.byte)));
        // The reverse direction starts from the lone byte, so 0xFF has to come back as the
        // no-break space U+00A0 rather than vanish.
        EXPECT_EQ(FromCp437ToUtf8(IString(static_cast<char>(c.byte))), c.utf8);
    }
}

TEST(CodePage437Test, LiteralsBecomeCodePageBytes)
{
    EXPECT_EQ(Bytes(Cp437("Fido Request-Tool für OS/2")), "Fido Request-Tool f\x81r OS/2");
    EXPECT_EQ(Bytes(Cp437("Größe")), "Gr\x94\xE1" "e");
    EXPECT_EQ(Bytes(Cp437("")), "");
    EXPECT_EQ(Bytes(Cp437(nullptr)), "");
}

// Every one of the 256 byte values, including 0 and the bytes below 0x20, must map to UTF-8 and
// back unchanged, and each code point mapping must be invertible.
TEST(CodePage437Test, EveryByteSurvivesTheWayThroughUtf8)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const IString bytes(all.data(), all.size());
    const std::string utf8 = FromCp437ToUtf8(bytes);
    EXPECT_EQ(Bytes(FromUtf8ToCp437(utf8.data(), utf8.size())), all);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(b))), b) << b;
}

TEST(CodePage437Test, TextOutsideTheCodePageBecomesQuestionMarks)
{
    const struct {
        std::string utf8;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"5 €", "5 ?", "no euro sign"},
        {"a\xF0\x9F\x98\x80" "b", "a?b", "four-byte character is one character"},
        {"a\xC3", "a?", "sequence cut at the end"},
        {"\xE2\x94", "??", "three-byte sequence cut short"},
        {"\xC0\xAF", "??", "overlong form"},
        {"\xED\xA0\x80", "???", "surrogate"},
        {"\x81x", "?x", "stray continuation byte"},
        {"\xC3x", "?x", "lead byte without continuation"},
        {"\xFF", "?", "no such lead byte"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bytes(FromUtf8ToCp437(c.utf8.data(), c.utf8.size())), c.bytes) << c.reason;
    // The second argument is what comes back for a code point outside the page, here 0 for the
    // euro sign.
    EXPECT_EQ(UnicodeToCp437(0x20AC, 0), 0) << "caller's substitute";
}

TEST(CodePage437Test, NulBytesPassBothWays)
{
    // The length is given explicitly because the literal holds a NUL; ü (C3 BC) is expected to
    // become 0x81 and convert back.
    const std::string utf8("a\0\xC3\xBC", 4);
    const IString bytes = FromUtf8ToCp437(utf8.data(), utf8.size());
    EXPECT_EQ(Bytes(bytes), std::string("a\0\x81", 3));
    EXPECT_EQ(FromCp437ToUtf8(bytes), utf8);
}

} // namespace
