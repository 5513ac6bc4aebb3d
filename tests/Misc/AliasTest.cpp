/*
 * Tests how CAlias keeps one alias as one text line in ALIAS.DAT and how it reads such lines back,
 * including short, long and damaged ones. The fixture's Written sends an alias through CFile into
 * the temporary folder and returns the file's bytes, and Read writes given bytes to the same file
 * and reads one line from it. The two share one file, so each call replaces what the one before
 * left there. FullAlias and OddColors set every member away from its default, so a field written
 * to or read from the wrong place shows in the exact-line and round-trip checks. The last test
 * checks ordering and equality by system name, which ISortedMap relies on.
 */
#include "Alias.h"

#include "CodePage437.h"
#include "ColorExpectations.h"
#include "Config.h"
#include "File.h"
#include "FileGrowthLimit.h"
#include "ISortedMap.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

const std::string F = "\x01";  // between fields
const std::string P = "\x02";  // between the parts of a field group

// Each test gets its own TempDir, so no ALIAS.DAT is carried from one test to the next.
class AliasTest : public testing::Test {
protected:
    // Writes the lines to a file and reads one alias per line into `alias`.
    void Read(const std::string& bytes, CAlias& alias)
    {
        // The bytes are written first and then read, so the read sees exactly the given line and
        // nothing from an earlier Written.
        m_dir.write("ALIAS.DAT", bytes);
        CFile file(32768);
        ASSERT_EQ(file.Open((m_dir / "ALIAS.DAT").c_str(), CFile::readOnly), 0);
        // ReadFromFile gives 1 for a line it has read; at the end of the file it gives 0, as
        // WrittenAliasReadsBackEqualInEveryMember shows.
        ASSERT_EQ(alias.ReadFromFile(file), 1);
    }

    std::string Written(CAlias& alias)
    {
        CFile file(32768);
        // EXPECT rather than ASSERT here because gtest's ASSERT macros can only be used in
        // functions that return void, and this one returns the bytes.
        EXPECT_EQ(file.Open((m_dir / "ALIAS.DAT").c_str(), CFile::create + CFile::writeOnly), 0);
        EXPECT_EQ(alias.WriteToFile(file), 1);
        // The file is closed before it is read back, so the read gets the whole written line and
        // not only what the open file has passed on so far.
        file.Close();
        return m_dir.read("ALIAS.DAT");
    }

    TempDir m_dir;
};

// Each of the sixteen colours is used exactly once over the eight pairs, so a pair or a half that
// is swapped with another shows up in the colour comparison.
CBrowserColors OddColors()
{
    CBrowserColors colors;
    colors.SetTextColor(IColor::blue, IColor::red)
        .SetCursorColor(IColor::pink, IColor::green)
        .SetBlockColor(IColor::cyan, IColor::yellow)
        .SetHilitColor(IColor::black, IColor::darkGray)
        .SetHilitCsrColor(IColor::darkBlue, IColor::darkRed)
        .SetAreaHdrColor(IColor::darkPink, IColor::darkGreen)
        .SetSelectedColor(IColor::darkCyan, IColor::brown)
        .SetFileNameColor(IColor::paleGray, IColor::white);
    return colors;
}

