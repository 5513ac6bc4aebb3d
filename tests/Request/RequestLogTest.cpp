#include "CreateRequest.h"

#include "AccountLinks.h"
#include "FileSizeLimit.h"
#include "IDate.h"
#include "RequestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class RequestLogTest : public RequestFixture {};

// Whether text has the shape: "9" stands for a decimal digit, "X" for an
// upper-case hexadecimal one, every other character for itself.
bool HasShape(const std::string& text, const std::string& shape)
{
    if (text.size() != shape.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        const bool matches = shape[i] == '9' ? digit
                           : shape[i] == 'X' ? digit || (c >= 'A' && c <= 'F')
                                             : c == shape[i];
        if (!matches)
            return false;
    }
    return true;
}

// Whether line is a log line of the label followed by a value of the shape.
bool LabelledLine(const std::string& line, const std::string& label, const std::string& valueShape)
{
    const std::string prefix = "  " + label;
    return line.compare(0, prefix.size(), prefix) == 0 && HasShape(line.substr(prefix.size()), valueShape);
}

TEST_F(RequestLogTest, HeaderAndOneBlockPerItem)
{
    const std::string words(50, 'a');
    const std::string tail(20, 'b');
    RequestMap items = mapOf({
        {"ARC.ZIP", words + " " + tail, 123456},
        {"PW.ZIP", "", 0, "geheim"},
        {"TIC.ZIP", "short", 42, "", "OS2UTIL"},
    });
    CAlias alias = aliasFor("2:2476/1");

    ASSERT_NE(CreateRequest(&items, alias), 0);

    const std::string rule(78, '-');
    const std::vector<std::string> log = logLines();
    ASSERT_EQ(log.size(), 6u + 5u + 4u + 5u);
    EXPECT_EQ(log[0], "  " + rule);
    EXPECT_EQ(log[1], "  " + label(5058) + "2:2476/1");
    EXPECT_EQ(log[2], "  " + label(5059) + "Box of Files");
    EXPECT_TRUE(LabelledLine(log[3], label(5060), "99:99:99")) << log[3];
    EXPECT_TRUE(LabelledLine(log[4], label(5061), "99.99.9999")) << log[4];
    EXPECT_EQ(log[5], "  " + rule);

    const std::vector<std::string> blocks(log.begin() + 6, log.end());
    const std::vector<std::string> expected = {
        "  " + label(5063) + "ARC.ZIP",
        "  " + label(5065) + "123456",
        "  " + label(5067) + words + " ",
        "                " + tail,
        "  ",
        "  " + label(5063) + "PW.ZIP",
        "  " + label(5064) + "******",
        "  " + label(5065) + "0",
        "  ",
        "  " + label(5063) + "TIC.ZIP",
        "  " + label(5065) + "42",
        "  " + label(5066) + "OS2UTIL",
        "  " + label(5067) + "short",
        "  ",
    };
    EXPECT_EQ(blocks, expected);
    EXPECT_EQ(read("VESK2.LOG").find("geheim"), std::string::npos) << "no password in the log";
}

TEST_F(RequestLogTest, ALaterRequestIsAppended)
{
    m_dir.write("VESK2.LOG", "  earlier\r\n");
    RequestMap items;
    ASSERT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0);
    const std::vector<std::string> log = logLines();
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[0], "  earlier");
}

// The day of the year and the seconds number of a TIC file's name.
struct TicName {
    int day;
    long seconds;
};

TicName ParseTicName(const std::string& name)
{
    EXPECT_TRUE(HasShape(name, "XXXXXXXX.TIC")) << name;
    return {std::stoi(name.substr(0, 3), nullptr, 16), std::stol(name.substr(3, 5), nullptr, 16)};
}

