// The area-title file on real directories: what a read keeps of a file, how a
// save replaces the alias's file, and which files a save leaves alone.

#include "AreaScanFixtures.h"
#include "FileGrowthLimit.h"
#include "TempDir.h"

#include "Alias.h"
#include "AreaTitleFile.h"
#include "BookmarkFile.h"
#include "Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Titles = ISortedMap<CAreaTitle, IString>;

// Sorted so that comparisons do not depend on the order the directory iteration yields.
std::vector<std::string> FilesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class AreaTitleFileTest : public ::testing::Test {
protected:
    // Save writes under TempListPath, so each test points it at its own directory and clears it
    // afterwards.
    void SetUp() override { config.SetTempListPath(lists.dir().c_str()); }
    void TearDown() override { config.SetTempListPath(""); }

    // Writes the file into the list directory and returns a fresh alias naming it; lists.dir()
    // already ends in a separator.
    CAlias aliasWithFile(const std::string& name, const std::string& content)
    {
        lists.write(name, content);
        CAlias alias;
        alias.SetAreasFileName((lists.dir() + name).c_str());
        return alias;
    }

    TempDir lists;
};

TEST_F(AreaTitleFileTest, ReadSkipsLinesWithoutANumberAndATitle)
{
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> read;
    };
    const std::string longTitle(400, 't');
    // '4294967296' is one past the largest 32-bit unsigned value, so its line is dropped; the
    // over-long title keeps lineLimit - 2 bytes because '1 ' takes the first two; the binary case
    // passes its length, 16, so its leading NUL byte stays.
    const Case cases[] = {
        {"CR LF and LF, kept in title order", "30 Utilities\r\n7 Games\n", {"7 Games", "30 Utilities"}},
        {"only a number, or a number and one blank", "12\r\n13 \r\n14 Fourteen\r\n", {"14 Fourteen"}},
        {"two blanks: the title begins with one", "5  Indented\r\n", {"5  Indented"}},
        {"the first line of a title wins", "9 Games\r\n40 Games\r\n", {"9 Games"}},
        {"a number without digits is line 0", "x1 Misc\r\n", {"0 Misc"}},
        {"a sign is no digit", "-3 Minus\r\n", {"0 Minus"}},
        {"a number beyond every line", "4294967296 Far\r\n2 Near\r\n", {"2 Near"}},
        {"an over-long line keeps its first 255 bytes", "1 " + longTitle + "\r\n2 Next\r\n",
         {"2 Next", "1 " + longTitle.substr(0, AreaTitleFile::lineLimit - 2)}},
        {"a control byte ends the number", std::string("6\tTabbed\r\n"), {"6 Tabbed"}},
        {"binary bytes", std::string("\x00\x01\x02\xff\xfe\r\n8 After\r\n", 16), {"8 After"}},
        {"a CR inside a line is dropped", "5 Ti\rtle\r\n", {"5 Title"}},
        {"a CR ends no line", "1 One\r2 Two\r\n", {"1 One2 Two"}},
        {"a CR before the number is dropped too", "\r7 Games\r\r\n", {"7 Games"}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAlias alias = aliasWithFile("0000ABCD.LST", c.content);
        Titles titles;
        // No case lists this title, which shows that Read empties the set before filling it.
        titles.add(CAreaTitle("replaced by the read", 1000));
        // Read returns true for every case here, the empty file included.
        EXPECT_TRUE(AreaTitleFile::Read(alias, titles));
        EXPECT_EQ(ListedTitles(titles), c.read);
    }
}

