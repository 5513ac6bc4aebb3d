/*
 * Prepares an approximate term and tests lines with it: a bit-parallel test rejects lines without
 * an occurrence, and then the table search finds where the occurrence starts.
 */
#include "FuzzySearch.h"

void CFuzzySearch::setPattern(const char* pattern)
{
    CGenericSearch::setPattern(pattern);
    const int m = static_cast<int>(Pattern().length());
    // One work area of 4 × (m + 1) ints, made once per term and reused by every match.
    m_rows = std::make_unique<int[]>(4 * (static_cast<size_t>(m) + 1));
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(static_cast<const char*>(Pattern()));
    if (m >= 1 && m <= CBitParallelPattern::maxLength)
        m_bits.emplace(bytes, m, table());
    else
        m_bits.reset();
}

const char* CFuzzySearch::match(const char* line)
{
    if (!*line)
        return nullptr;
    const int m = static_cast<int>(Pattern().length());
    if (m == 0)
        return line;
    if (m_bits && m_bits->FirstEnd(line, m_maxErrors) < 0)
        return nullptr;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(static_cast<const char*>(Pattern()));
    return ApproximateMatchByTable(bytes, m, m_maxErrors, table(), line, m_rows.get());
}
