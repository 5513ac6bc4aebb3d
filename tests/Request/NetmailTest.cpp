/*
 * Checks CNetmail, which writes a message as a numbered file in a directory: a 190-byte header of
 * fixed text fields and little-endian words, then any text lines, control lines each opened by
 * byte 1 and closed by CR, and a NUL. Field and Word build the expected header bytes and Entries
 * lists what a directory holds. StampedNetmail fixes the clock so dates and ids can be matched
 * exactly. The tests cover the header byte for byte, numbering of files, failed writes, ids and
 * reading a header back.
 */
#include "Netmail.h"

#include "FileSizeLimit.h"
#include "NetmailFixture.h"
#include "ProductInfo.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pads with NULs or cuts to size, like a fixed header field.
std::string Field(const std::string& text, std::size_t size)
{
    std::string field = text;
    field.resize(size, '\0');
    return field;
}

// Low byte first, as the header stores its words: 0x2465 gives 0x65 then 0x24.
std::string Word(uint16_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// Lists every name, hidden ones included, so a left-over partial file would show.
std::set<std::string> Entries(const TempDir& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    return names;
}

class Netmail : public testing::Test {
protected:
    // The name and version set here come back in the PID control line of every golden case.
    void SetUp() override { prgInfo.SetName("Vesk/2").SetVersion("1.0"); }

    TempDir dir;
};

struct GoldenCase {
    const char* what;
    Moment at;
    const char* orig;
    const char* dest;
    unsigned short attr;
    unsigned short flags;
    std::string subject;
    // What the header and the text must hold.
    std::string storedSubject;
    const char* dateText;
    uint16_t dateWord;
    uint16_t timeWord;
    std::vector<std::string> controlLines;
};

void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.what;
}


const unsigned short requestAttr = CNetmail::pvt | CNetmail::kill | CNetmail::loc | CNetmail::freq;

class NetmailGolden : public Netmail, public testing::WithParamInterface<GoldenCase> {};

TEST_P(NetmailGolden, WritesHeaderAndControlLinesByteForByte)
{
    const GoldenCase& c = GetParam();
    StampedNetmail mail(c.at);
    mail.SetPath(dir.dir().c_str());
    mail.SetFromName("Gerd Meier").SetToName("Jim Smith").SetSubject(c.subject.c_str());
    mail.SetOrigAddr(CFidoAddr(c.orig)).SetDestAddr(CFidoAddr(c.dest));
    mail.SetAttr(c.attr).SetFlags(c.flags);
    ASSERT_EQ(mail.Create(), 1);
    EXPECT_EQ(mail.MsgNo(), 1);

    const CFidoAddr orig(c.orig);
    const CFidoAddr dest(c.dest);
    // From name 36, to name 36, subject 72 and date text 20 bytes, then thirteen two-byte words,
    // the twelfth being the attribute at byte 186.
    std::string expected = Field("Gerd Meier", 36) + Field("Jim Smith", 36) + Field(c.storedSubject, 72)
                         + Field(c.dateText, 20) + Word(0) + Word(dest.Node()) + Word(orig.Node()) + Word(0)
                         + Word(orig.Net()) + Word(dest.Net()) + Word(c.dateWord) + Word(c.timeWord)
                         + Word(0) + Word(0) + Word(0) + Word(c.attr) + Word(0);
    ASSERT_EQ(expected.size(), 190u);
    for (const std::string& line : c.controlLines)
        expected += "\x01" + line + "\r";
    expected += '\0';
    EXPECT_EQ(dir.read("1.msg"), expected);
}

