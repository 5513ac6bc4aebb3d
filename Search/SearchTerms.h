#pragma once
// CSearchTerms: the five terms of a search request, each with its matcher,
// and the rule by which the request combines them for one line. Terms are
// tested in slot order, and testing stops as soon as the result is known;
// the later terms count up to the first empty slot. NOR and NAND negate the
// first term only, and NOR, NAND and ANDNOT test slot 1 whether it is empty
// or not (a search never starts with an empty first term).

#include "GenericSearch.h"
#include "SearchInfo.h"

#include <memory>

class CSearchTerms {
public:
    // One matcher per slot, empty slots included. Throws std::bad_alloc when
    // one cannot be created.
    explicit CSearchTerms(const CSearchInfo& info);

    // 1 when the line satisfies the rule of the request's combination mode
    // (OR for an unknown mode), else 0.
    int check(const char* line) { return (this->*m_check)(line); }

    // t1 or ... or tn; false without terms.
    int checkUsing_OR(const char* line);
    // t1 and ... and tn; true without terms.
    int checkUsing_AND(const char* line);
    // (not t1) or t2 or ... or tn.
    int checkUsing_NOR(const char* line);
    // (not t1) and t2 and ... and tn.
    int checkUsing_NAND(const char* line);
    // t1 and (not t2) and ... and (not tn).
    int checkUsing_ANDNOT(const char* line);

private:
    bool matches(int slot, const char* line) { return m_matchers[slot]->match(line) != nullptr; }
    bool hasTerm(int slot) const { return m_info.Term(slot).length() != 0; }

    CSearchInfo m_info;
    std::unique_ptr<CGenericSearch> m_matchers[CSearchInfo::termCount];
    int (CSearchTerms::*m_check)(const char*);
};
