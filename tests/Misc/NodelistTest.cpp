/*
 * Checks CNodelist, which reads one raw nodelist line at a byte offset into a CFidoNode, keeps a
 * directory path ending in a slash, and picks the newest raw nodelist in that directory. Each test
 * writes files into a TempDir and drives a fresh reader. loadRecord either returns 1 and fills the
 * node's text and speed fields, or returns 0 and leaves the node as it was. GetFullName writes the
 * chosen file's full name into the caller's string. The file-choice tests date every file relative
 * to one fixed moment, so that ages are exact.
 */
#include "Nodelist.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// One parameter set: the text placed after "Hub,5," in the file, the fields the reader must
// produce from it, and the reason printed when a check fails.
struct RawCase {
    const char* fields; // the line from the system-name field on
    const char* system;
    const char* city;
    const char* sysop;
    const char* phone;
    long bps;
    const char* flags;
    const char* why;
};

const RawCase rawCases[] = {
    {"Alpha_Box,Kiel_Nord,Hein_Bloed,49-431-1234,9600,CM,XA,V32B", "Alpha Box", "Kiel Nord", "Hein Bloed",
     "49-431-1234", 9600, "CM,XA,V32B", "underscores in the names become blanks; flags keep their commas"},
    {"Alpha,Kiel,Hein", "Alpha", "Kiel", "Hein", "", 0, "", "three fields leave phone, speed and flags empty"},
    {"Alpha,Kiel,Hein,-Unpublished-,fast,MO", "Alpha", "Kiel", "Hein", "-Unpublished-", 0, "MO",
     "a speed that is no number is 0"},
    {"Alpha,,Hein_,1_2,2400,U_,ENC", "Alpha", "", "Hein ", "1_2", 2400, "U_,ENC",
     "phone and flags keep their underscores"},
    {"Alpha,Kiel,Hein,1,300,", "Alpha", "Kiel", "Hein", "1", 300, "", "a comma behind the speed gives empty flags"},
    {"", "", "", "", "", 0, "", "an empty line is an empty entry"},
};

class RawNodelistLine : public testing::TestWithParam<RawCase> {};

TEST_P(RawNodelistLine, SplitsIntoTheNodesFields)
{
    const RawCase& c = GetParam();
    TempDir dir;
    std::string prefix = "Hub,5,";
    // A comment line comes first and another node line follows, so the record must start at the
    // given offset and stop at its own line end.
    dir.write("NODELIST.214", ";A comment\r\n" + prefix + c.fields + "\r\n,6,Next,Line,X,1,300\r\n");
    CNodelist reader;
    CFidoNode start;
    // A preset address shows that loading a record fills only the line's own fields.
    start.SetAddr(CFidoAddr(2, 240, 5, 0, ""));
    reader.SetFidoNode(start);

    // The offset is 12 bytes for ";A comment\r\n" plus 6 for "Hub,5,", which lands on the first
    // character of c.fields.
    ASSERT_EQ(reader.loadRecord((dir / "NODELIST.214").c_str(), long(12 + prefix.size())), 1) << c.why;

    const CFidoNode& node = reader.FidoNode();
    EXPECT_EQ(node.System(), c.system) << c.why;
    EXPECT_EQ(node.City(), c.city) << c.why;
    EXPECT_EQ(node.Sysop(), c.sysop) << c.why;
    EXPECT_EQ(node.Phone(), c.phone) << c.why;
    EXPECT_EQ(node.Bps(), c.bps) << c.why;
    EXPECT_EQ(node.Flags(), c.flags) << c.why;
    EXPECT_STREQ(node.Addr().AsString(), "2:240/5") << "the address is not the line's to set";
}

INSTANTIATE_TEST_SUITE_P(Fields, RawNodelistLine, testing::ValuesIn(rawCases));

TEST(RawNodelist, LineIsReadUpTo511Characters)
{
    TempDir dir;
    std::string flags(600, 'F');
    // A 600-character flag field makes the line longer than the reader takes in.
    dir.write("NODELIST.001", "A,B,C,D,300," + flags + "\r\n");
    CNodelist reader;
    ASSERT_EQ(reader.loadRecord((dir / "NODELIST.001").c_str(), 0), 1);
    // The line is cut at 511 characters; "A,B,C,D,300," takes 12 of them, which leaves 499 flag
    // characters.
    EXPECT_EQ(std::string(reader.FidoNode().Flags()), flags.substr(0, 511 - 12));
}

