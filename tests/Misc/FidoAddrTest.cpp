/*
 * Tests CFidoAddr parsing against a base address, its text form, ordering, equality, and
 * FidoAddrNumbersFit. ParseString reads zone, net, node, point and an '@' domain. It takes any
 * missing part from the base and keeps only the low 16 bits of each number: 70000 gives 4464, and
 * -1 gives 65535. compare orders by the four numbers, unsigned, then by domain without regard to
 * case. Equality tells domain case apart, and sorted maps keyed on the address follow compare.
 */
#include "FidoAddr.h"
#include "FidoAddrRange.h"

#include "ISortedMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// One parse case: the text, the expected four numbers and domain, and a reason printed when a
// check fails.
struct ParseCase {
    const char* text;
    unsigned zone, net, node, point;
    const char* domain;
    const char* why;
};

// Every completion the address fields rely on, against the base 2:240/5.3@fidonet.
const ParseCase parseCases[] = {
    {"", 2, 240, 0, 0, "fidonet", "the empty end number goes to the node"},
    {"1", 2, 240, 1, 0, "fidonet", "a number alone is the node"},
    {"99/1", 2, 99, 1, 0, "fidonet", "net and node keep the zone"},
    {".7", 2, 240, 5, 7, "fidonet", "a point alone keeps zone, net and node"},
    {"1.7", 2, 240, 1, 7, "fidonet", "node and point"},
    {"1.", 2, 240, 1, 0, "fidonet", "an empty point is 0"},
    {"99/", 2, 99, 0, 0, "fidonet", "an empty node after the net is 0"},
    {"3:", 3, 0, 5, 0, "fidonet", "the empty end number after ':' goes to the net"},
    {"3:99", 3, 99, 5, 0, "fidonet", "the number after ':' at the end is the net"},
    {"3:99/1.7", 3, 99, 1, 7, "fidonet", "a full address replaces the base"},
    {"3:99/1@othernet", 3, 99, 1, 0, "othernet", "the domain follows the '@'"},
    {"1.7@othernet", 2, 240, 1, 7, "othernet", "the point is taken after the domain is cut off"},
    {"1@", 2, 240, 1, 0, "", "a bare '@' empties the domain"},
    {"@othernet", 2, 240, 0, 0, "othernet", "the empty end number still goes to the node"},
    {"2:240/.9", 2, 240, 5, 9, "fidonet", "an empty node part keeps the base's node"},
    {"abc", 2, 240, 0, 0, "fidonet", "text that is no number counts as 0"},
    {"70000", 2, 240, 4464, 0, "fidonet", "numbers keep their low 16 bits"},
    {"-1", 2, 240, 65535, 0, "fidonet", "a negative number keeps its low 16 bits"},
    {"1x", 2, 240, 1, 0, "fidonet", "characters behind the digits are ignored"},
    {" 3 : 99 / 1 . 7", 3, 99, 1, 7, "fidonet", "blanks before a number are skipped"},
    {"+12", 2, 240, 12, 0, "fidonet", "one sign is allowed"},
    {"--12", 2, 240, 0, 0, "fidonet", "a second sign ends the number"},
    {"1@a:b/c.d@e", 2, 240, 1, 0, "a:b/c.d@e", "separators inside the domain have no meaning"},
    {"4294967297", 2, 240, 1, 0, "fidonet", "more digits than 32 bits hold still give the low bits"},
    {"4:5:6", 5, 6, 5, 0, "fidonet", "a later ':' replaces the zone, the end number is the net"},
};

class FidoAddrParse : public testing::TestWithParam<ParseCase> {};

TEST_P(FidoAddrParse, CompletesFromTheBase)
{
    const ParseCase& c = GetParam();
    const CFidoAddr base(2, 240, 5, 3, "fidonet");
    // addr starts from values unlike both the base and the expectations, so any part the parse
    // fails to set shows up.
    CFidoAddr addr(7, 7, 7, 7, "stale");

    CFidoAddr& result = addr.ParseString(c.text, base);

    // ParseString returns the object it was called on.
    EXPECT_EQ(&result, &addr);
    EXPECT_EQ(addr.Zone(), c.zone) << c.why;
    EXPECT_EQ(addr.Net(), c.net) << c.why;
    EXPECT_EQ(addr.Node(), c.node) << c.why;
    EXPECT_EQ(addr.Point(), c.point) << c.why;
    EXPECT_STREQ(addr.Domain(), c.domain) << c.why;
}

