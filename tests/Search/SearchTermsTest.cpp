/*
 * Checks how CSearchTerms combines up to five terms under each operator and matcher. Each test
 * fills consecutive slots of a CSearchInfo and feeds check() sample lines, expecting 1 for a match
 * and 0 otherwise.
 */
#include "SearchTerms.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

CSearchInfo Request(unsigned char op, std::initializer_list<const char*> terms, int errors = 0)
{
    CSearchInfo info;
    int slot = 0;
    for (const char* term : terms)
        info.SetTerm(slot++, term);
    return info.SetOp(op).SetErrors(errors);
}

// These four lines cover each combination of the words alpha and beta, with gamma and delta as
// filler.
constexpr const char* neither = "gamma delta";
constexpr const char* alphaOnly = "alpha gamma";
constexpr const char* betaOnly = "beta gamma";
constexpr const char* both = "beta alpha";

TEST(SearchTerms, CombinesTwoTermsByEachRule)
{
    struct Rule {
        unsigned char op;
        int neither, alphaOnly, betaOnly, both;
        const char* why;
    } rules[] = {
        {CSearchInfo::opOR, 0, 1, 1, 1, "either word"},
        {CSearchInfo::opAND, 0, 0, 0, 1, "both words"},
        {CSearchInfo::opNOR, 1, 0, 1, 1, "(not alpha) or beta"},
        {CSearchInfo::opNAND, 0, 0, 1, 0, "(not alpha) and beta"},
        {CSearchInfo::opANDNOT, 0, 1, 0, 0, "alpha and not beta"},
        {7, 0, 1, 1, 1, "an unknown mode combines by OR"},
    };
    // The NOR and NAND rows show that only the first term is negated; the second then joins by OR
    // or AND.
    for (const Rule& r : rules) {
        CSearchTerms terms(Request(r.op, {"alpha", "beta"}));
        EXPECT_EQ(terms.check(neither), r.neither) << r.why;
        EXPECT_EQ(terms.check(alphaOnly), r.alphaOnly) << r.why;
        EXPECT_EQ(terms.check(betaOnly), r.betaOnly) << r.why;
        EXPECT_EQ(terms.check(both), r.both) << r.why;
    }
}

TEST(SearchTerms, LaterTermsEndAtTheFirstEmptySlot)
{
    // The empty second slot ends the list, so only alpha counts. AND matches alphaOnly, OR misses
    // betaOnly, and ANDNOT matches both because beta is dropped.
    CSearchInfo info = Request(CSearchInfo::opAND, {"alpha", "", "beta"});
    EXPECT_EQ(CSearchTerms(info).check(alphaOnly), 1) << "beta after the gap is not looked at";
    info.SetOp(CSearchInfo::opOR);
    EXPECT_EQ(CSearchTerms(info).check(betaOnly), 0);
    info.SetOp(CSearchInfo::opANDNOT);
    EXPECT_EQ(CSearchTerms(info).check(both), 1);
}

TEST(SearchTerms, FiveTermsAndASingleOne)
{
    const char* five = "one two three four five";
    CSearchTerms all(Request(CSearchInfo::opAND, {"one", "two", "three", "four", "five"}));
    EXPECT_EQ(all.check(five), 1);
    EXPECT_EQ(all.check("one two three four"), 0) << "the fifth slot counts";
    CSearchTerms nor(Request(CSearchInfo::opNOR, {"one"}));
    EXPECT_EQ(nor.check("two"), 1);
    EXPECT_EQ(nor.check("one"), 0);
    CSearchTerms nand(Request(CSearchInfo::opNAND, {"one"}));
    EXPECT_EQ(nand.check("two"), 1) << "no later term: only the negated first one";
}

TEST(SearchTerms, EveryTermUsesTheRequestedMatcher)
{
    // SetErrors(1) allows one error per term, so ALPA and bta still match alpha and beta. The
    // regular expressions below anchor to the line's start and end.
    CSearchInfo info = Request(CSearchInfo::opAND, {"ALPA", "bta"}, 1);
    EXPECT_EQ(CSearchTerms(info).check(both), 1) << "one error each, case ignored";
    info.SetErrors(0).SetFlags(CSearchInfo::useRegExpr).SetTerm(0, "^be+ta").SetTerm(1, "al(ph)?a$");
    EXPECT_EQ(CSearchTerms(info).check(both), 1);
    EXPECT_EQ(CSearchTerms(info).check(betaOnly), 0);
}

}  // namespace
