#include "ApproximateMatch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const unsigned char* FoldingTable()
{
    static unsigned char table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i >= 'A' && i <= 'Z' ? i + 32 : i);
    return table;
}

// Random text over a small alphabet (so that near matches are common), with
// capitals and code-page bytes mixed in.
std::string RandomText(std::mt19937& random, int length)
{
    static const char alphabet[] = "abcdABCD\x84\x8e\xff ";
    std::uniform_int_distribution<int> pick(0, sizeof alphabet - 2);
    std::string text;
    for (int i = 0; i < length; ++i)
        text += alphabet[pick(random)];
    return text;
}

// The bit-parallel test and the table must agree on every line: the first
// line byte at which an occurrence within k edits ends is the same, and the
// table reports a start at or before it.
TEST(ApproximateMatch, BitParallelAgreesWithTheTable)
{
    std::mt19937 random(20241214);
    std::uniform_int_distribution<int> patternLength(1, CBitParallelPattern::maxLength);
    std::uniform_int_distribution<int> lineLength(0, 128);
    std::uniform_int_distribution<int> errors(0, 4);
    const unsigned char* table = FoldingTable();
    int hits = 0;
    int misses = 0;
    for (int round = 0; round < 400; ++round) {
        const int m = round < 200 ? std::min(patternLength(random), 8) : patternLength(random);
        const std::string pattern = RandomText(random, m);
        const auto* bytes = reinterpret_cast<const unsigned char*>(pattern.data());
        const CBitParallelPattern bits(bytes, m, table);
        std::vector<int> rows(4 * (m + 1));
        for (int l = 0; l < 25; ++l) {
            const int k = errors(random);
            std::string line = RandomText(random, lineLength(random));
            if (l % 3 == 0 && line.size() > 4) // plant a near copy of the pattern
                line.replace(line.size() / 3, 0, RandomText(random, 2) + pattern.substr(1));
            const char* start = ApproximateMatchByTable(bytes, m, k, table, line.c_str(), rows.data());
            const long end = bits.FirstEnd(line.c_str(), k);
            ASSERT_EQ(start != nullptr, end >= 0) << "pattern " << pattern << " k " << k << " line " << line;
            if (start) {
                ++hits;
                EXPECT_LE(start - line.c_str(), end);
                // The table stops at the same byte: a shorter line up to it
                // still matches, one byte less does not.
                EXPECT_EQ(bits.FirstEnd(line.substr(0, end).c_str(), k), -1);
            } else {
                ++misses;
            }
        }
    }
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 1000);
}

}  // namespace
