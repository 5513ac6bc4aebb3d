#pragma once
// CRegularExprSearch: a term that is a POSIX extended regular expression.
// It is compiled and run in the "C" locale, so that code-page bytes from 128
// on are single characters and only A to Z fold when case is ignored. An
// expression that does not compile matches no line.

#include "GenericSearch.h"

#include <regex.h>

class CRegularExprSearch : public CGenericSearch {
public:
    CRegularExprSearch() = default;
    ~CRegularExprSearch() override;

    void setPattern(const char* pattern) override;
    // The line itself when the expression matches somewhere in it.
    const char* match(const char* line) override;

    // 1 while a compiled expression is held.
    int Compiled() const { return m_compiled; }

private:
    regex_t m_expression{};
    int m_compiled = 0;
};
