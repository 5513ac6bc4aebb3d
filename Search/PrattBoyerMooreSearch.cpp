/*
 * Finds a term as a substring using a skip table built once per pattern. setPattern fills the
 * table through the case fold, and match slides a window along the line, comparing the whole
 * window only where the skip is zero.
 */
#include "PrattBoyerMooreSearch.h"

#include <cstring>

void CPrattBoyerMooreSearch::setPattern(const char* pattern)
{
    CGenericSearch::setPattern(pattern);
    const char* bytes = Pattern();
    const int m = static_cast<int>(Pattern().length());
    std::array<int, 256> byFoldedByte;
    byFoldedByte.fill(m);
    for (int i = 0; i < m; ++i)
        byFoldedByte[fold(bytes[i])] = m - 1 - i;
    for (int byte = 0; byte < 256; ++byte)
        m_skip[byte] = byFoldedByte[fold(static_cast<unsigned char>(byte))];
}

const char* CPrattBoyerMooreSearch::match(const char* line)
{
    if (!*line)
        return nullptr;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(line);
    const unsigned char* pattern = reinterpret_cast<const unsigned char*>(static_cast<const char*>(Pattern()));
    const long m = static_cast<long>(Pattern().length());
    if (m == 0)
        return line;
    const long n = static_cast<long>(std::strlen(line));
    long pos = m - 1;
    // For line "xxabc" and term "abc", pos 2 ('a') skips 2 to pos 4 ('c', skip 0); the compare
    // from start 2 then matches.
    while (pos < n) {
        int s;
        while (pos < n && (s = m_skip[text[pos]]) > 0)
            pos += s;
        if (pos >= n)
            return nullptr;
        const long start = pos - m + 1;
        long j = 0;
        while (j < m && fold(text[start + j]) == fold(pattern[j]))
            ++j;
        if (j == m)
            return line + start;
        ++pos;
    }
    return nullptr;
}
