/*
 * Tests CRoster, which looks up a file name in the index FILES.VSK in its directory. On a hit it
 * fills a Result with the entry's name, size, number and date, and with the directory named by the
 * entry's line number in FILES.CTL. Indexes come from MakeFileIndex; PatchLE16 and PatchLE32
 * corrupt chosen fields to show that broken input finds nothing and leaves the caller's Result as
 * it was. Names are looked up with A to Z folded to lower case, up to 15 characters. The last test
 * watches file access to show that both files are read again only after they change, are replaced
 * or are removed.
 */
#include "Roster.h"

#include "CodePage437.h"
#include "DosPackedTime.h"
#include "File.h"
#include "FileAccessWatch.h"
#include "FileIndexWriter.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace FileIndexLayout;

namespace {

// An index entry dated 31 December 1998, whose directory line and number default to 0.
FileIndexEntry Entry(const std::string& name, uint32_t size, uint16_t directory = 0, int32_t number = 0)
{
    return {name, size, ToDosPackedDate(1998, 12, 31), directory, number};
}

class RosterTest : public testing::Test {
protected:
    // Each test's roster looks in that test's own temporary directory.
    void SetUp() override { m_roster.SetPath(m_dir.path().c_str()); }

    void WriteIndex(const std::string& bytes) { m_dir.write("FILES.VSK", bytes); }

    // True when the name is found; the result is then in m_found.
    bool Find(const char* name) { return m_roster.FindKey(name, &m_found) == 1; }

    TempDir m_dir;
    CRoster m_roster;
    CRoster::Result m_found;
};

TEST_F(RosterTest, PathAlwaysEndsInASlash)
{
    CRoster roster;
    roster.SetPath("/srv/files");
    EXPECT_STREQ(roster.Path(), "/srv/files/");
    roster.SetPath("/srv/files/");
    EXPECT_STREQ(roster.Path(), "/srv/files/");
}

// Enough names for a tree three blocks deep, so that the search descends
// before, between and behind the entries of inner blocks.
TEST_F(RosterTest, FindsEveryNameOfADeepTreeAndNothingElse)
{
    std::vector<FileIndexEntry> entries;
    for (int i = 0; i < 60; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "file%02d.zip", i * 2);
        entries.push_back(Entry(name, 1000u + i, static_cast<uint16_t>(i % 3), i));
    }
    WriteIndex(MakeFileIndex(entries, 3));
    // Three control lines, so directory number 1 maps to /srv/b.
    m_dir.write("FILES.CTL", "/srv/a\n/srv/b\n/srv/c\n");

    for (const FileIndexEntry& entry : entries) {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(Find(entry.name.c_str()));
        EXPECT_STREQ(m_found.name, entry.name.c_str());
        EXPECT_EQ(m_found.size, entry.size);
        EXPECT_EQ(m_found.number, entry.number);
        EXPECT_STREQ(m_found.directory, (std::string("/srv/") + char('a' + entry.directory)).c_str());
    }
    // The missing names lie between entries, before the first or after the last, or are a prefix
    // or a shortened form of a present name.
    for (const char* missing : {"file01.zip", "file61.zip", "file119.zip", "aaa", "zzz", "file", "file00.zi"}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(Find(missing));
    }
}