TEST_F(AreaTitleFileTest, AHugeFileWithoutLineEndsReadsInBoundedMemory)
{
    // 16 MB in one line: only its first bytes are kept.
    {
        // '3 ' followed by 16 chunks of 1 MiB and no line end; the read must keep one title of
        // lineLimit - 2 bytes.
        std::FILE* file = std::fopen((lists.path() / "00000001.LST").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        const std::string chunk(1 << 20, 'z');
        std::fputs("3 ", file);
        for (int i = 0; i < 16; ++i)
            std::fwrite(chunk.data(), 1, chunk.size(), file);
        std::fclose(file);
    }
    CAlias alias;
    alias.SetAreasFileName((lists.dir() + "00000001.LST").c_str());
    Titles titles;
    ASSERT_TRUE(AreaTitleFile::Read(alias, titles));
    ASSERT_EQ(titles.numberOfElements(), 1u);
    EXPECT_EQ(titles.elementAtPosition(1).Title.length(), AreaTitleFile::lineLimit - 2);
}

// ALIAS.DAT on the disk still names the old file after a save: it stays,
// for the alias list to remove once ALIAS.DAT names the new one.
TEST_F(AreaTitleFileTest, SaveWritesANewFileInTitleOrderAndKeepsTheOldOne)
{
    // Titles added as 30 then 7 are written in line order, with CR LF after each.
    CAlias alias = aliasWithFile("00000001.LST", "1 old\r\n");
    Titles titles;
    titles.add(CAreaTitle("Utilities", 30));
    titles.add(CAreaTitle("Games", 7));
    ASSERT_TRUE(AreaTitleFile::Save(alias, titles));

    const fs::path path = StdString(alias.AreasFileName());
    EXPECT_EQ(path.parent_path(), lists.path());
    EXPECT_TRUE(AreaTitleFile::IsOwnFile(alias.AreasFileName()));
    EXPECT_EQ(ReadFileBytes(path), "7 Games\r\n30 Utilities\r\n");
    EXPECT_EQ(lists.read("00000001.LST"), "1 old\r\n");

    // Saved again at once: another name.
    ASSERT_TRUE(AreaTitleFile::Save(alias, titles));
    EXPECT_NE(fs::path(StdString(alias.AreasFileName())), path);
    // The old file and both new ones: the second save does not remove the first new file either.
    EXPECT_EQ(FilesIn(lists.path()).size(), 3u);
}

TEST_F(AreaTitleFileTest, AnEmptySetWritesAnEmptyFileUnderANewName)
{
    CAlias alias = aliasWithFile("00000002.LST", "1 old\r\n");
    // Even an empty set is saved, to a fresh name of the program's own form.
    ASSERT_TRUE(AreaTitleFile::Save(alias, Titles()));
    EXPECT_NE(StdString(alias.AreasFileName()), lists.dir() + "00000002.LST");
    EXPECT_TRUE(AreaTitleFile::IsOwnFile(alias.AreasFileName()));
    EXPECT_EQ(ReadFileBytes(StdString(alias.AreasFileName())), "");
}

TEST_F(AreaTitleFileTest, AFailedSaveKeepsTheOldFileAndName)
{
    CAlias alias = aliasWithFile("00000003.LST", "1 old\r\n");
    const IString oldName = alias.AreasFileName();
    Titles titles;
    // The 200-byte title cannot fit in the 16 bytes the limit allows.
    titles.add(CAreaTitle(std::string(200, 'n').c_str(), 1));

    bool written;
    {
        // The new file cannot grow beyond a few bytes.
        FileGrowthLimit limit(16);
        written = AreaTitleFile::Save(alias, titles);
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(alias.AreasFileName(), oldName);
    // Only the old file remains, so the failed save left no partial new file behind.
    EXPECT_EQ(FilesIn(lists.path()), std::vector<std::string>{"00000003.LST"});
    EXPECT_EQ(lists.read("00000003.LST"), "1 old\r\n");
}

TEST_F(AreaTitleFileTest, ANameNotOfTheProgramsFormIsReadButNeverDeleted)
{
    // Such a name is left from an earlier TempListPath or was changed by
    // hand: its titles are kept, and the file is never deleted.
    TempDir outside;
    outside.write("00000004.LST", "1 not ours\r\n");
    lists.write("AREAS.LST", "1 not ours either\r\n");
    lists.write("00000005.BKM", "1 a bookmark file\r\n");
    lists.write("0000000g.LST", "1 lower case\r\n");
    fs::create_directory(lists.path() / "sub");
    WriteFileBytes(lists.path() / "sub" / "00000006.LST", "1 nested\r\n");
    struct Case {
        std::string name;
        std::string title;
    };
    // Names rejected in turn: another directory, reached directly and through '..', another base
    // name, another extension, a 'g' in the name, and a subdirectory.
    const Case cases[] = {
        {outside.dir() + "00000004.LST", "1 not ours"},
        {lists.dir() + "../" + outside.path().filename().string() + "/00000004.LST", "1 not ours"},
        {lists.dir() + "AREAS.LST", "1 not ours either"},
        {lists.dir() + "00000005.BKM", "1 a bookmark file"},
        {lists.dir() + "0000000g.LST", "1 lower case"},
        {lists.dir() + "sub/00000006.LST", "1 nested"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAlias alias;
        alias.SetAreasFileName(c.name.c_str());
        Titles titles;
        EXPECT_TRUE(AreaTitleFile::Read(alias, titles));
        EXPECT_EQ(ListedTitles(titles), std::vector<std::string>{c.title});
        titles.add(CAreaTitle("new", 2));
        // Each save goes to a new name of the program's own form; removing it at once lets the
        // next case start from the same directory.
        EXPECT_TRUE(AreaTitleFile::Save(alias, titles));
        EXPECT_TRUE(AreaTitleFile::IsOwnFile(alias.AreasFileName()));
        fs::remove(StdString(alias.AreasFileName()));
    }
    // After all saves, every original file is unchanged.
    EXPECT_EQ(outside.read("00000004.LST"), "1 not ours\r\n");
    EXPECT_EQ(lists.read("AREAS.LST"), "1 not ours either\r\n");
    EXPECT_EQ(lists.read("00000005.BKM"), "1 a bookmark file\r\n");
    EXPECT_EQ(lists.read("0000000g.LST"), "1 lower case\r\n");
    EXPECT_EQ(ReadFileBytes(lists.path() / "sub" / "00000006.LST"), "1 nested\r\n");
    // An area-title name of the program's own form is not one that BookmarkFile counts as its own.
    EXPECT_FALSE(BookmarkFile::IsOwnFile((lists.dir() + "00000007.LST").c_str()));
}

}  // namespace
