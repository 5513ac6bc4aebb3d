#pragma once
// Approximate matching: where in a line a substring lies within k edits
// (substituted, inserted or deleted bytes, each costing 1) of a pattern.
// Bytes compare through a 256-entry table (folding or identity). An
// occurrence may start anywhere; the first line position at which one ends
// decides.

#include <array>
#include <cstdint>

// The dynamic-programming table, one column per line byte, m steps each:
// the start of the first occurrence within k edits, null when there is none
// or the line is empty. rows holds 4 * (m + 1) ints. The pattern is not empty.
const char* ApproximateMatchByTable(const unsigned char* pattern, int m, int k, const unsigned char* table,
                                    const char* line, int* rows);

// The same decision by the bit-parallel algorithm of Myers, for patterns of 1
// to maxLength bytes: the distance of the pattern's best occurrence ending at
// each line byte comes from a few word operations instead of m steps.
class CBitParallelPattern {
public:
    static constexpr int maxLength = 64;

    CBitParallelPattern(const unsigned char* pattern, int m, const unsigned char* table);
    // The index of the first line byte at which an occurrence within k edits
    // ends, -1 when there is none (an empty line has none).
    long FirstEnd(const char* line, int k) const;

private:
    // For every byte value: the pattern positions whose byte compares equal.
    std::array<uint64_t, 256> m_equal{};
    uint64_t m_last;
    int m_length;
};
