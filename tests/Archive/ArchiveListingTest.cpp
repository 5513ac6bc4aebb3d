// Listings of real and hand-made archives, checked against lsar, and the cases of each
// format that a cross-check does not reach.

#include "ArchiveFixtures.h"
#include "ArchiveSamples.h"
#include "CreateArchive.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

// Runs once for each label that SampleLabels returns.
class ArchiveListing : public testing::TestWithParam<std::string> {};

TEST_P(ArchiveListing, MatchesAnIndependentLister)
{
    const SampleArchive& sample = Sample(GetParam());
    const std::vector<ListedMember> expected = ListWithLsar(sample.path);
    // Fewer than three entries means lsar failed or printed nothing it could parse, because
    // ListWithLsar then returns an empty list.
    ASSERT_GE(expected.size(), 3u) << "lsar could not list " << sample.path;
    // The reader's backslashes are turned into "/" so its names match lsar's form.
    EXPECT_EQ(WithSlashes(ListArchive(sample.kind, sample.path)), expected);
}

// Each instance is named after its sample label.
INSTANTIATE_TEST_SUITE_P(Samples, ArchiveListing, testing::ValuesIn(SampleLabels()),
                         [](const auto& info) { return info.param; });

std::vector<std::string> Names(const std::vector<ListedMember>& members)
{
    std::vector<std::string> names;
    for (const ListedMember& member : members)
        names.push_back(member.name);
    return names;
}

// Reads four bytes as little-endian, starting from the highest byte and shifting each lower byte
// in. at() throws if the bytes run past the end of the string.
uint32_t Le32(const std::string& bytes, std::size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

uint16_t Le16(const std::string& bytes, std::size_t at)
{
    // Pads the two bytes with two zero bytes, so Le32 reads them as the low half of a 32-bit
    // value.
    return static_cast<uint16_t>(Le32(bytes.substr(at, 2) + std::string(2, '\0'), 0));
}

// The end record of a zip file without a comment is its last 22 bytes.
std::string WithZipComment(std::string zip, std::size_t length)
{
    // The last two bytes of the end record hold the comment length. The same number of 'c' bytes
    // is then appended.
    SetLe16(zip, zip.size() - 2, static_cast<uint16_t>(length));
    return zip + std::string(length, 'c');
}

// A 100-byte comment still lists the same members. A 20000-byte comment puts the end record more
// than 16384 bytes before the end of the file. lsar still reads that archive, but Open must fail.
TEST(ZipArchive, FindsItsDirectoryOnlyWithinTheLastSixteenKilobytes)
{
    TempDir dir;
    const std::string zip = ReadFileBytes(Sample("Zip").path);
    const std::vector<ListedMember> members = ListArchive(ftZip, Sample("Zip").path);
    dir.write("short.zip", WithZipComment(zip, 100));
    dir.write("long.zip", WithZipComment(zip, 20000));

    EXPECT_EQ(ListArchive(ftZip, dir / "short.zip"), members);
    EXPECT_EQ(ListWithLsar(dir / "long.zip").size(), members.size()) << "the archive is sound";
    EXPECT_FALSE(CreateArchive(ftZip)->Open((dir / "long.zip").c_str()));
}

// The four inputs are: empty, "PK", the bare signature, and 22 bytes that end in the signature. In
// none of them is there a whole record after the signature. The file size is printed on failure.
TEST(ZipArchive, RefusesFilesTooShortForAnEndRecord)
{
    TempDir dir;
    // The signature at the very end, with no room for the record's fields behind it.
    for (const std::string& bytes : {std::string(), std::string("PK"), std::string("PK\5\6", 4),
                                    std::string(18, 'x') + std::string("PK\5\6", 4)}) {
        dir.write("short.zip", bytes);
        EXPECT_FALSE(CreateArchive(ftZip)->Open((dir / "short.zip").c_str())) << bytes.size();
    }
}

// A name of 204 characters must come back whole. Offset 24 in the central directory header is the
// uncompressed size. Writing 0xFFFFFFF0 there checks that a size above 2^31 arrives unsigned in a
// long.
TEST(ZipArchive, KeepsLongNamesWholeAndSizesBeyondTwoGigabytes)
{
    TempDir dir;
    const std::string longName = std::string(200, 'N') + ".TXT";
    dir.write(longName, "x");
    ASSERT_EQ(RunProgram(dir.path(), {"zip", "-q", "long.zip", longName}).exitCode, 0);
    std::string zip = ReadFileBytes(dir / "long.zip");
    const std::size_t central = zip.rfind(std::string("PK\1\2", 4));
    ASSERT_NE(central, std::string::npos);
    SetLe32(zip, central + 24, 0xFFFFFFF0u);
    dir.write("big.zip", zip);

    const std::vector<ListedMember> members = ListArchive(ftZip, dir / "big.zip");
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].name, longName);
    EXPECT_EQ(members[0].size, 0xFFFFFFF0L);
}