TEST_F(RosterTest, NameIsMatchedWithLettersAToZInLowerCaseOnly)
{
    const std::string umlautName(Cp437("übersicht.txt"));
    // The index holds lower-case names, one with a non-ASCII byte and one of the longest length
    // that fits.
    WriteIndex(MakeFileIndex({Entry("readme.txt", 1), Entry(umlautName, 2), Entry("abcdefghijklmno", 3)}));

    const struct {
        std::string name;
        bool found;
        const char* why;
    } cases[] = {
        {"README.TXT", true, "A to Z are looked up in lower case"},
        {"ReadMe.Txt", true, "mixed case too"},
        {umlautName, true, "an umlaut matches its own byte"},
        {std::string(Cp437("Übersicht.txt")), false, "an upper-case umlaut is not folded"},
        {"abcdefghijklmno", true, "15 characters fit"},
        {"abcdefghijklmnop", false, "the index keeps no name of 16 characters"},
        {"readme", false, "a prefix is not the name"},
        {"", false, "the empty name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Find(c.name.c_str()), c.found);
    }
}

TEST_F(RosterTest, ResultCarriesTheEntrysDate)
{
    const struct {
        uint16_t packed;
        int day, month, year;
    } cases[] = {
        {ToDosPackedDate(1998, 12, 31), 31, 12, 1998},
        {ToDosPackedDate(1980, 1, 1), 1, 1, 1980},
        {ToDosPackedDate(2107, 12, 31), 31, 12, 2107},  // all seven year bits
    };
    for (const auto& c : cases) {
        // A single entry with the date under test, directory 0 and number 0.
        WriteIndex(MakeFileIndex({{"file.zip", 10, c.packed, 0, 0}}));
        ASSERT_TRUE(Find("file.zip"));
        // The date comes back as day, month and year; 2107 is 1980 plus 127, the largest offset
        // seven bits can hold.
        EXPECT_EQ(m_found.date, IDate(c.day, static_cast<IDate::Month>(c.month), c.year));
    }
}

TEST_F(RosterTest, DirectoryComesFromTheNumberedLineOfTheControlFile)
{
    WriteIndex(MakeFileIndex({Entry("first.zip", 1, 0), Entry("third.zip", 1, 2), Entry("beyond.zip", 1, 3),
                              Entry("far.zip", 1, 65535)}));
    m_dir.write("FILES.CTL", "  /srv/files/first \r\n/srv/second\r\n\x01\t/srv/third\t\x1f\n");

    const struct {
        const char* name;
        const char* directory;
        const char* why;
    } cases[] = {
        {"first.zip", "/srv/files/first", "line 0, blanks and CR stripped"},
        {"third.zip", "/srv/third", "line 2, the last, control bytes stripped as the index builder does"},
        {"beyond.zip", "", "a number equal to the line count finds no line"},
        {"far.zip", "", "the largest number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(Find(c.name));
        EXPECT_STREQ(m_found.directory, c.directory);
    }

    // Without a control file, the lookup still succeeds but the directory is empty.
    std::filesystem::remove(m_dir / "FILES.CTL");
    ASSERT_TRUE(Find("first.zip")) << "a missing control file still finds the name";
    EXPECT_STREQ(m_found.directory, "");
}

TEST_F(RosterTest, LongControlLinesAreCut)
{
    WriteIndex(MakeFileIndex({Entry("one.zip", 1, 0), Entry("two.zip", 1, 1)}));
    // The first line is a slash and 300 letters, 301 bytes in all.
    m_dir.write("FILES.CTL", "/" + std::string(300, 'd') + "\n/srv/two\n");

    ASSERT_TRUE(Find("one.zip"));
    EXPECT_EQ(m_found.directory.length(), 255u) << "as many bytes as the index builder keeps";
    ASSERT_TRUE(Find("two.zip")) << "the rest of the long line is skipped";
    EXPECT_STREQ(m_found.directory, "/srv/two");
}

TEST_F(RosterTest, IndexExistsWhenTheFileIsThereWhateverItHolds)
{
    // Without FILES.VSK nothing exists and nothing is found; an empty file counts as present but
    // still finds nothing.
    EXPECT_EQ(m_roster.IndexExists(), 0);
    EXPECT_FALSE(Find("readme.txt"));

    WriteIndex("");
    EXPECT_EQ(m_roster.IndexExists(), 1);
    EXPECT_FALSE(Find("readme.txt"));
}

// A damaged or foreign index finds nothing: no crash, no endless walk, and the
// caller's result stays as it was.
TEST_F(RosterTest, DamagedIndexFindsNothing)
{
    std::vector<FileIndexEntry> entries;
    for (const char* name : {"a.zip", "b.zip", "c.zip", "d.zip", "e.zip", "f.zip", "g.zip"})
        entries.push_back(Entry(name, 1));
    // The sound index finds a.zip before any damage is applied.
    const std::string sound = MakeFileIndex(entries, 2);
    WriteIndex(sound);
    ASSERT_TRUE(Find("a.zip"));

    // Damage to the header or the root loses every name; subtrees that lead in
    // circles lose those that lie behind them.
    const struct {
        const char* why;
        bool everyNameLost;
        void (*damage)(std::string&);
    } cases[] = {
        {"another version", true, [](std::string& b) { PatchLE16(b, versionOffset, 2); }},
        {"another block length", true, [](std::string& b) { PatchLE32(b, blockLengthOffset, 4096); }},
        {"empty index", true, [](std::string& b) { PatchLE32(b, rootOffset, 0xFFFFFFFF); }},
        {"root beyond the end", true, [](std::string& b) { PatchLE32(b, rootOffset, 1000000); }},
        {"negative root", true, [](std::string& b) { PatchLE32(b, rootOffset, 0xFFFFFF00); }},
        {"root inside the last block", true, [](std::string& b) { PatchLE32(b, rootOffset, b.size() - 100); }},
        {"header cut short", true, [](std::string& b) { b.resize(40); }},
        {"last block cut short", false, [](std::string& b) { b.resize(b.size() - 1); }},
        {"block without entries", true, [](std::string& b) { PatchLE32(b, BlockOffset(0) + countOffset, 0); }},
        {"count beyond a block", true, [](std::string& b) { PatchLE32(b, BlockOffset(0) + countOffset, 201); }},
        {"negative count", true, [](std::string& b) { PatchLE32(b, BlockOffset(0) + countOffset, 0x80000000); }},
        {"subtrees lead back to the root", false,
         [](std::string& b) {
             // From the second block to the end of the file, each block's first subtree and the
             // subtrees of its first two entries are pointed back at the root block.
             for (long block = BlockOffset(1); block < static_cast<long>(b.size()); block += blockSize) {
                 PatchLE32(b, block + firstSubtreeOffset, BlockOffset(0));
                 for (long e = 0; e < 2; ++e)
                     PatchLE32(b, block + entriesOffset + e * entrySize + subtreeOffset, BlockOffset(0));
             }
         }},
        {"root is its own subtree", false,
         [](std::string& b) {
             // The same redirection applied to the root block itself, so every descent leads back
             // into the root.
             PatchLE32(b, BlockOffset(0) + firstSubtreeOffset, BlockOffset(0));
             for (long e = 0; e < 2; ++e)
                 PatchLE32(b, BlockOffset(0) + entriesOffset + e * entrySize + subtreeOffset, BlockOffset(0));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case damages a fresh copy of the sound bytes.
        std::string bytes = sound;
        c.damage(bytes);
        WriteIndex(bytes);
        // A marker in the result shows that a failed lookup writes nothing into it.
        m_found.name = "unchanged";
        for (const char* missing : {"0.zip", "bb.zip", "zzz"})
            EXPECT_FALSE(Find(missing)) << missing;
        // Cases marked false only check the names that were never present.
        if (c.everyNameLost) {
            EXPECT_FALSE(Find("a.zip"));
        }
        EXPECT_STREQ(m_found.name, "unchanged");
    }
}

TEST_F(RosterTest, NameFilledToTheEndOfItsFieldIsReadWithinIt)
{
    std::string bytes = MakeFileIndex({Entry("name.zip", 1)});
    // The name field of the root block's first entry is 16 bytes; filling all 16 leaves no
    // terminator inside it.
    const long nameAt = BlockOffset(0) + entriesOffset;
    bytes.replace(nameAt, 16, std::string(16, 'x'));
    WriteIndex(bytes);

    // Fifteen x's do not match the 16-byte field, and the original name is gone.
    EXPECT_FALSE(Find("xxxxxxxxxxxxxxx"));
    EXPECT_FALSE(Find("name.zip"));
}

} // namespace

TEST_F(RosterTest, RepeatedLookupsKeepTheFilesUntilTheyChange)
{
    // The first lookup loads both files; the watch then records every access from here on.
    WriteIndex(MakeFileIndex({Entry("a.zip", 1, 0), Entry("b.zip", 2, 1)}));
    m_dir.write("FILES.CTL", "/srv/a\n/srv/b\n");
    ASSERT_TRUE(Find("a.zip"));
    FileAccessWatch watch(m_dir.path());
    for (const char* name : {"a.zip", "b.zip", "c.zip", "A.ZIP"})
        Find(name);
    EXPECT_EQ(m_found.directory, "/srv/a");
    // take hands over the accesses recorded since the watch started, and neither file may be among
    // them.
    const auto unchanged = watch.take();
    for (const char* file : {"FILES.VSK", "FILES.CTL"}) {
        EXPECT_EQ(unchanged.count(file), 0u) << file << " was opened or read again";
    }

    CFile rebuild(512);
    // A fresh open with the denyWrite flag must succeed while the roster keeps its loaded index.
    EXPECT_EQ(rebuild.Open((m_dir / "FILES.VSK").c_str(), CFile::normal + CFile::denyWrite), 0)
        << "between lookups the kept index does not keep its builder out";
    rebuild.Close();

    // Another control file put in place of the old one, and the index
    // rewritten where it stands.
    m_dir.write("FILES.NEW", "/srv/new\n/srv/b\n");
    std::filesystem::rename(m_dir / "FILES.NEW", m_dir / "FILES.CTL");
    ASSERT_TRUE(Find("a.zip"));
    EXPECT_EQ(m_found.directory, "/srv/new");
    // The index is rewritten where it stands, with a new size and directory for a.zip and the
    // added name d.zip.
    WriteIndex(MakeFileIndex({Entry("a.zip", 7, 1), Entry("b.zip", 2, 1), Entry("d.zip", 3, 1)}));
    ASSERT_TRUE(Find("a.zip"));
    EXPECT_EQ(m_found.size, 7u);
    EXPECT_EQ(m_found.directory, "/srv/b");
    EXPECT_TRUE(Find("d.zip"));
    // Once the index file is gone, a name found before is no longer found.
    std::filesystem::remove(m_dir / "FILES.VSK");
    EXPECT_FALSE(Find("a.zip")) << "a removed index finds nothing";
}
