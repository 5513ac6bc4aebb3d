#include "LinesOf.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(LinesOf, SplitsLinesAsTheMailerReadsThem)
{
    // A mailer reads a request file line by line up to each LF; a CR alone
    // is part of the name it then asks for.
    struct Case {
        const char* why;
        std::string text;
        std::set<std::string> lines;
    };
    const Case cases[] = {
        {"CR LF", "A.ZIP\r\nB.ZIP\r\n", {"A.ZIP", "B.ZIP"}},
        {"LF alone", "A.ZIP\nB.ZIP\n", {"A.ZIP", "B.ZIP"}},
        {"a CR alone ends no line", "OTHER.ZIP\rFILE.ZIP\r\n", {"OTHER.ZIP\rFILE.ZIP"}},
        {"a CR at the end of a line's text", "A.ZIP\r\r\n", {"A.ZIP\r"}},
        {"a last line without a line end", "A.ZIP\r\nB.ZIP", {"A.ZIP", "B.ZIP"}},
        {"a last line whose LF was cut off", "A.ZIP\r\nB.ZIP\r", {"A.ZIP", "B.ZIP"}},
        {"empty lines are none", "\r\n\nA.ZIP\r\n\r\n", {"A.ZIP"}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        const std::unordered_set<std::string> found = LinesOf(IString(c.text.data(), c.text.size()));
        EXPECT_EQ(std::set<std::string>(found.begin(), found.end()), c.lines) << c.why;
    }
}

}  // namespace