// The second entry's next link is pointed first at itself and then back at the first entry. In
// both cases the listing must stop after TWO.TXT instead of looping.
TEST(ZooArchive, EndsAChainThatLinksBack)
{
    TempDir dir;
    ZooWriter writer;
    writer.add({"ONE.TXT", "1"});
    writer.add({"TWO.TXT", "2"});
    writer.add({"THREE.TXT", "3"});
    for (std::size_t target : {writer.entryOffset(1), writer.entryOffset(0)}) {
        std::string zoo = writer.bytes();
        SetLe32(zoo, writer.entryOffset(1) + ZooWriter::nextOffset, static_cast<uint32_t>(target));
        dir.write("loop.zoo", zoo);
        EXPECT_EQ(Names(ListArchive(ftZoo, dir / "loop.zoo")),
                  (std::vector<std::string>{"ONE.TXT", "TWO.TXT"}));
    }
}

TEST(ZooArchive, RefusesAFileWithoutTheArchiveTag)
{
    TempDir dir;
    ZooWriter writer;
    writer.add({"ONE.TXT", "1"});
    std::string zoo = writer.bytes();
    // Clearing byte 20 breaks the tag, so Open must refuse the file.
    zoo[20] = 0;
    dir.write("bad.zoo", zoo);
    EXPECT_FALSE(CreateArchive(ftZoo)->Open((dir / "bad.zoo").c_str()));
}

// The loop steps through the headers while each one starts with 0x1a and a nonzero byte. Each step
// is 29 bytes plus the 32-bit value at offset 15, and the loop stops on the last member's header.
// The cut keeps only that header's first byte, so only the last member may disappear from the
// listing.
TEST(ArcArchive, ListsTheMembersBeforeAHeaderCutAfterItsMark)
{
    TempDir dir;
    const std::string arc = ReadFileBytes(Sample("Arc").path);
    const std::vector<ListedMember> members = ListArchive(ftArc, Sample("Arc").path);
    std::size_t lastHeader = 0;
    for (std::size_t at = 0; arc[at] == '\x1a' && arc[at + 1] != 0; at += 29 + Le32(arc, at + 15))
        lastHeader = at;
    dir.write("cut.arc", arc.substr(0, lastHeader + 1));
    std::vector<ListedMember> before(members.begin(), members.end() - 1);
    EXPECT_EQ(ListArchive(ftArc, dir / "cut.arc"), before);
}

// Inserts an extended header of `size` bytes behind every basic header of an ARJ
// archive, the main header included.
std::string WithArjExtendedHeaders(const std::string& arj, uint16_t size)
{
    // Each extended header adds 2 + size + 4 bytes after a header, which is 15 bytes for size 9.
    // Its CRC is written as zeros.
    std::string out;
    std::size_t at = 0;
    while (at + 4 <= arj.size()) {
        const std::size_t basic = Le16(arj, at + 2);
        // A basic size of 0 is the end header. It is copied unchanged with the rest of the file.
        if (basic == 0)
            break;
        const std::size_t headerEnd = at + 4 + basic + 4; // id, size, header, CRC
        out += arj.substr(at, headerEnd - at);
        PutLe16(out, size);
        out += std::string(size, 'e') + std::string(4, '\0');
        // The original list of extended headers (the empty one) follows.
        std::size_t next = headerEnd + 2;
        out += arj.substr(headerEnd, 2);
        const bool mainHeader = at == 0;
        if (!mainHeader) {
            // The packed size sits 12 bytes into a file's basic header. The main header has no
            // data after it.
            const uint32_t packed = Le32(arj, at + 4 + 12);
            out += arj.substr(next, packed);
            next += packed;
        }
        at = next;
    }
    return out + arj.substr(at);
}