TEST(RawNodelist, UnreadablePlacesAreNotFound)
{
    TempDir dir;
    dir.write("NODELIST.001", ",1,Alpha,Kiel,Hein,1,300\r\n");
    std::string name = (dir / "NODELIST.001").string();
    CNodelist reader;

    EXPECT_EQ(reader.loadRecord(name.c_str(), -1), 0) << "negative offset";
    // The line is 26 bytes long with its CR LF, so offset 26 is the end of the file and 27 lies
    // beyond it.
    EXPECT_EQ(reader.loadRecord(name.c_str(), 26), 0) << "at the end of the file";
    EXPECT_EQ(reader.loadRecord(name.c_str(), 27), 0) << "past the end of the file";
    EXPECT_EQ(reader.loadRecord("", 0), 0) << "no file name";
    EXPECT_EQ(reader.loadRecord((dir / "NODELIST.002").c_str(), 0), 0) << "missing file";
    // None of the failed calls has put anything into the node.
    EXPECT_EQ(reader.FidoNode().System(), "");
}

TEST(NodelistPath, EndsInASlashUnlessEmpty)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/fido/nodelist", "/fido/nodelist/"},
        {"/fido/nodelist/", "/fido/nodelist/"},
        {"/", "/"},
        {"", ""},
    };
    for (auto [given, stored] : cases) {
        CNodelist reader;
        // SetPath returns the reader itself so that calls can chain; a slash is added only to a
        // non-empty path that lacks one.
        EXPECT_EQ(&reader.SetPath(given), &reader);
        EXPECT_EQ(reader.Path(), stored) << given;
    }
    CNodelist reader;
    // A reader that was never configured looks for files named NODELIST.
    EXPECT_EQ(reader.BaseName(), "NODELIST");
}

// GetFullName picks the newest raw nodelist; the test sets the files' times.
class NewestNodelist : public testing::Test {
protected:
    // Writes a one-line nodelist and dates it minutesAgo before the fixture's fixed moment.
    void file(const std::string& name, int minutesAgo)
    {
        dir.write(name, ",1,Alpha,Kiel,Hein,1,300\r\n");
        std::filesystem::last_write_time(dir / name, now - std::chrono::minutes(minutesAgo));
    }

    // Returns the name GetFullName chose, with the temporary directory's prefix cut off, or an
    // empty string when nothing was chosen; the "stale" preset shows that the call overwrites the
    // caller's string and returns that same object.
    std::string newest()
    {
        CNodelist reader;
        reader.SetPath(dir.dir().c_str());
        IString name = "stale";
        IString& result = reader.GetFullName(name);
        EXPECT_EQ(&result, &name);
        std::string full(name);
        return full.empty() ? full : full.substr(dir.dir().size());
    }

    TempDir dir;
    std::filesystem::file_time_type now = std::filesystem::file_time_type::clock::now();
};

TEST_F(NewestNodelist, NewestFileWins)
{
    file("NODELIST.207", 60);
    file("NODELIST.214", 10);
    file("NODELIST.221", 30);
    EXPECT_EQ(newest(), "NODELIST.214");
}

TEST_F(NewestNodelist, EqualTimesPickTheLargerNumber)
{
    // All three files share one time, so the number in the extension decides: 214 beats 100 and
    // 099.
    file("NODELIST.099", 10);
    file("NODELIST.214", 10);
    file("NODELIST.100", 10);
    EXPECT_EQ(newest(), "NODELIST.214");
}

TEST_F(NewestNodelist, OnlyNumericExtensionsOfTheBaseNameCount)
{
    // The older NODELIST.214 must still win against newer archives, non-numeric and four-digit
    // extensions, another base name and a directory.
    file("NODELIST.214", 60);
    file("NODELIST.ZIP", 1);
    file("NODELIST.21A", 1);
    file("NODELIST.FDX", 1);
    file("NODELIST.2140", 1);
    file("NODEDIFF.221", 1);
    std::filesystem::create_directory(dir / "NODELIST.300");
    EXPECT_EQ(newest(), "NODELIST.214");
}

TEST_F(NewestNodelist, NameIsFoundWhateverItsCase)
{
    // A lower-case file name is found and comes back in its own case.
    file("nodelist.214", 1);
    EXPECT_EQ(newest(), "nodelist.214");
}

TEST_F(NewestNodelist, NoRawNodelistGivesAnEmptyName)
{
    file("NODELIST.FDX", 1);
    EXPECT_EQ(newest(), "");

    CNodelist reader;
    // An empty path also yields an empty name.
    reader.SetPath("");
    IString name = "stale";
    EXPECT_EQ(reader.GetFullName(name), "");
}

} // namespace