TEST_F(RequestLogTest, TicFilesNameTheFileItsAreaAndTheAddresses)
{
    const int today = IDate::today().dayOfYear();
    RequestMap items = mapOf({
        {"NEWS.TXT", "Nachrichten aus dem Netz, gesammelt und sortiert (Ausgabe 12)", 9, "", "NEWS", "OLDNEWS.TXT"},
        {"TOOL.ZIP", "", 7, "", "UTIL"},
    });
    config.SetMailer(10);
    config.SetFlags(0);

    ASSERT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0);

    const std::vector<std::string> names = entries("in");
    ASSERT_EQ(names.size(), 2u);
    const TicName first = ParseTicName(names[0]);
    const TicName second = ParseTicName(names[1]);
    EXPECT_EQ(first.day, today);
    EXPECT_GT(second.seconds, first.seconds) << "made in the same second, the second file takes the next number";

    EXPECT_EQ(read("in/" + names[0]),
              "Area NEWS\r\n"
              "Origin 2:2476/1\r\n"
              "From 2:2476/100.9\r\n"
              "To 2:2476/100\r\n"
              "File NEWS.TXT\r\n"
              "Replaces OLDNEWS.TXT\r\n"
              "Desc Nachrichten aus dem Netz, gesammelt und sortiert (Ausgabe 12)\r\n"
              "LDesc Nachrichten aus dem Netz, gesammelt und \r\n"
              "LDesc sortiert (Ausgabe 12)\r\n"
              "Created by Vesk/2 v1.0, (C) the Vesk/2 authors\r\n"
              "Pw TICPW");
    EXPECT_EQ(read("in/" + names[1]),
              "Area UTIL\r\n"
              "Origin 2:2476/1\r\n"
              "From 2:2476/100.9\r\n"
              "To 2:2476/100\r\n"
              "File TOOL.ZIP\r\n"
              "Desc \r\n"
              "Created by Vesk/2 v1.0, (C) the Vesk/2 authors\r\n"
              "Pw TICPW");
}

TEST_F(RequestLogTest, AnUnwritableInboundLosesTheTicFileButNotTheRequest)
{
    config.SetInbound((m_dir.dir() + "missing/").c_str());
    RequestMap items = mapOf({{"TOOL.ZIP", "", 7, "", "UTIL"}});
    EXPECT_NE(CreateRequest(&items, aliasFor("2:2476/1")), 0);
    EXPECT_EQ(read("out/09ac0001.req"), "TOOL.ZIP\r\n");
    EXPECT_FALSE(exists("missing"));
}

TEST_F(RequestLogTest, ATicFileCutShortByAFullDiskIsNotLeftBehind)
{
    // Files may not grow beyond 64 bytes: the TIC file breaks off after its
    // first lines. Left in the inbound, a TIC processor would take it for a
    // whole one; the request itself goes on as with a TIC file that could
    // not be created. No log, which would not fit either.
    config.SetMailer(10);
    config.SetFlags(0);
    config.SetLogFile("");
    const int result = RunWithFileSizeLimit(64, [this] {
        RequestMap items = mapOf({{"TOOL.ZIP", "Werkzeug", 7, "", "UTIL"}});
        return CreateRequest(&items, aliasFor("2:2476/1"));
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(entries("in"), std::vector<std::string>{});
}

TEST_F(RequestLogTest, ALogThatRefusesTheLinesKeepsNoneOfThemAndTheRequestStands)
{
    // The log may not grow; the request file fits under the limit.
    const std::string present = "  earlier\r\n";
    m_dir.write("VESK2.LOG", present);
    config.SetFlags(0);
    const int result = RunWithFileSizeLimit(static_cast<long>(present.size()), [this] {
        RequestMap items = mapOf({{"TOOL.ZIP", "Werkzeug", 7}});
        return CreateRequest(&items, aliasFor("2:2476/1"));
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(read("VESK2.LOG"), present) << "no line cut short";
    EXPECT_EQ(read("out/09ac0001.req"), "TOOL.ZIP\r\n");
}

// A log that is a link the user could have made takes the lines where it
// leads. One that another account put in the user's folder takes none of
// them; the log is the user's record, not the mailer's, and the request
// stands.
TEST_F(RequestLogTest, ALogGoesThroughALinkOnlyWhenTheUserCouldHaveMadeIt)
{
    const std::string present = "  earlier\r\n";
    for (const LinkOwners& owners : LinkOwnerCases()) {
        SCOPED_TRACE(owners.why);
        std::filesystem::remove_all(m_dir / "out");
        std::filesystem::create_directory(m_dir / "out");
        m_dir.write("elsewhere.log", present);
        ASSERT_TRUE(PlantLink(owners, m_dir / "elsewhere.log", m_dir / "VESK2.LOG"));
        RequestMap items = mapOf({{"TOOL.ZIP"}});

        EXPECT_EQ(CreateRequest(&items, aliasFor("2:2476/1")), 1);

        EXPECT_EQ(read("out/09ac0001.req"), "TOOL.ZIP\r\n");
        EXPECT_TRUE(std::filesystem::is_symlink(m_dir / "VESK2.LOG"));
        const std::string log = read("elsewhere.log");
        if (owners.followed) {
            EXPECT_EQ(log.substr(0, present.size()), present);
            EXPECT_NE(log.find("TOOL.ZIP"), std::string::npos) << log;
        } else {
            EXPECT_EQ(log, present);
        }
    }
    if (const std::string leftOut = LinkOwnerCasesLeftOut(); !leftOut.empty())
        GTEST_SKIP() << leftOut;
}

}  // namespace