// Values are chosen to show up in the written line: a negative start column, MaxReqSize and
// PhoneZone exercise signed fields. The two flags are written as 6, and NetAttr 0x0282 is written
// as 642, which is 2*256 + 8*16 + 2.
CAlias FullAlias()
{
    CAreaHeader header;
    header.SetStartCol(-1).SetEndCol(12).SetTitleCol(3).SetTitleLine(1).SetHeaderText("Area:").SetStartDelim("[")
        .SetEndDelim("]");
    CAlias alias;
    alias.SetFidoAddr(CFidoAddr(2, 240, 5, 7, "fidonet"))
        .SetSystem("Box")
        .SetSysop(Cp437("Jörg Müller"))
        .SetCity("Berlin")
        .SetComment("nur nachts")
        .SetPhone("49-30-1234")
        .SetBookmarkFileName("/srv/vesk/BOX.BKM")
        .SetPktPwd("secret")
        .SetListName("BOXFILES.ZIP")
        .SetFontName("Courier")
        .SetArcFile("FILES.TXT")
        .SetAreasFileName("/srv/vesk/BOX.LST")
        .SetNewFilePattern("NEU")
        .SetFlags(CAlias::useSecInbound | CAlias::usePrimaryAka)
        .SetNetFlags(3)
        .SetNetAttr(0x0282)
        .SetMinBPS(9600)
        .SetMaxBPS(33600)
        .SetMaxReqSize(-2000000)
        .SetPhoneZone(-2)
        .SetLoginDelay(30)
        .SetMaxReqCount(10)
        .SetFontWidth(8)
        .SetFontHeight(12)
        .SetBrowserRect(IRectangle(10, 20, 600, 400))
        .SetAreaHdr(header)
        .SetBrowserColors(OddColors());
    return alias;
}

void ExpectSameHeader(const CAreaHeader& a, const CAreaHeader& b)
{
    EXPECT_EQ(a.StartCol(), b.StartCol());
    EXPECT_EQ(a.EndCol(), b.EndCol());
    EXPECT_EQ(a.TitleCol(), b.TitleCol());
    EXPECT_EQ(a.TitleLine(), b.TitleLine());
    EXPECT_EQ(a.HeaderText(), b.HeaderText());
    EXPECT_EQ(a.StartDelim(), b.StartDelim());
    EXPECT_EQ(a.EndDelim(), b.EndDelim());
}

// Compares every member that the line format carries. Two aliases that pass here count as the same
// alias for the round-trip tests.
void ExpectSameAlias(const CAlias& a, const CAlias& b)
{
    EXPECT_EQ(a.FidoAddr(), b.FidoAddr());
    // The text getters are looped over as member-function pointers. The streamed text names the
    // field when a comparison fails.
    for (auto text : {&CAlias::System, &CAlias::Sysop, &CAlias::City, &CAlias::Comment, &CAlias::Phone,
                      &CAlias::BookmarkFileName, &CAlias::PktPwd, &CAlias::ListName, &CAlias::FontName,
                      &CAlias::ArcFile, &CAlias::AreasFileName, &CAlias::NewFilePattern})
        EXPECT_EQ((a.*text)(), (b.*text)()) << (a.*text)();
    EXPECT_EQ(a.Flags(), b.Flags());
    EXPECT_EQ(a.NetFlags(), b.NetFlags());
    EXPECT_EQ(a.NetAttr(), b.NetAttr());
    EXPECT_EQ(a.MinBPS(), b.MinBPS());
    EXPECT_EQ(a.MaxBPS(), b.MaxBPS());
    EXPECT_EQ(a.MaxReqSize(), b.MaxReqSize());
    EXPECT_EQ(a.MaxReqCount(), b.MaxReqCount());
    EXPECT_EQ(a.PhoneZone(), b.PhoneZone());
    EXPECT_EQ(a.LoginDelay(), b.LoginDelay());
    EXPECT_EQ(a.FontWidth(), b.FontWidth());
    EXPECT_EQ(a.FontHeight(), b.FontHeight());
    EXPECT_EQ(a.BrowserRect(), b.BrowserRect());
    ExpectSameColors(a.BrowserColors(), b.BrowserColors());
    ExpectSameHeader(a.AreaHdr(), b.AreaHdr());
}

