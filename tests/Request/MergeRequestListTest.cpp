/*
 * Checks MergeRequestList on old request lists made of blocks, each an address line, file lines
 * and an empty line that closes it. Given one system's address, every block of that system moves
 * behind all others, joined into one block left open without its empty line, and a system without
 * blocks gets a fresh address line at the end.
 */
#include "MergeRequestList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct MergeCase {
    const char* why;
    std::string oldList;
    const char* address;
    std::string merged;
};

void PrintTo(const MergeCase& c, std::ostream* os)
{
    *os << c.why;
}


class MergeRequestListCases : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeRequestListCases, MovesTheSystemsBlocksBehindTheOthers)
{
    const MergeCase& c = GetParam();
    // The old list is handed over with its length, so every byte of the text counts.
    const IString merged = MergeRequestList(IString(c.oldList.data(), c.oldList.size()), c.address);
    // The result is compared over its full length, not up to a first NUL.
    EXPECT_EQ(std::string(merged, merged.length()), c.merged) << c.why;
}

// A line of 80 characters for the case that copies lines whole.
const std::string longLine(80, 'L');

// An address line matches when its text, with blanks and tabs around it trimmed, equals the
// address exactly: "2:240/100.0", "@FidoNet" against "@fidonet" and "2:240/100.1" all count as
// other systems. Merged blocks keep each address line, and an address-like line inside a block is
// a file line.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeRequestListCases,
    testing::Values(
        MergeCase{"no old list", "", "2:240/100", "2:240/100\r\n"},
        MergeCase{"the system's block moves to the end and stays open",
                  "2:240/100\r\nA.ZIP\r\n\r\n2:241/5\r\nB.ZIP\r\n\r\n", "2:240/100",
                  "2:241/5\r\nB.ZIP\r\n\r\n2:240/100\r\nA.ZIP\r\n"},
        MergeCase{"a system without a block gets a new one behind the others",
                  "2:241/5\r\nB.ZIP\r\n\r\n", "2:240/100", "2:241/5\r\nB.ZIP\r\n\r\n2:240/100\r\n"},
        MergeCase{"two old blocks are merged, each with its address line",
                  "2:240/100\r\nA.ZIP\r\n\r\n2:241/5\r\nB.ZIP\r\n\r\n2:240/100\r\nC.ZIP/secret\r\n\r\n",
                  "2:240/100", "2:241/5\r\nB.ZIP\r\n\r\n2:240/100\r\nA.ZIP\r\n2:240/100\r\nC.ZIP/secret\r\n"},
        MergeCase{"white space around the address still matches and is kept",
                  " 2:240/100 \t\r\nA.ZIP\r\n\r\n", "2:240/100", " 2:240/100 \t\r\nA.ZIP\r\n"},
        MergeCase{"a point 0, another case of the domain or a point are other systems",
                  "2:240/100.0\r\nA\r\n\r\n2:240/100@FidoNet\r\nB\r\n\r\n2:240/100.1\r\nC\r\n\r\n",
                  "2:240/100@fidonet",
                  "2:240/100.0\r\nA\r\n\r\n2:240/100@FidoNet\r\nB\r\n\r\n2:240/100.1\r\nC\r\n\r\n"
                  "2:240/100@fidonet\r\n"},
        MergeCase{"long lines are copied whole", "2:241/5\r\n" + longLine + "\r\n\r\n2:240/100\r\n" + longLine
                  + "\r\n\r\n", "2:240/100", "2:241/5\r\n" + longLine + "\r\n\r\n2:240/100\r\n" + longLine + "\r\n"},
        MergeCase{"a last block without its empty line is closed before the new block",
                  "2:241/5\r\nB.ZIP", "2:240/100", "2:241/5\r\nB.ZIP\r\n\r\n2:240/100\r\n"},
        MergeCase{"the system's last block without its empty line", "2:241/5\r\n\r\n2:240/100\r\nA.ZIP\r\n",
                  "2:240/100", "2:241/5\r\n\r\n2:240/100\r\nA.ZIP\r\n"},
        MergeCase{"a stray empty line stays a block of its own and swallows nothing",
                  "\r\n2:240/100\r\nA.ZIP\r\n\r\n", "2:240/100", "\r\n2:240/100\r\nA.ZIP\r\n"},
        MergeCase{"LF line ends become CR LF", "2:241/5\nB.ZIP\n\n2:240/100\nA.ZIP\n\n", "2:240/100",
                  "2:241/5\r\nB.ZIP\r\n\r\n2:240/100\r\nA.ZIP\r\n"},
        MergeCase{"a file line that reads like the address belongs to its block",
                  "2:241/5\r\n2:240/100\r\n\r\n", "2:240/100", "2:241/5\r\n2:240/100\r\n\r\n2:240/100\r\n"}));

}  // namespace
