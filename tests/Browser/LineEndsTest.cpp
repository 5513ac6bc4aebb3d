/*
 * Checks CountLineEnds, which counts the LF bytes in a range, and SkipLineEnds, which walks
 * forward over a given number of LFs. SkipLineEnds reports how many it passed, and in last where
 * the line after the final passed LF starts. The cases use ranges longer than a word and than one
 * span, and bytes close to LF in value or with the high bit set. They also show that asking for
 * more line ends than exist gives nullptr, with passed and last still filled in.
 */
#include "LineEnds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(LineEnds, CountsEveryLfAndNothingElse)
{
    struct Case {
        std::string text;
        size_t count;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"", 0, "nothing"},
        {"abc\n", 1, "shorter than a word"},
        {std::string(5000, '\n'), 5000, "nothing but line ends, beyond what a byte lane holds"},
        {std::string(3000, '\x8A') + std::string(3000, '\x0B') + "\r\x0A\x09", 1,
         "bytes next to LF in value, or with the high bit set, are no line ends"},
        {std::string(4097, 'x') + "\n" + std::string(7, 'y') + "\n", 2, "line ends across words and spans"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountLineEnds(c.text.data(), c.text.data() + c.text.size()), c.count) << c.why;
}

TEST(LineEnds, SkipsToTheLineAfterTheCountedEnds)
{
    std::string text;
    // Line i holds i % 70 x's and an LF, giving 3000 line ends before the unterminated "tail".
    for (int i = 0; i < 3000; ++i)
        text += std::string(static_cast<size_t>(i % 70), 'x') + "\n";
    text += "tail";
    const char* begin = text.data();
    const char* end = begin + text.size();
    long passed = 0;
    const char* last = nullptr;

    // Skipping 1000 returns the byte just after the 1000th LF, which is also where last points.
    const char* found = SkipLineEnds(begin, end, 1000, &passed, &last);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(passed, 1000);
    EXPECT_EQ(found, last);
    EXPECT_EQ(CountLineEnds(begin, found), 1000u);
    EXPECT_EQ(found[-1], '\n');

    // Asking for 3001 of 3000 fails, but passed is 3000 and last points at the start of "tail",
    // the unterminated final line.
    EXPECT_EQ(SkipLineEnds(begin, end, 3001, &passed, &last), nullptr) << "fewer line ends than asked for";
    EXPECT_EQ(passed, 3000);
    EXPECT_EQ(std::string(last, end), "tail");

    // An empty range passes nothing and leaves last at begin.
    EXPECT_EQ(SkipLineEnds(begin, begin, 1, &passed, &last), nullptr);
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(last, begin);
}