TEST_F(AliasTest, NewAliasTakesTheNewFilePatternOfTheSettings)
{
    // The pattern is put back right after the alias is built, yet the alias still holds "^NEW".
    // This shows that the constructor copies the setting and does not read it later.
    const IString saved = config.NewFilePattern();
    config.SetNewFilePattern("^NEW");
    const CAlias alias;
    config.SetNewFilePattern(saved);

    EXPECT_STREQ(alias.NewFilePattern(), "^NEW");
    EXPECT_EQ(alias.FidoAddr(), CFidoAddr());
    EXPECT_STREQ(alias.System(), "");
    EXPECT_EQ(alias.MinBPS(), 2400);
    EXPECT_EQ(alias.MaxBPS(), 19200);
    EXPECT_EQ(alias.MaxReqSize(), 0);
    EXPECT_EQ(alias.MaxReqCount(), 0);
    EXPECT_EQ(alias.BrowserRect(), IRectangle());
    ExpectSameColors(alias.BrowserColors(), CBrowserColors());
    ExpectSameHeader(alias.AreaHdr(), CAreaHeader());
    EXPECT_EQ(alias.AreaHdr().EndCol(), 20);
    EXPECT_EQ(alias.AreaHdr().TitleLine(), 2);
}

TEST_F(AliasTest, LineHoldsTheFieldsInTheirOrder)
{
    CAlias alias = FullAlias();
    // The field order is: address, the seven texts, flags, net flags, net attributes, the two
    // speeds, phone zone, login delay, the header group, the font group, the rectangle group, the
    // areas file, sixteen colour numbers, request size and count, archive file, pattern, then
    // CRLF. Each colour pair is written in its setter's order, so Text (blue, red) becomes "1",
    // "2". The colour numbers can be read off from this: white is 0, black 7 and pale gray 15.
    const std::string expected = "2:240/5.7@fidonet" + F + "Box" + F + std::string(Cp437("Jörg Müller")) + F +
                                 "Berlin" + F + "nur nachts" + F + "49-30-1234" + F + "/srv/vesk/BOX.BKM" + F +
                                 "secret" + F + "BOXFILES.ZIP" + F + "6" + F + "3" + F + "642" + F + "9600" + F +
                                 "33600" + F + "-2" + F + "30" + F +
                                 "Area:" + P + "-1" + P + "12" + P + "3" + P + "1" + P + "[" + P + "]" + F +
                                 "Courier" + P + "8" + P + "12" + F +
                                 "10" + P + "20" + P + "600" + P + "400" + F +
                                 "/srv/vesk/BOX.LST" + F +
                                 // Text, Cursor, AreaHdr, FileName, Selected, Hilit, HilitCsr, Block
                                 "1" + P + "2" + P + "3" + P + "4" + P + "11" + P + "12" + P + "15" + P + "0" + P +
                                 "13" + P + "14" + P + "7" + P + "8" + P + "9" + P + "10" + P + "5" + P + "6" + F +
                                 "-2000000" + F + "10" + F + "FILES.TXT" + F + "NEU" + "\r\n";
    EXPECT_EQ(Written(alias), expected);
}

TEST_F(AliasTest, WrittenAliasReadsBackEqualInEveryMember)
{
    CAlias written = FullAlias();
    Written(written);
    CAlias read;
    CFile file(32768);
    ASSERT_EQ(file.Open((m_dir / "ALIAS.DAT").c_str(), CFile::readOnly), 0);
    ASSERT_EQ(read.ReadFromFile(file), 1);
    ExpectSameAlias(read, written);

    // A read at the end of the file gives 0 and leaves every member as the first read set it.
    EXPECT_EQ(read.ReadFromFile(file), 0) << "the end of the file";
    ExpectSameAlias(read, written);
}