// Runs CompletesFromTheBase once for each parseCases row.
INSTANTIATE_TEST_SUITE_P(Table, FidoAddrParse, testing::ValuesIn(parseCases));

TEST(FidoAddr, DropsWhatAStretchHoldsBeyondEightyNineCharacters)
{
    // The 90th character of a stretch is dropped, so the 5 never reaches the number.
    const std::string node = std::string(89, ' ') + "5";
    EXPECT_EQ(CFidoAddr(node.c_str()).Node(), 0);

    // With 88 blanks the 5 is the 89th character, which is still read, so the node is 5.
    const std::string digits = std::string(88, ' ') + "5";
    EXPECT_EQ(CFidoAddr(digits.c_str()).Node(), 5);
}

TEST(FidoAddr, TellsWhetherEveryNumberOfATextFitsSixteenBits)
{
    const struct {
        const char* text;
        bool fits;
    } cases[] = {
        {"65535:65535/65535.65535", true},
        {"70000:99999/123456.7", false},
        {"65536", false},
        {"2:65536/1", false},
        {"2:240/1.65536", false},
        {"2:-1/5", false},
        {"2:-0/5", true},
        {"2:+5/5", true},
        {"", true},
        {"  12abc/3", true},  // read like atol: the number ends at the first other character
        {"2:240/1@99999", true},  // the domain is text, not a number
        {"99999999999999999999999999:1/1", false},
    };
    // A number fits when it reads, like atol, as 0 to 65535. "-0" and "+5" fit, "-1" and 65536 do
    // not, and the domain after '@' is never checked.
    for (const auto& c : cases)
        EXPECT_EQ(FidoAddrNumbersFit(c.text), c.fits) << c.text;
    // Digits beyond what a stretch holds are not read, as ParseString does not read them.
    EXPECT_TRUE(FidoAddrNumbersFit((std::string(89, ' ') + "99999").c_str()));
}

TEST(FidoAddr, ConstructionAndAssignmentFromTextStartFromTheZeroAddress)
{
    // Text alone is parsed against the zero address, so "1" becomes node 1 in zone 0, net 0.
    // Assigning text to an existing address drops its old numbers and domain the same way.
    EXPECT_STREQ(CFidoAddr("1").AsString(), "0:0/1");

    CFidoAddr addr(2, 240, 5, 3, "fidonet");
    addr = "1";
    EXPECT_STREQ(addr.AsString(), "0:0/1");
    EXPECT_STREQ(addr.Domain(), "");

    // A null text gives the zero address.
    EXPECT_EQ(CFidoAddr(nullptr), CFidoAddr());
}

TEST(FidoAddr, ParsesItsOwnTextAndAgainstItself)
{
    CFidoAddr addr(2, 240, 5, 3, "fidonet");
    // Parsing the text form against the zero base rebuilds the same address, domain included.
    addr.ParseString(addr.AsString(), CFidoAddr());
    EXPECT_EQ(addr, CFidoAddr(2, 240, 5, 3, "fidonet"));

    // With itself as the base, ".9" changes only the point.
    addr.ParseString(".9", addr);
    EXPECT_EQ(addr, CFidoAddr(2, 240, 5, 9, "fidonet"));

    // Taking over the base replaces the domain that the text is read from.
    addr.SetDomain("99/7");
    addr.ParseString(addr.Domain(), CFidoAddr());
    // The text "99/7" gives net 99 and node 7. Zone, point and domain come from the zero base.
    EXPECT_EQ(addr, CFidoAddr(0, 99, 7, 0, ""));
}

struct TextCase {
    CFidoAddr addr;
    const char* text;
};

TEST(FidoAddr, TextForm)
{
    // A zero point is left out of the text, and a non-empty domain is added after '@'.
    const TextCase cases[] = {
        {CFidoAddr(2, 240, 5, 0, ""), "2:240/5"},
        {CFidoAddr(2, 240, 5, 3, ""), "2:240/5.3"},
        {CFidoAddr(2, 240, 5, 3, "fidonet"), "2:240/5.3@fidonet"},
        {CFidoAddr(2, 240, 5, 0, "fidonet"), "2:240/5@fidonet"},
        {CFidoAddr(), "0:0/0"},
        {CFidoAddr(65535, 65535, 65535, 65535, ""), "65535:65535/65535.65535"},
    };
    for (const TextCase& c : cases) {
        EXPECT_STREQ(c.addr.AsString(), c.text);
        // The const char* conversion must give the same text as AsString.
        EXPECT_STREQ(static_cast<const char*>(c.addr), c.text);
    }
}

