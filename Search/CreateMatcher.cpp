/*
 * Builds the matcher one search term needs from a request's error count and flags, and checks a
 * term by building that matcher: only a regular-expression matcher can fail to compile.
 */
#include "CreateMatcher.h"

#include "FuzzySearch.h"
#include "PrattBoyerMooreSearch.h"
#include "RegularExprSearch.h"

std::unique_ptr<CGenericSearch> CreateMatcher(const CSearchInfo& info, const char* term)
{
    std::unique_ptr<CGenericSearch> matcher;
    if (info.Errors() >= 1) {
        auto fuzzy = std::make_unique<CFuzzySearch>();
        fuzzy->setMaxErrors(info.Errors());
        matcher = std::move(fuzzy);
    } else if (info.Flags() & CSearchInfo::useRegExpr) {
        matcher = std::make_unique<CRegularExprSearch>();
    } else {
        matcher = std::make_unique<CPrattBoyerMooreSearch>();
    }
    // Set before setPattern, which prepares the term with the case mode; exact comparison unless
    // ignoreCase is set.
    matcher->setCaseSensitive((info.Flags() & CSearchInfo::ignoreCase) ? 0 : 1);
    matcher->setPattern(term);
    return matcher;
}

bool TermCompiles(const CSearchInfo& info, int slot)
{
    const std::unique_ptr<CGenericSearch> matcher = CreateMatcher(info, info.Term(slot));
    const auto* expression = dynamic_cast<const CRegularExprSearch*>(matcher.get());
    return !expression || expression->Compiled();
}
