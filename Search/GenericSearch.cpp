/*
 * Holds a term with its case mode and finds it as a plain substring; two byte tables, built at
 * compile time, give subclasses the form in which each byte is compared.
 */
#include "GenericSearch.h"

#include "StringFunctions.h"

#include <array>
#include <cstring>

namespace {

using ByteTable = std::array<unsigned char, 256>;

constexpr ByteTable MakeTable(bool foldLetters)
{
    ByteTable table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(foldLetters && i >= 'A' && i <= 'Z' ? i - 'A' + 'a' : i);
    return table;
}

constexpr ByteTable folding = MakeTable(true);
constexpr ByteTable identity = MakeTable(false);

}  // namespace

const unsigned char* CGenericSearch::foldingTable()
{
    return folding.data();
}

const unsigned char* CGenericSearch::identityTable()
{
    return identity.data();
}

void CGenericSearch::setCaseSensitive(int caseSensitive)
{
    m_ignoreCase = caseSensitive ? 0 : 1;
    m_table = m_ignoreCase ? foldingTable() : identityTable();
}

void CGenericSearch::setPattern(const char* pattern)
{
    m_pattern = pattern;
}

const char* CGenericSearch::match(const char* line)
{
    return m_ignoreCase ? StriStr(line, m_pattern) : std::strstr(line, m_pattern);
}
