#pragma once
// CGenericSearch: the base of the term matchers. A matcher tests one search
// term against one text line at a time; lines are NUL-terminated code-page
// text without line end. Only the letters A to Z fold when case is ignored:
// umlauts and every byte from 128 on compare exactly.
//
// Use: setCaseSensitive (before setPattern, which prepares the term with the
// case mode), then setPattern, then match once per line. A matcher belongs to
// the thread that uses it.

#include "IString.h"

class CGenericSearch {
public:
    CGenericSearch() = default;
    virtual ~CGenericSearch() = default;
    CGenericSearch(const CGenericSearch&) = delete;
    CGenericSearch& operator=(const CGenericSearch&) = delete;

    // 0: letters compare without case (the state after construction); any
    // other value: exact comparison.
    void setCaseSensitive(int caseSensitive);
    virtual void setPattern(const char* pattern);
    // A pointer into line where the term occurs, null when it does not. The
    // base finds the term as a plain substring.
    virtual const char* match(const char* line);

    const IString& Pattern() const { return m_pattern; }
    int IgnoreCase() const { return m_ignoreCase; }

protected:
    // The byte as the current case mode compares it.
    unsigned char fold(unsigned char byte) const { return m_table[byte]; }
    const unsigned char* table() const { return m_table; }

private:
    IString m_pattern;
    int m_ignoreCase = 1;
    const unsigned char* m_table = foldingTable();

    static const unsigned char* foldingTable();
    static const unsigned char* identityTable();
};
