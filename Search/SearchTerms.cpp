/*
 * Builds one matcher per term slot and chooses, once, the combination rule that check calls
 * through a member-function pointer, so testing a line never switches on the mode again. Each rule
 * tests slot 0 first and returns as soon as one term decides the outcome.
 */
#include "SearchTerms.h"

#include "CreateMatcher.h"

CSearchTerms::CSearchTerms(const CSearchInfo& info) : m_info(info)
{
    // Every slot gets a matcher, so the rules can call matches(0) without first asking hasTerm(0).
    for (int slot = 0; slot < CSearchInfo::termCount; ++slot)
        m_matchers[slot] = CreateMatcher(m_info, m_info.Term(slot));
    switch (m_info.Op()) {
    case CSearchInfo::opAND:
        m_check = &CSearchTerms::checkUsing_AND;
        break;
    case CSearchInfo::opNAND:
        m_check = &CSearchTerms::checkUsing_NAND;
        break;
    case CSearchInfo::opNOR:
        m_check = &CSearchTerms::checkUsing_NOR;
        break;
    case CSearchInfo::opANDNOT:
        m_check = &CSearchTerms::checkUsing_ANDNOT;
        break;
    // Any mode other than the four named ones falls back to OR.
    default:
        m_check = &CSearchTerms::checkUsing_OR;
        break;
    }
}

int CSearchTerms::checkUsing_OR(const char* line)
{
    // The loop stops at the first empty slot. With terms in slots 0, 1 and 3 and slot 2 empty,
    // slot 3 is never tested.
    for (int slot = 0; slot < CSearchInfo::termCount && hasTerm(slot); ++slot)
        if (matches(slot, line))
            return 1;
    return 0;
}

int CSearchTerms::checkUsing_AND(const char* line)
{
    for (int slot = 0; slot < CSearchInfo::termCount && hasTerm(slot); ++slot)
        if (!matches(slot, line))
            return 0;
    return 1;
}

int CSearchTerms::checkUsing_NOR(const char* line)
{
    // With t1 "a" and t2 "b", the line "b" is a hit here because it misses "a". The line "ab" is a
    // hit through "b", while "a" alone is not.
    if (!matches(0, line))
        return 1;
    for (int slot = 1; slot < CSearchInfo::termCount && hasTerm(slot); ++slot)
        if (matches(slot, line))
            return 1;
    return 0;
}

int CSearchTerms::checkUsing_NAND(const char* line)
{
    // A line matching the first term fails at once; otherwise every later non-empty term must
    // match.
    if (matches(0, line))
        return 0;
    for (int slot = 1; slot < CSearchInfo::termCount && hasTerm(slot); ++slot)
        if (!matches(slot, line))
            return 0;
    return 1;
}

int CSearchTerms::checkUsing_ANDNOT(const char* line)
{
    // The first term must match, and any later term that also matches rejects the line.
    if (!matches(0, line))
        return 0;
    for (int slot = 1; slot < CSearchInfo::termCount && hasTerm(slot); ++slot)
        if (matches(slot, line))
            return 0;
    return 1;
}
