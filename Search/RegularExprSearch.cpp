/*
 * Wraps POSIX regcomp and regexec, compiling each new pattern and answering whether a line matches
 * anywhere.
 */
#include "RegularExprSearch.h"

#include "ClassicLocaleScope.h"

CRegularExprSearch::~CRegularExprSearch()
{
    if (m_compiled)
        regfree(&m_expression);
}

void CRegularExprSearch::setPattern(const char* pattern)
{
    CGenericSearch::setPattern(pattern);
    if (m_compiled) {
        regfree(&m_expression);
        // Zeroed before compiling, so a pattern that fails to compile leaves match returning null.
        m_compiled = 0;
    }
    const int options = REG_EXTENDED | REG_NEWLINE | REG_NOSUB | (IgnoreCase() ? REG_ICASE : 0);
    ClassicLocaleScope classic;
    if (regcomp(&m_expression, Pattern(), options) == 0)
        m_compiled = 1;
}

const char* CRegularExprSearch::match(const char* line)
{
    if (!m_compiled)
        return nullptr;
    ClassicLocaleScope classic;
    return regexec(&m_expression, line, 0, nullptr, 0) == 0 ? line : nullptr;
}