TEST(FidoAddr, TextFormKeepsADomainOfAnyLength)
{
    // Long domains must survive both the text form and parsing that text back.
    for (size_t length : {35u, 36u, 60u, 1000u}) {
        const std::string domain(length, 'd');
        const CFidoAddr addr(65535, 65535, 65535, 65535, domain.c_str());
        const std::string expected = "65535:65535/65535.65535@" + domain;
        EXPECT_EQ(std::string(addr.AsString()), expected) << length;
        EXPECT_EQ(CFidoAddr(addr.AsString()), addr) << length;
    }
}

TEST(FidoAddr, AssignmentTakesNumbersAndDomain)
{
    CFidoAddr addr;
    addr = CFidoAddr(2, 240, 5, 3, "fidonet");
    EXPECT_STREQ(addr.AsString(), "2:240/5.3@fidonet");

    CFidoAddr set;
    set.SetZone(1).SetNet(2).SetNode(3).SetPoint(4).SetDomain("x");
    EXPECT_EQ(set, CFidoAddr(1, 2, 3, 4, "x"));
}

struct CompareCase {
    CFidoAddr a;
    CFidoAddr b;
    int sign;
    const char* why;
};

// Reduces compare's result to -1, 0 or 1, since only its sign is checked.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST(FidoAddr, Order)
{
    const CompareCase cases[] = {
        {CFidoAddr(1, 2, 3, 4, ""), CFidoAddr(1, 2, 3, 5, ""), -1, "points differ"},
        {CFidoAddr(1, 2, 3, 0, ""), CFidoAddr(1, 2, 3, 0, "x"), -1, "the empty domain sorts first"},
        {CFidoAddr(2, 240, 5, 0, "FidoNet"), CFidoAddr(2, 240, 5, 0, "fidonet"), 0,
         "domains compare without regard to case"},
        {CFidoAddr(2, 0, 0, 0, ""), CFidoAddr(1, 65535, 65535, 65535, ""), 1, "zone first"},
        {CFidoAddr(1, 65535, 0, 0, ""), CFidoAddr(1, 0, 0, 0, ""), 1, "numbers are unsigned"},
        {CFidoAddr(1, 2, 0, 0, "z"), CFidoAddr(1, 2, 1, 0, "a"), -1, "numbers before the domain"},
        {CFidoAddr(1, 2, 3, 4, "a"), CFidoAddr(1, 2, 3, 4, "a"), 0, "equal"},
    };
    // Each pair is also checked reversed, so swapping the arguments must flip the sign.
    for (const CompareCase& c : cases) {
        EXPECT_EQ(sign(compare(c.a, c.b)), c.sign) << c.why;
        EXPECT_EQ(sign(compare(c.b, c.a)), -c.sign) << c.why;
    }
}

TEST(FidoAddr, EqualityTellsTheCaseOfTheDomainApart)
{
    // Unlike compare, equality is case-sensitive in the domain. A point of 1 also makes an address
    // differ from point 0.
    EXPECT_EQ(CFidoAddr(2, 240, 5, 0, "fidonet"), CFidoAddr("2:240/5@fidonet"));
    EXPECT_NE(CFidoAddr(2, 240, 5, 0, "FidoNet"), CFidoAddr(2, 240, 5, 0, "fidonet"));
    EXPECT_NE(CFidoAddr(2, 240, 5, 1, ""), CFidoAddr(2, 240, 5, 0, ""));
}

TEST(FidoAddr, IsItsOwnKeyInSortedCollections)
{
    ISortedMap<CFidoAddr, CFidoAddr> addrs;
    for (const char* text : {"2:240/5.1", "1:1/1", "2:240/5", "2:240/5@fidonet", "2:99/1"})
        addrs.add(CFidoAddr(text));

    // The four numbers are compared before the domain, so 2:240/5@fidonet sorts before 2:240/5.1.
    // Positions start at 1.
    const char* const order[] = {"1:1/1", "2:99/1", "2:240/5", "2:240/5@fidonet", "2:240/5.1"};
    ASSERT_EQ(addrs.numberOfElements(), std::size(order));
    for (unsigned long i = 0; i < std::size(order); ++i)
        EXPECT_STREQ(addrs.elementAtPosition(i + 1).AsString(), order[i]);
    // The lookup uses compare, so a domain that differs only in case still finds 2:240/5@fidonet.
    EXPECT_TRUE(addrs.containsElementWithKey(CFidoAddr("2:240/5@FidoNet")));
}

} // namespace
