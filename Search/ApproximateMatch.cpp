#include "ApproximateMatch.h"

#include <algorithm>
#include <utility>

const char* ApproximateMatchByTable(const unsigned char* pattern, int m, int k, const unsigned char* table,
                                    const char* line, int* rows)
{
    if (!*line)
        return nullptr;
    // cur/prev: the edit distances of the pattern's prefixes to the best
    // substring ending at the line byte; curS/prevS: where that substring
    // starts, relative to the byte (0 or less).
    int* cur = rows;
    int* prev = rows + (m + 1);
    int* curS = rows + 2 * (m + 1);
    int* prevS = rows + 3 * (m + 1);
    for (int i = 0; i <= m; ++i) {
        cur[i] = i;
        curS[i] = 1;
    }
    const unsigned char* text = reinterpret_cast<const unsigned char*>(line);
    for (long j = 0; text[j]; ++j) {
        std::swap(prev, cur);
        std::swap(prevS, curS);
        cur[0] = 0;
        curS[1] = 0;
        const unsigned char byte = table[text[j]];
        for (int i = 1; i <= m; ++i) {
            const int substitution = prev[i - 1] + (table[pattern[i - 1]] == byte ? 0 : 1);
            cur[i] = std::min({substitution, prev[i] + 1, cur[i - 1] + 1});
        }
        for (int i = 2; i <= m; ++i) {
            if (prev[i - 1] < cur[i])
                curS[i] = prevS[i - 1] - 1;
            else if (cur[i - 1] < cur[i])
                curS[i] = curS[i - 1];
            else if (prev[i] < cur[i])
                curS[i] = prevS[i] - 1;
            else
                curS[i] = prevS[i - 1] - 1;
        }
        if (cur[m] <= k)
            return line + j + curS[m];
    }
    return nullptr;
}

CBitParallelPattern::CBitParallelPattern(const unsigned char* pattern, int m, const unsigned char* table)
    : m_last(uint64_t{1} << (m - 1)), m_length(m)
{
    for (int c = 0; c < 256; ++c)
        for (int i = 0; i < m; ++i)
            if (table[pattern[i]] == table[c])
                m_equal[c] |= uint64_t{1} << i;
}

long CBitParallelPattern::FirstEnd(const char* line, int k) const
{
    // Pv/Mv: where the distances of the column go up/down by one from row to
    // row; score: the distance of the whole pattern. Row 0 is 0 in every
    // column, so an occurrence may start anywhere.
    uint64_t pv = ~uint64_t{0};
    uint64_t mv = 0;
    int score = m_length;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(line);
    for (long j = 0; text[j]; ++j) {
        const uint64_t eq = m_equal[text[j]];
        const uint64_t xv = eq | mv;
        const uint64_t xh = (((eq & pv) + pv) ^ pv) | eq;
        uint64_t ph = mv | ~(xh | pv);
        uint64_t mh = pv & xh;
        score += static_cast<int>((ph & m_last) != 0) - static_cast<int>((mh & m_last) != 0);
        ph <<= 1;
        mh <<= 1;
        pv = mh | ~(xv | ph);
        mv = ph & xv;
        if (score <= k)
            return j;
    }
    return -1;
}