TEST_F(AliasTest, AddressIsWrittenWithItsPointAndADomainOnlyWhenThereIsOne)
{
    // The point is written even when it is 0. "@domain" is added only when the domain is not
    // empty. Each address is read back as well, to check that it gives the same CFidoAddr.
    const struct {
        CFidoAddr addr;
        std::string field;
    } cases[] = {
        {CFidoAddr(2, 240, 5, 0, ""), "2:240/5.0"},
        {CFidoAddr(2, 240, 5, 0, "fidonet"), "2:240/5.0@fidonet"},
        {CFidoAddr(65535, 1, 0, 99, ""), "65535:1/0.99"},
    };
    for (const auto& c : cases) {
        CAlias alias;
        alias.SetFidoAddr(c.addr);
        const std::string line = Written(alias);
        // The address is the text before the first field separator.
        EXPECT_EQ(line.substr(0, line.find(F)), c.field);
        CAlias read;
        Read(line, read);
        EXPECT_EQ(read.FidoAddr(), c.addr) << c.field;
    }
}

TEST_F(AliasTest, ShortLinesReadAsEmptyTextsAndZeros)
{
    CAlias alias = FullAlias();
    // Fields missing from a short line are reset to empty or 0 and are not kept from before. That
    // is why FullAlias's speeds become 0 here and not the new alias's 2400 and 19200. The
    // rectangle resets too, but the colours keep their earlier values.
    Read("2:240/5.0\r\n", alias);

    EXPECT_EQ(alias.FidoAddr(), CFidoAddr(2, 240, 5, 0, ""));
    EXPECT_STREQ(alias.System(), "");
    EXPECT_STREQ(alias.PktPwd(), "");
    EXPECT_EQ(alias.MinBPS(), 0) << "the new alias's speeds are overwritten";
    EXPECT_EQ(alias.MaxBPS(), 0);
    EXPECT_EQ(alias.Flags(), 0u);
    CAreaHeader zero;
    zero.SetEndCol(0).SetTitleLine(0);
    ExpectSameHeader(alias.AreaHdr(), zero);
    EXPECT_EQ(alias.BrowserRect(), IRectangle());
    ExpectSameColors(alias.BrowserColors(), OddColors());
    EXPECT_STREQ(alias.NewFilePattern(), "");

    CAlias empty = FullAlias();
    // A line with only its line end gives the default address and empty texts.
    Read("\r\n", empty);
    EXPECT_EQ(empty.FidoAddr(), CFidoAddr());
    EXPECT_STREQ(empty.ListName(), "");
}

TEST_F(AliasTest, LineEndingAfterTheAreasFileKeepsTheColours)
{
    // This line stops after the areas-file field and ends in a bare LF. The fields up to there are
    // read, including the seven-part header group with its empty delimiters. The colours keep
    // FullAlias's values, while the request size, count, archive file and pattern after them read
    // as 0 and empty.
    const std::string line = "1:2/3.0" + F + "Old" + F + F + F + F + F + F + F + "LIST.TXT" + F + "0" + F + "0" + F +
                             "0" + F + "2400" + F + "9600" + F + "1" + F + "0" + F + "HDR" + P + "0" + P + "20" + P +
                             "0" + P + "2" + P + P + F + "Courier" + P + "8" + P + "12" + F + "1" + P + "2" + P +
                             "3" + P + "4" + F + "/srv/OLD.LST\n";
    CAlias alias = FullAlias();
    Read(line, alias);

    EXPECT_STREQ(alias.System(), "Old");
    EXPECT_STREQ(alias.ListName(), "LIST.TXT");
    EXPECT_EQ(alias.MaxBPS(), 9600);
    EXPECT_EQ(alias.PhoneZone(), 1);
    EXPECT_STREQ(alias.AreaHdr().HeaderText(), "HDR");
    EXPECT_EQ(alias.FontHeight(), 12);
    EXPECT_EQ(alias.BrowserRect(), IRectangle(1, 2, 3, 4));
    EXPECT_STREQ(alias.AreasFileName(), "/srv/OLD.LST");
    ExpectSameColors(alias.BrowserColors(), OddColors());
    EXPECT_EQ(alias.MaxReqSize(), 0);
    EXPECT_EQ(alias.MaxReqCount(), 0);
    EXPECT_STREQ(alias.ArcFile(), "");
    EXPECT_STREQ(alias.NewFilePattern(), "");
}

