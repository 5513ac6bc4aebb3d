/*
 * Tests the three matchers through CGenericSearch, and the choice CreateMatcher makes between
 * them. Each case table sets case sensitivity and pattern on one reused matcher, calls match on a
 * line and compares the offset of the hit, or -1, with the expected one. Umlauts are built as code
 * page 437 bytes, and one regular expression test runs under a UTF-8 locale.
 */
#include "CreateMatcher.h"
#include "FuzzySearch.h"
#include "PrattBoyerMooreSearch.h"
#include "RegularExprSearch.h"

#include "CodePage437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Where match found the term: the offset into the line, -1 for no match.
long Found(CGenericSearch& matcher, const char* line)
{
    const char* at = matcher.match(line);
    // The hit's pointer minus the line's start: "ABC" in "xxabcxx" gives 2.
    return at ? at - line : -1;
}

struct Case {
    const char* term;
    std::string line;
    int caseSensitive;
    long expected;
    const char* why;
};

void RunCases(CGenericSearch& matcher, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        // Both settings are made in every case, so nothing carries over from the previous one.
        matcher.setCaseSensitive(c.caseSensitive);
        matcher.setPattern(c.term);
        EXPECT_EQ(Found(matcher, c.line.c_str()), c.expected) << c.why << ": " << c.term << " in " << c.line;
    }
}

// Copied into strings, so the bytes outlive the temporary Cp437 object.
const std::string umlautLowerA = Cp437("ä").operator const char*();
const std::string umlautUpperA = Cp437("Ä").operator const char*();

TEST(PrattBoyerMooreSearch, FindsTheLeftmostOccurrence)
{
    CPrattBoyerMooreSearch matcher;
    // The cases pin the leftmost hit, folding of A to Z only, and bytes as high as 255 in term and
    // line.
    RunCases(matcher, {
        {"ABC", "xxabcxx", 0, 2, "case ignored"},
        {"ABC", "aBc", 0, 0, "the whole line, mixed case"},
        {"ABC", "xxabcxx", 1, -1, "exact case"},
        {"ABC", "aBc", 1, -1, "exact case, whole line"},
        {"abc", "abc abc", 1, 0, "leftmost of two"},
        {"abab", "aababab", 1, 1, "overlapping candidates"},
        {"filelist", "file", 0, -1, "term longer than the line"},
        {"file", "file", 0, 0, "term equal to the line"},
        {"x", "", 0, -1, "empty line"},
        {"zip", "a.ZIP", 0, 2, "at the end of the line"},
        {"aab", "aaab", 1, 1, "mismatch after a match of the last byte"},
        {"abc", "xxxxxABC", 0, 5, "a line's upper-case letters skip like their lower-case ones"},
        {("m" + umlautLowerA + "rz").c_str(), "M" + umlautLowerA + "RZ.TXT", 0, 0, "umlaut equal to itself"},
        {("m" + umlautLowerA + "rz").c_str(), "M" + umlautUpperA + "RZ.TXT", 0, -1, "umlauts do not fold"},
        {"a\xff", "xxa\xff", 1, 2, "byte 255 in term and line"},
        {"ab", "x\xff\xff" "ab", 1, 3, "byte 255 skipped like any byte"},
    });
}

TEST(FuzzySearch, AllowsEditErrors)
{
    CFuzzySearch matcher;
    // Two errors: "modem" in "the modme pack" is found at 4 after two substitutions, and a term of
    // two bytes matches any non-empty line at 0.
    matcher.setMaxErrors(2);
    RunCases(matcher, {
        {"modem", "the modme pack", 0, 4, "two substitutions"},
        {"filelist", "new fileist here", 0, 4, "one deletion"},
        {"file", "a fiXle", 0, 2, "one insertion"},
        {"modem", "MODEM", 0, 0, "case ignored"},
        {"modem", "mxdxx", 0, -1, "three errors"},
        {"ab", "zzz", 0, 0, "a term of k bytes matches every line"},
        {"a", "q", 0, 0, "a term of one byte too"},
        {"ab", "", 0, -1, "but never the empty line"},
        {("gr" + umlautLowerA + "n").c_str(), "GR" + umlautUpperA + "NX", 1, -1, "exact: case and umlaut differ"},
    });
    // One error: the umlaut of "märz" against "MÄRZ" uses it up, so any further difference fails.
    matcher.setMaxErrors(1);
    RunCases(matcher, {
        {"umlaut", "xx" + std::string("uml") + umlautLowerA + "ut", 0, 2, "one umlaut substitution"},
        {("m" + umlautLowerA + "rz").c_str(), "M" + umlautUpperA + "RZ", 0, 0, "the umlaut costs one error"},
        {("m" + umlautLowerA + "rz").c_str(), "M" + umlautUpperA + "RX", 0, -1, "and then no error is left"},
    });
}

