/*
 * Tests CV7plusNodelist, which reads the same index and data files as the V7 reader but takes a
 * node's flags from the raw nodelist line in a DTP file. Each record carries, after its city, an
 * eight-hex-digit pointer into that file; the reader follows it past a header and returns the flag
 * fields of the line it finds. When the file lacks a header the flags come from the record's modem
 * type, and any other unusable entry gives empty flags. The fixture writes the index and records,
 * and each test writes its own DTP bytes.
 */
#include "V7plusNodelist.h"

#include "NodelistFixtures.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fixture::DtpFile;
using fixture::DtpPointer;
using fixture::NdxBlock;
using fixture::NdxEntry;
using fixture::NdxIndex;
using fixture::NodeKey;
using fixture::PointKey;
using fixture::V7Record;

// Counting from the leading empty keyword, the eighth field onward, "CM,XA,V32B", is what the
// reader must return as flags.
const std::string nodeLine = ",7,Alpha_Box,Kiel,Hein_Bloed,49-431-1234,9600,CM,XA,V32B";

// One node (2:240/7) and one point (2:240/7.1) whose records carry a pointer
// into NODEX.DTP behind their city names. The header's skip bytes differ, so
// a reader that adds the wrong ones misses the line.
class V7plusFiles : public testing::Test {
protected:
    // Modem type 0x22 gives "V29PEP" when the DTP has no header, as
    // DtpWithoutHeaderGivesTheModemFlags checks.
    V7Record record(bool point, const std::string& trailer) const
    {
        V7Record r;
        r.zone = 2;
        r.net = 240;
        r.node = 7;
        // A point record has point number 1 and the point flag; the node has neither.
        r.hubOrPoint = point ? 1 : 0;
        r.nodeFlags = point ? fixture::pointFlag : 0;
        r.modemType = 0x22;
        r.speedBy300 = 32;
        r.system = "ALPHA BOX";
        r.sysop = "HEIN BLOED";
        r.city = "KIEL";
        r.trailer = trailer;
        return r;
    }

    // Writes the index and the two records; the DTP is the test's to write.
    void writeNodelist(const std::string& nodeTrailer, const std::string& pointTrailer)
    {
        fixture::DatFile dat;
        int32_t node = dat.add(record(false, nodeTrailer));
        // The point's record follows the node's in the data file, and the single leaf lists the
        // node's key before the point's.
        int32_t point = dat.add(record(true, pointTrailer));
        NdxIndex index;
        index.blocks = {NdxBlock{true, -1, {NdxEntry{NodeKey(2, 240, 7), node}, NdxEntry{PointKey(2, 240, 7, 1), point}}, {}}};
        dir.write("NODEX.NDX", index.bytes());
        dir.write("NODEX.DAT", dat.bytes());
    }

    // The flags found for `addr`, or "-" when the lookup fails.
    std::string flags(const char* addr)
    {
        CV7plusNodelist reader;
        reader.SetPath(dir.dir().c_str());
        if (!reader.FindAddr(CFidoAddr(addr)))
            return "-";
        return std::string(reader.FidoNode().Flags());
    }

    TempDir dir;
    DtpFile dtp{2, 3};
};

TEST_F(V7plusFiles, FlagsComeFromTheRawLineOfNodesAndPoints)
{
    // add returns the entry's offset in the DTP and DtpPointer writes it as the eight-character
    // trailer; the bool marks a point entry, whose header skip differs from a node's.
    std::string nodePointer = DtpPointer(dtp.add(nodeLine, false));
    std::string pointPointer = DtpPointer(dtp.add("Point,1,Beta,Kiel,Anna,-Unpublished-,9600,XX,V34", true));
    writeNodelist(nodePointer, pointPointer);
    // A lower-case file name is still found.
    dir.write("nodex.dtp", dtp.bytes());

    EXPECT_EQ(flags("2:240/7"), "CM,XA,V32B");
    // The point's line begins with the "Point" keyword; its flags also start at the eighth field.
    EXPECT_EQ(flags("2:240/7.1"), "XX,V34");
}