// Date and time words pack as in DOS: 1998-03-05 gives (18 << 9) | (3 << 5) | 5 = 0x2465, and
// 14:03:09 gives (14 << 11) | (3 << 5) | 9 / 2 = 0x7064. Flag bits 1, 2 and 4 print DIR, IMM and
// LOK, bit 8 adds no keyword, and INTL names both addresses without points, which FMPT and TOPT
// carry.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetmailGolden,
    testing::Values(
        GoldenCase{"point to a node in another zone", {1998, 3, 5, 14, 3, 9}, "2:240/100.1", "1:105/42",
                   requestAttr, 0, "NODELIST.ZIP FILES.ZIP", "NODELIST.ZIP FILES.ZIP",
                   "05 Mar 98  14:03:09", 0x2465, 0x7064,
                   {"INTL 1:105/42 2:240/100", "FMPT 1", "MSGID: 2:240/100.1 E17750E8", "PID: Vesk/2 v1.0"}},
        GoldenCase{"node with a domain to a point, every flag", {2003, 12, 31, 23, 59, 58},
                   "2:240/100@fidonet", "2:241/5.3", requestAttr | CNetmail::crash, 7, "FILES",
                   "FILES", "31 Dec 03  23:59:58", 0x2F9F, 0xBF7D,
                   {"INTL 2:241/5 2:240/100", "TOPT 3", "MSGID: 2:240/100@fidonet 328DE7F0",
                    "FLAGS DIR IMM LOK", "PID: Vesk/2 v1.0"}},
        GoldenCase{"point to point, direct and immediate, subject cut to 71", {2012, 2, 29, 0, 0, 1},
                   "2:240/100.1@fidonet", "2:240/100.9", CNetmail::pvt | CNetmail::kill, 3,
                   std::string(80, 'S'), std::string(71, 'S'), "29 Feb 12  00:00:01", 0x405D, 0x0000,
                   {"INTL 2:240/100 2:240/100", "TOPT 9", "FMPT 1", "MSGID: 2:240/100.1@fidonet C2592C08",
                    "FLAGS DIR IMM", "PID: Vesk/2 v1.0"}},
        GoldenCase{"a flag without a keyword", {2013, 7, 1, 12, 0, 0}, "2:240/100", "2:240/101",
                   requestAttr, 8, "A", "A", "01 Jul 13  12:00:00", 0x42E1, 0x6000,
                   {"INTL 2:240/101 2:240/100", "MSGID: 2:240/100 D14C3A00", "FLAGS", "PID: Vesk/2 v1.0"}}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(Netmail, NamesAreCutToTheirFields)
{
    CNetmail mail;
    mail.SetPath(dir.dir().c_str());
    mail.SetFromName(std::string(40, 'F').c_str()).SetToName(std::string(36, 'T').c_str());
    ASSERT_EQ(mail.Create(), 1);
    const std::string file = dir.read("1.msg");
    // Each name field keeps room for its NUL, so 40 and even exactly 36 characters are cut to 35.
    EXPECT_EQ(file.substr(0, 36), std::string(35, 'F') + '\0');
    EXPECT_EQ(file.substr(36, 36), std::string(35, 'T') + '\0');
}

TEST_F(Netmail, NextNumberFollowsTheHighestMessageOfAnyCase)
{
    CNetmail mail;
    mail.SetPath(dir.dir().c_str());
    EXPECT_EQ(mail.QueryNextMsgNo(), 1) << "empty directory";

    dir.write("1.MSG", "");
    // Only names ending in .msg in any case count; other extensions, backup suffixes and hidden
    // names do not, so the highest here is 7.
    dir.write("7.msg", "");        // as Linux tools name them
    dir.write("README.MSG", "");   // no digits: counts as 0
    dir.write("12.TXT", "");
    dir.write("40.MSG.bak", "");
    dir.write(".90.MSG", "");      // hidden
    EXPECT_EQ(mail.QueryNextMsgNo(), 8);

    // A number too large to follow is not taken as the highest, so the next number stays 8.
    dir.write("99999999999999999999.MSG", "");  // leaves no room after it
    EXPECT_EQ(mail.QueryNextMsgNo(), 8);
}

TEST_F(Netmail, NeverOverwritesAndTakesTheNextNumberOnAClash)
{
    dir.write("7.MSG", "kept");  // as DOS and OS/2 mailers name them
    fs::create_directory(dir / "8.msg");
    fs::create_symlink(dir / "target", dir / "9.mSg");   // dangling: the search does not see it
    CNetmail mail;
    mail.SetPath(dir.dir().c_str());
    // The search finds 7.MSG and proposes 8; 8.msg is a directory and 9.mSg a link, so creation
    // moves on past both to 10.
    ASSERT_EQ(mail.Create(), 1);
    EXPECT_EQ(mail.MsgNo(), 10);
    EXPECT_EQ(dir.read("7.MSG"), "kept");
    EXPECT_FALSE(fs::exists(dir / "target")) << "a link in the way must not be followed";
    EXPECT_TRUE(fs::is_regular_file(dir / "10.msg"));
}

TEST_F(Netmail, FailsWithoutLeavingAFileWhenTheMessageCannotBeWritten)
{
    CNetmail missing;
    missing.SetPath((dir.dir() + "missing/").c_str());
    // A missing directory fails Create, and the directory is not created.
    EXPECT_EQ(missing.Create(), 0);
    EXPECT_FALSE(fs::exists(dir / "missing"));

    // The header needs 190 bytes and the control lines some 60 more.
    for (long limit : {100L, 200L}) {
        TempDir out;
        const int result = RunWithFileSizeLimit(limit, [&out] {
            CNetmail mail;
            mail.SetPath(out.dir().c_str());
            return mail.Create();
        });
        EXPECT_EQ(result, 0) << "limit " << limit;
        EXPECT_TRUE(Entries(out).empty()) << "limit " << limit;
    }
}

TEST_F(Netmail, IdsOfMessagesWrittenInOneSecondDiffer)
{
    const Moment at{2020, 5, 6, 7, 8, 9};
    StampedNetmail first(at);
    first.SetPath(dir.dir().c_str());
    ASSERT_EQ(first.Create(), 1);
    // DeleteText clears the control lines of the first message before the object is created again.
    first.DeleteText();
    ASSERT_EQ(first.Create(), 1);
    StampedNetmail other(at);
    other.SetPath(dir.dir().c_str());
    ASSERT_EQ(other.Create(), 1);

    // 8 × 25689 seconds + 691200 × (31 days of May + 6 - 1), year 4.
    EXPECT_NE(dir.read("1.msg").find("MSGID: 0:0/0 417ED2C8\r"), std::string::npos);
    // Within one second each further id is one more, whether from the same object or another.
    EXPECT_NE(dir.read("2.msg").find("MSGID: 0:0/0 417ED2C9\r"), std::string::npos);
    EXPECT_NE(dir.read("3.msg").find("MSGID: 0:0/0 417ED2CA\r"), std::string::npos);
    const std::string second = dir.read("2.msg");
    EXPECT_EQ(second.find("INTL"), second.rfind("INTL")) << "DeleteText leaves only the new control lines";
}

TEST_F(Netmail, IdCountsTheLengthOfTheMonth)
{
    // January has 31 days and so has February 3 plus February's 28: the days
    // weigh the same, and one second later gives eight ids more.
    StampedNetmail january({1999, 1, 1, 10, 0, 0});
    StampedNetmail february({1999, 2, 4, 10, 0, 1});
    EXPECT_EQ(january.QueryUniqueId(), 0xF14B5900u);
    EXPECT_EQ(february.QueryUniqueId(), 0xF14B5908u);
}

TEST_F(Netmail, LinesAddedBeforeComeFirstAndReadBackTheHeader)
{
    StampedNetmail mail({2015, 10, 11, 12, 13, 14});
    mail.SetPath(dir.dir().c_str());
    mail.SetFromName("Gerd").SetToName("Jim").SetSubject("LIST.ZIP");
    mail.SetAttr(0x0981);
    // Lines added before Create precede the control lines; a null line adds an empty one.
    mail.AddLine("Hello");
    mail.AddLine(nullptr);
    mail.AddLine(std::string(130, 'x').c_str());
    ASSERT_EQ(mail.Create(), 1);
    const std::string file = dir.read("1.msg");
    // After the 190-byte header: "Hello", CR, CR for the null line, the 130 x written whole, CR,
    // then the first control line's byte 1.
    EXPECT_EQ(file.substr(190, 7 + 130 + 2), "Hello\r\r" + std::string(130, 'x') + "\r\x01");

    IString shown;
    mail.GetText(shown);
    // GetText shows the long line as 127 characters and a CR.
    EXPECT_EQ(std::string(shown).substr(0, 7 + 128), "Hello\r\r" + std::string(127, 'x') + "\r");

    CNetmail back;
    back.SetPath(dir.dir().c_str()).SetSubject("unchanged");
    // Read fails for number 0, a missing file and a file shorter than the 190-byte header, leaving
    // fields such as the subject unchanged.
    EXPECT_EQ(back.Read(), 0) << "number 0";
    back.SetMsgNo(2);
    EXPECT_EQ(back.Read(), 0) << "missing file";
    dir.write("3.msg", std::string(189, 'x'));
    back.SetMsgNo(3);
    EXPECT_EQ(back.Read(), 0) << "short file";
    EXPECT_EQ(std::string(back.Subject()), "unchanged");

    back.SetMsgNo(1);
    // A full header reads back into names, subject, attribute and the date and time of the stamped
    // moment.
    ASSERT_EQ(back.Read(), 1);
    EXPECT_EQ(std::string(back.FromName()), "Gerd");
    EXPECT_EQ(std::string(back.ToName()), "Jim");
    EXPECT_EQ(std::string(back.Subject()), "LIST.ZIP");
    EXPECT_EQ(back.Attr(), 0x0981);
    EXPECT_EQ(back.DateWritten(), IDate(11, IDate::october, 2015));
    EXPECT_EQ(back.TimeWritten(), ITime(12, 13, 14));
}

}  // namespace