TEST(FuzzySearch, LongTermsUseTheTable)
{
    // 70 bytes: a run of 68 a's is two deletions away and found; 67 needs three and is not.
    const std::string term(70, 'a');
    CFuzzySearch matcher;
    matcher.setMaxErrors(2);
    matcher.setPattern(term.c_str());
    EXPECT_GE(Found(matcher, ("xx" + std::string(68, 'a') + "yy").c_str()), 0);
    EXPECT_EQ(Found(matcher, ("xx" + std::string(67, 'a') + "yy").c_str()), -1);
}

TEST(RegularExprSearch, MatchesExtendedExpressions)
{
    CRegularExprSearch matcher;
    RunCases(matcher, {
        {"MODEM|FAX", "new fax driver", 0, 0, "capitals find small letters"},
        {"MODEM|FAX", "new fax driver", 1, -1, "but not with exact case"},
        {"^[a-z]+\\.zip", "files.zip 123", 1, 0, "anchored"},
        {"^[a-z]+\\.zip", " files.zip", 1, -1, "anchor misses"},
        {"", "", 1, 0, "an empty line is tried too"},
        {"[abc", "abc", 0, -1, "does not compile"},
    });
    // Compiled reports 0 after a pattern that fails to compile and 1 after one that compiles; the
    // failed pattern above matches nothing.
    matcher.setPattern("[abc");
    EXPECT_EQ(matcher.Compiled(), 0);
    matcher.setPattern("abc");
    EXPECT_EQ(matcher.Compiled(), 1);
}

// The process runs in the user's UTF-8 locale (as Qt sets it); the list's
// bytes from 128 on must still be single characters, and only A to Z fold.
TEST(RegularExprSearch, ReadsCodePageBytesInAUtf8Process)
{
    // Copied, since the string setlocale returns may be overwritten by the next call.
    const std::string previous = setlocale(LC_ALL, nullptr);
    ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
    CRegularExprSearch matcher;
    RunCases(matcher, {
        {"^f.r\\.zip$", "F\x81R.ZIP", 0, 0, "any character is one code-page byte"},
        {"gr[^a-z]n", "gr\x84n", 1, 0, "a byte above 127 is outside a-z"},
        {"\x84", "\x8e", 0, -1, "umlauts do not fold"},
        {"gr\x84n", "GR\x84N", 0, 0, "umlaut in the expression, letters fold"},
        {"^.{3}$", "\xe1\xe1\xe1", 1, 0, "three bytes, three characters"},
    });
    // Restores the locale so later tests run as before.
    setlocale(LC_ALL, previous.c_str());
}

TEST(CreateMatcher, ChoosesByErrorsThenExpressionFlag)
{
    struct Choice {
        int errors;
        int flags;
        bool fuzzy;
        bool regex;
        int ignoreCase;
    } choices[] = {
        {2, CSearchInfo::useRegExpr | CSearchInfo::ignoreCase, true, false, 1},
        {1, 0, true, false, 0},
        {0, CSearchInfo::useRegExpr, false, true, 0},
        {0, CSearchInfo::ignoreCase, false, false, 1},
    };
    // Any error count above 0 picks the fuzzy matcher, even with useRegExpr; otherwise useRegExpr
    // picks the expression matcher, else Boyer-Moore; ignoreCase follows its flag in each case.
    for (const Choice& c : choices) {
        CSearchInfo info;
        info.SetErrors(c.errors).SetFlags(c.flags);
        std::unique_ptr<CGenericSearch> matcher = CreateMatcher(info, "term");
        auto* fuzzy = dynamic_cast<CFuzzySearch*>(matcher.get());
        EXPECT_EQ(fuzzy != nullptr, c.fuzzy) << c.errors << "/" << c.flags;
        if (fuzzy) {
            EXPECT_EQ(fuzzy->MaxErrors(), c.errors);
        }
        EXPECT_EQ(dynamic_cast<CRegularExprSearch*>(matcher.get()) != nullptr, c.regex);
        // Exactly one of the three types is made each time.
        EXPECT_EQ(!c.fuzzy && !c.regex, dynamic_cast<CPrattBoyerMooreSearch*>(matcher.get()) != nullptr);
        EXPECT_EQ(matcher->IgnoreCase(), c.ignoreCase);
        // The pattern passed to CreateMatcher is set on the matcher.
        EXPECT_EQ(matcher->Pattern(), IString("term"));
    }
}

}  // namespace