TEST(ArjArchive, StepsOverExtendedHeaders)
{
    TempDir dir;
    const std::vector<ListedMember> members = ListArchive(ftArj, Sample("ArjFromDos").path);
    dir.write("extended.arj", WithArjExtendedHeaders(ReadFileBytes(Sample("ArjFromDos").path), 9));
    EXPECT_EQ(ListArchive(ftArj, dir / "extended.arj"), members);
}

// Cutting two bytes removes the zero end mark and one byte of the last member's data. The reader
// must then drop that member and keep the others.
TEST(LhaArchive, DoesNotReportAMemberWhoseDataAreCutOff)
{
    TempDir dir;
    for (const char* label : {"LhaLevel0", "StoredLevel0ByLzh"}) {
        const SampleArchive& sample = Sample(label);
        std::vector<ListedMember> members = ListArchive(sample.kind, sample.path);
        std::string lzh = ReadFileBytes(sample.path);
        // Past the last member's data comes the end mark, one zero byte.
        ASSERT_EQ(lzh.back(), '\0');
        dir.write("cut.lzh", lzh.substr(0, lzh.size() - 2));
        members.pop_back();
        EXPECT_EQ(ListArchive(sample.kind, dir / "cut.lzh"), members) << label;
    }
}

TEST(RarArchive, TakesLargeSizesAndTheNamePartBeforeItsUnicodeForm)
{
    TempDir dir;
    RarWriter writer;
    // The third argument gives high size bits of 2, so the size is 2 << 32 plus the 3 data bytes.
    writer.addFile({"BIG.DAT", "abc"}, RarWriter::largeFile, 2);
    // The bytes after the name must not become part of the name. LAST.TXT shows that the walk goes
    // on past both of these headers.
    writer.addFile({"UMLAUT.TXT", "u"}, RarWriter::unicodeName, 0, "\x01\x02\x03");
    writer.addFile({"LAST.TXT", "z"});
    dir.write("sample.rar", writer.bytes());
    const std::vector<ListedMember> members = ListArchive(ftRar, dir / "sample.rar");
    ASSERT_EQ(Names(members), (std::vector<std::string>{"BIG.DAT", "UMLAUT.TXT", "LAST.TXT"}));
    EXPECT_EQ(members[0].size, (2L << 32) + 3);
}

TEST(RarArchive, EndsAtANameThatReachesBeyondItsHeader)
{
    TempDir dir;
    RarWriter writer;
    writer.addFile({"ONE.TXT", "1"});
    writer.addFile({"TWO.TXT", "2"});
    std::string rar = writer.bytes();
    // Writing 200 into the 16-bit field at offset 26 of block 3 gives that header a name longer
    // than the header itself. The listing must stop there and keep only ONE.TXT.
    SetLe16(rar, writer.blockOffsets()[3] + 26, 200);
    dir.write("bad.rar", rar);
    EXPECT_EQ(Names(ListArchive(ftRar, dir / "bad.rar")), std::vector<std::string>{"ONE.TXT"});
}

TEST(Archive, KindsWithoutAReaderOpenAnyFileAndListNothing)
{
    const std::filesystem::path zip = Sample("Zip").path;
    // The value 200 is outside the named kinds. Like the named kinds without a reader, it must
    // open even a real zip and then report no items.
    for (int kind : {int(ftNone), int(ftPak), int(ftBinary), int(ftText), 200}) {
        std::unique_ptr<CArchive> archive = CreateArchive(static_cast<TFileType>(kind));
        ASSERT_TRUE(archive->Open(zip.c_str())) << kind;
        CArchiveItem item;
        EXPECT_FALSE(archive->ReadNextItem(item)) << kind;
    }
}

TEST(Archive, NoKindOpensAMissingFileOrADirectory)
{
    TempDir dir;
    // Every kind from ftNone to ftText must fail on a path that does not exist and on a directory,
    // including kinds that open any other file.
    for (int kind = ftNone; kind <= ftText; ++kind) {
        EXPECT_FALSE(CreateArchive(static_cast<TFileType>(kind))->Open((dir / "missing").c_str()));
        EXPECT_FALSE(CreateArchive(static_cast<TFileType>(kind))->Open(dir.path().c_str()));
    }
}

} // namespace