TEST_F(AliasTest, GroupThatEndsEarlyLeavesTheNextFieldInStep)
{
    // The header field holds only its text, so its numbers read as 0. The font field after it is
    // still the font, so a short group does not shift the fields that follow. The rectangle
    // corners come in any order and are sorted into the smaller and the larger x and y. Two colour
    // numbers fill the Text pair only. Fields beyond the pattern are ignored, and the last line
    // needs no line end.
    const std::string line = "1:2/3" + F + "Sys" + F + F + F + F + F + F + F + F + F + F + F + F + F + F + F +
                             "Area" + F +                      // header text only
                             "Courier" + P + "8" + P + "12" + F +
                             "100" + P + "200" + P + "0" + P + "-50" + F + // corners in any order
                             "AREAS" + F + "7" + P + "1" + F + // two of sixteen colours
                             "-1" + F + "5" + F + "ARC" + F + "PAT" + F + "extra" + F + "x";
    CAlias alias;
    Read(line, alias);

    CAreaHeader header;
    header.SetHeaderText("Area").SetEndCol(0).SetTitleLine(0);
    ExpectSameHeader(alias.AreaHdr(), header);
    EXPECT_STREQ(alias.FontName(), "Courier");
    EXPECT_EQ(alias.FontWidth(), 8);
    EXPECT_EQ(alias.FontHeight(), 12);
    EXPECT_EQ(alias.BrowserRect(), IRectangle(0, -50, 100, 200));
    EXPECT_STREQ(alias.AreasFileName(), "AREAS");
    // A colour pair is read in its written order: "7" then "1" give Pair{7, 1}, and pairs with no
    // numbers become {0, 0}.
    EXPECT_EQ(alias.BrowserColors().TextColor(), (CBrowserColors::Pair{7, 1}));
    EXPECT_EQ(alias.BrowserColors().BlockColor(), (CBrowserColors::Pair{0, 0}));
    EXPECT_EQ(alias.MaxReqSize(), -1);
    EXPECT_EQ(alias.MaxReqCount(), 5);
    EXPECT_STREQ(alias.ArcFile(), "ARC");
    EXPECT_STREQ(alias.NewFilePattern(), "PAT");
}

TEST_F(AliasTest, NumbersKeepTheLowBitsOfTheirWidth)
{
    // The eight separators after "Sys" leave the six texts and the list name empty, so the numbers
    // start at Flags.
    std::string line = "1:2/3" + F + "Sys" + F + F + F + F + F + F + F + F;
    line += "4294967297" + F + "65537" + F + "-1" + F + " +12abc" + F + "x" + F + "32768" + F + "-32769";
    CAlias alias;
    Read(line, alias);

    // The results show how each field is cut to its width. 4294967297 is 2^32 + 1, so Flags keeps
    // 1. 65537 leaves 1 in NetFlags. -1 reads as 65535 in NetAttr. " +12abc" gives 12: the blank
    // and the sign are taken, and the letters after the digits end the number. "x" gives 0. 32768
    // wraps to -32768, and -32769 wraps to 32767.
    EXPECT_EQ(alias.Flags(), 1u);
    EXPECT_EQ(alias.NetFlags(), 1);
    EXPECT_EQ(alias.NetAttr(), 65535);
    EXPECT_EQ(alias.MinBPS(), 12);
    EXPECT_EQ(alias.MaxBPS(), 0);
    EXPECT_EQ(alias.PhoneZone(), -32768);
    EXPECT_EQ(alias.LoginDelay(), 32767);
}

