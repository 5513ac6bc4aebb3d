/*
 * Checks which line-break class single bytes get, and how WrapText splits text into pieces no
 * longer than a limit. Wrap converts text both ways with explicit lengths. Each case compares the
 * whole list of pieces, so any of these fails it: a wrong split point, a dropped byte or an extra
 * empty piece.
 */
#include "TextWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Wrap(const std::string& text, unsigned long limit)
{
    std::vector<std::string> pieces;
    // The length is passed on both sides, so a zero byte inside the text does not end it early.
    for (const IString& piece : WrapText(IString(text.data(), text.size()), limit))
        pieces.emplace_back(static_cast<const char*>(piece), piece.length());
    return pieces;
}

TEST(TextWrap, BreakClassesOfTheCodePage)
{
    struct Case {
        unsigned char byte;
        LineBreakClass expected;
    };
    const Case cases[] = {
        {'0', LineBreakClass::word},        {'z', LineBreakClass::word},
        {0x84, LineBreakClass::word},       {0xA7, LineBreakClass::word},
        {0xE4, LineBreakClass::word},       {0xEF, LineBreakClass::word},
        {0x00, LineBreakClass::breakAfter}, {' ', LineBreakClass::breakAfter},
        {'-', LineBreakClass::breakAfter},  {')', LineBreakClass::breakAfter},
        {'\\', LineBreakClass::breakAfter}, {0x7F, LineBreakClass::breakAfter},
        {0xA8, LineBreakClass::breakAfter}, {0xC4, LineBreakClass::breakAfter},
        {0xF0, LineBreakClass::breakAfter}, {0xFF, LineBreakClass::breakAfter},
        {'(', LineBreakClass::breakBefore}, {'\'', LineBreakClass::breakBefore},
        {'<', LineBreakClass::breakBefore}, {'[', LineBreakClass::breakBefore},
        {'^', LineBreakClass::breakBefore}, {'_', LineBreakClass::breakBefore},
        {'{', LineBreakClass::breakBefore}, {'~', LineBreakClass::breakBefore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineBreakClassOf(c.byte), c.expected) << "byte " << int(c.byte);
}

TEST(TextWrap, PiecesBreakAtTheLastPlaceWithinTheLimit)
{
    const std::string letters61(61, 'a');
    const std::string umlauts = "\x84\x94\x81\x84\x94\x81\x84\x94\x81\x84";
    struct Case {
        const char* why;
        std::string text;
        std::vector<std::string> pieces;
    };
    // Worked numbers at limit 62. "first part " is 11 bytes, and 11 + 52 = 63, so the break falls
    // after the blank. 61 letters plus a blank is exactly 62, so the blank stays on the first
    // piece. A parenthesis at byte 62 breaks before itself, which leaves 61. Text with no break,
    // or whose only break is before its first byte, stays one piece longer than the limit.
    const Case cases[] = {
        {"empty text", "", {}},
        {"exactly the limit", std::string(62, 'x'), {std::string(62, 'x')}},
        {"one over the limit, blank inside", "first part " + std::string(52, 'y'),
         {"first part ", std::string(52, 'y')}},
        {"a blank at the limit ends the piece", letters61 + " tail", {letters61 + " ", "tail"}},
        {"a parenthesis at the limit begins the next piece", letters61 + "(tail)",
         {letters61, "(tail)"}},
        {"no break anywhere", std::string(100, 'q'), {std::string(100, 'q')}},
        {"an opening bracket first and no other break", "[" + std::string(70, 'r'),
         {"[" + std::string(70, 'r')}},
        {"umlauts are letters", std::string(55, 'a') + " " + umlauts,
         {std::string(55, 'a') + " ", umlauts}},
        {"a box character breaks after it", std::string(40, 'a') + "\xC4" + std::string(30, 'b'),
         {std::string(40, 'a') + "\xC4", std::string(30, 'b')}},
        {"several pieces", std::string(30, 'a') + " " + std::string(40, 'b') + " " + std::string(40, 'c'),
         {std::string(30, 'a') + " ", std::string(40, 'b') + " ", std::string(40, 'c')}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrap(c.text, 62), c.pieces) << c.why;
}

}  // namespace