TEST_F(V7plusFiles, PointerWithLeadingBlankIsRead)
{
    std::string pointer = DtpPointer(dtp.add(nodeLine, false));
    // The pointer is zero-padded; a blank in place of the first zero must still parse.
    ASSERT_EQ(pointer[0], '0');
    pointer[0] = ' ';
    writeNodelist(pointer, "");
    dir.write("NODEX.DTP", dtp.bytes());

    EXPECT_EQ(flags("2:240/7"), "CM,XA,V32B");
}

TEST_F(V7plusFiles, WithoutUsableEntryTheNodeHasNoFlags)
{
    struct Case {
        const char* why;
        std::string trailer;
    };
    // tooLong is the last line, and cutting 5 bytes from the file makes its stated length run past
    // the end.
    uint32_t noLine = dtp.addNoLine(false);
    uint32_t tooLong = dtp.add(nodeLine, false);
    std::string bytes = dtp.bytes();
    bytes.resize(bytes.size() - 5); // the last line loses its end
    const Case cases[] = {
        {"an entry without a line", DtpPointer(noLine)},
        {"a line longer than the rest of the file", DtpPointer(tooLong)},
        {"a pointer past the end of the file", DtpPointer(0x00FFFFFF)},
        {"a pointer that is no hex number", "0000G000"},
        {"fewer than eight characters", "1A"},
        {"no pointer at all", ""},
    };
    for (const Case& c : cases) {
        writeNodelist(c.trailer, "");
        dir.write("NODEX.DTP", bytes);
        // The DTP here has a header, so the modem type does not stand in and the flags are empty.
        EXPECT_EQ(flags("2:240/7"), "") << c.why;
    }
}

TEST_F(V7plusFiles, MissingDtpStillFindsTheNode)
{
    // No DTP file at all: the node is still found, with no flags.
    writeNodelist(DtpPointer(0), "");
    EXPECT_EQ(flags("2:240/7"), "");
}

TEST_F(V7plusFiles, DtpWithoutHeaderGivesTheModemFlags)
{
    writeNodelist(DtpPointer(0), "");
    // Five zero bytes form a DTP without a header.
    dir.write("NODEX.DTP", std::string(5, '\0'));
    EXPECT_EQ(flags("2:240/7"), "V29PEP") << "modem type 0x22";
}

TEST(V7plusModemFlags, TableOrderWithoutSeparators)
{
    const std::pair<uint8_t, const char*> cases[] = {
        {0x00, ""},
        {0x41, "V32HST"},
        {0x22, "V29PEP"},
        {0xFF, "V29V32V33V42V42BH96HSTPEP"},
    };
    for (auto [modem, expected] : cases) {
        CV7plusNodelist reader;
        CV7Nodelist::_vers7 fixed{};
        fixed.modemType = modem;
        TempDir dir;
        // An empty DTP and a zero pointer leave only the modem type to give flags.
        dir.write("NODEX.DTP", "");
        reader.SetPath(dir.dir().c_str());
        CFidoNode node;
        char pointer[] = "00000000";
        reader.processFlags(fixed, pointer, node);
        EXPECT_EQ(node.Flags(), expected) << int(modem);
    }
}

TEST(V7plusRawLine, FlagsAreTheFieldsFromTheEighthOn)
{
    const std::pair<const char*, const char*> cases[] = {
        {",7,Sys,City,Sysop,49-1,9600,CM,XA", "CM,XA"},
        {"Hub,5,Sys,City,Sysop,49-1,9600,CM,XA", "CM,XA"},
        {",7,Sys,,Sysop,49-1,9600,CM,XA", "XA"},   // the empty location is not counted
        {",7,Sys,City,Sysop,49-1,9600,CM,,XA", "CM,XA"},
        {",7,Sys,City,Sysop,49-1,9600", ""},
        {",7,Sys,City,Sysop,49-1,9600,", ""},
        {"", ""},
        {",,,,,,,,", ""},
    };
    CV7plusNodelist reader;
    for (auto [line, expected] : cases) {
        std::string copy = line;
        IString flags = "stale";
        // processRaw writes into its line, hence the copy; it returns 1 even when no flags are
        // found, and the "stale" start shows the result is replaced, never appended to.
        EXPECT_EQ(reader.processRaw(copy.data(), flags), 1);
        EXPECT_EQ(flags, expected) << line;
    }
}

} // namespace