// The browser rectangle's coordinates are 32-bit numbers; a damaged line may
// hold larger ones, which stop at the limit, so the width stays computable.
TEST_F(AliasTest, RectangleCoordinatesBeyond32BitsStopAtTheLimit)
{
    // The rectangle group holds, in order, +big, -big, one below INT32_MIN and one above
    // INT32_MAX. Each is clamped and then sorted by corner, which gives INT32_MIN..INT32_MAX on
    // both axes.
    const std::string line = "1:2/3" + F + "Sys" + F + F + F + F + F + F + F + F + F + F + F + F + F + F + F + F + F +
                             "99999999999999999999" + P + "-99999999999999999999" + P + "-2147483649" + P +
                             "2147483648" + F;
    CAlias alias;
    Read(line, alias);

    EXPECT_EQ(alias.BrowserRect(), IRectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    // The width is INT32_MAX - INT32_MIN = 4294967295, which fits only in a type wider than 32
    // bits.
    EXPECT_EQ(alias.BrowserRect().width(), 4294967295L);
}

// A separator or line end inside a text would split the line differently when
// it is read back; they are written as blanks.
TEST_F(AliasTest, TextsCannotBreakTheLine)
{
    CAlias alias = FullAlias();
    // A field separator, a group separator, and a CR and LF are each put into a text.
    alias.SetSystem(("Box" + F + "x").c_str()).SetPktPwd("pass\r\nword").SetFontName(("Cour" + P + "ier").c_str());
    const std::string line = Written(alias);
    // The only LF is the last byte, so the line still ends where it should.
    EXPECT_EQ(line.find('\n'), line.size() - 1);

    CAlias read;
    Read(line, read);
    EXPECT_STREQ(read.System(), "Box x");
    // Each of the two line-end bytes becomes its own blank, so the gap between "pass" and "word"
    // is two blanks wide.
    EXPECT_STREQ(read.PktPwd(), "pass  word");
    EXPECT_STREQ(read.FontName(), "Cour ier");
    // The font width and the last field read correctly, so no field or group was split by the
    // replaced bytes.
    EXPECT_EQ(read.FontWidth(), 8);
    EXPECT_STREQ(read.NewFilePattern(), "NEU");
}

TEST_F(AliasTest, FailedWriteIsReported)
{
    TempDir dir;
    CFile full(32768);
    ASSERT_EQ(full.Open((dir / "ALIAS.DAT").c_str(), CFile::writeOnly + CFile::create), 0);
    // noRoom stays in scope through the write. WriteToFile must then give 0, against the 1 that a
    // good write gives in the tests above.
    const FileGrowthLimit noRoom(0);
    CAlias alias = FullAlias();
    EXPECT_EQ(alias.WriteToFile(full), 0);
}

TEST(Alias, AliasesAreOrderedAndEqualByTheirSystemName)
{
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"Box", "Boxes", -1}, {"Boxes", "Box", 1}, {"Abc", "abc", -1}, {"Box", "Box", 0}, {"", "A", -1},
    };
    for (const auto& c : cases) {
        CAlias a;
        CAlias b;
        a.SetSystem(c.a).SetFidoAddr("1:1/1");
        b.SetSystem(c.b).SetFidoAddr("2:2/2");
        EXPECT_EQ(compare(a, b), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(a == b, c.order == 0);
        // key gives back the alias itself, so the sorted map orders aliases by compare on whole
        // aliases.
        EXPECT_EQ(&key(a), &a);
    }

    ISortedMap<CAlias, CAlias> aliases;
    for (const char* name : {"abc", "Box", "Abc", "Boxes", "Box"}) {
        CAlias alias;
        alias.SetSystem(name);
        aliases.add(alias);
    }
    // Five names go in, but the second "Box" is equal to the first, so four elements remain.
    ASSERT_EQ(aliases.numberOfElements(), 4u);
    const char* expected[] = {"Abc", "Box", "Boxes", "abc"};
    // elementAtPosition counts from 1, hence i + 1.
    for (unsigned long i = 0; i < 4; ++i)
        EXPECT_STREQ(aliases.elementAtPosition(i + 1).System(), expected[i]);
}

} // namespace
