// The bookmark file on real directories: what a read keeps of a file, how a
// save replaces the alias's file, and which files a save leaves alone.

#include "FileGrowthLimit.h"
#include "TempDir.h"

#include "Alias.h"
#include "BookmarkFile.h"
#include "Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bookmarks = ISortedMap<CBookmark, long>;

// Copies exactly length() bytes, so a zero byte inside a bookmark text would stay in the result.
std::string Str(const IString& s)
{
    return std::string(static_cast<const char*>(s), s.length());
}

// The set as "line text" strings, in line order.
std::vector<std::string> Listed(const Bookmarks& bookmarks)
{
    std::vector<std::string> lines;
    Bookmarks::Cursor cursor(bookmarks);
    forCursor(cursor) {
        lines.push_back(std::to_string(cursor.element().Line) + " " + Str(cursor.element().Text));
    }
    return lines;
}

// Names of the .BKM files directly in dir, without searching subdirectories, with the extension
// compared case for case. The order is the directory iterator's, so the tests compare only a
// single name or a count.
std::vector<std::string> BookmarkFilesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".BKM")
            names.push_back(entry.path().filename().string());
    }
    return names;
}

class BookmarkFileTest : public ::testing::Test {
protected:
    // The temporary list path points at a fresh directory for each test; Save puts its new files
    // there.
    void SetUp() override { config.SetTempListPath(lists.dir().c_str()); }
    void TearDown() override { config.SetTempListPath(""); }

    // An alias whose bookmark file holds content.
    CAlias aliasWithFile(const std::string& name, const std::string& content)
    {
        lists.write(name, content);
        CAlias alias;
        // The alias names the file by its full path in the list directory.
        alias.SetBookmarkFileName((lists.dir() + name).c_str());
        return alias;
    }

    TempDir lists;
};

TEST_F(BookmarkFileTest, ReadKeepsEveryLineWithANumberAndAText)
{
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> read;
    };
    // 600 bytes, more than a line may hold. The read keeps the line's first lineLimit bytes, of
    // which "1 " takes two, so the text keeps lineLimit - 2 and the next line is still read.
    const std::string longText(600, 'x');
    const Case cases[] = {
        {"plain lines, CR LF and LF", "3 Utilities\r\n10 Games\n", {"3 Utilities", "10 Games"}},
        {"no text, or only the separator", "7\r\n8 \r\n9 Nine\r\n", {"9 Nine"}},
        {"blanks after the separator stay", "4  two blanks\r\n", {"4  two blanks"}},
        {"a number without digits is line 0", "abc first\r\n", {"0 first"}},
        {"the first bookmark of a line wins", "5 first\r\n5 second\r\n", {"5 first"}},
        {"a sign is no digit", "-12 negative\r\n", {"0 negative"}},
        {"a number beyond every line", "99999999999 far\r\n2 near\r\n", {"2 near"}},
        {"an over-long line keeps its first bytes", "1 " + longText + "\r\n2 next\r\n",
         {"1 " + longText.substr(0, BookmarkFile::lineLimit - 2), "2 next"}},
        {"binary bytes end the number", std::string("6\x01" "bin\0ary\r\n", 11), {"6 bin"}},
        {"a CR inside a line is dropped", "5 Ti\rtle\r\n", {"5 Title"}},
        {"a CR ends no line", "1 One\r2 Two\r\n", {"1 One2 Two"}},
        {"a CR before the number is dropped too", "\r7 Games\r\r\n", {"7 Games"}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAlias alias = aliasWithFile("0000ABCD.BKM", c.content);
        Bookmarks bookmarks;
        // No file holds this bookmark, and it is gone after each successful read, so Read replaces
        // the set's content rather than adding to it, even for an empty file.
        bookmarks.add(CBookmark(1000, "replaced by the read"));
        EXPECT_TRUE(BookmarkFile::Read(alias, bookmarks));
        EXPECT_EQ(Listed(bookmarks), c.read);
    }
}

// ALIAS.DAT on the disk still names the old file after a save: it stays,
// for the alias list to remove once ALIAS.DAT names the new one.
TEST_F(BookmarkFileTest, SaveWritesANewFileAndKeepsTheOldOne)
{
    CAlias alias = aliasWithFile("00000001.BKM", "1 old\r\n");
    Bookmarks bookmarks;
    bookmarks.add(CBookmark(12, "Games"));
    bookmarks.add(CBookmark(3, "Utilities"));
    // Added as 12 then 3, written as 3 then 12: the file follows line order.
    ASSERT_TRUE(BookmarkFile::Save(alias, bookmarks));

    const std::string path = Str(alias.BookmarkFileName());
    EXPECT_EQ(fs::path(path).parent_path(), lists.path());
    EXPECT_TRUE(BookmarkFile::IsOwnFile(alias.BookmarkFileName()));
    // The save leaves the old file untouched.
    EXPECT_EQ(lists.read("00000001.BKM"), "1 old\r\n");
    EXPECT_EQ(ReadFileBytes(path), "3 Utilities\r\n12 Games\r\n");

    Bookmarks read;
    EXPECT_TRUE(BookmarkFile::Read(alias, read));
    EXPECT_EQ(Listed(read), Listed(bookmarks));

    // A second save in the same second takes another name.
    ASSERT_TRUE(BookmarkFile::Save(alias, bookmarks));
    EXPECT_NE(Str(alias.BookmarkFileName()), path);
    // The old file, the first save's file and this one: each save leaves behind the file it
    // replaces.
    EXPECT_EQ(BookmarkFilesIn(lists.path()).size(), 3u);
}

TEST_F(BookmarkFileTest, ANameThatIsMissingIsNotReusedForTheNewFile)
{
    // The alias names a file that is gone; the new name of this very second
    // may be the same, and must not be deleted as the old file after the write.
    Bookmarks bookmarks;
    bookmarks.add(CBookmark(0, "Top"));
    CAlias alias;
    ASSERT_TRUE(BookmarkFile::Save(alias, bookmarks));
    const IString first = alias.BookmarkFileName();
    // Once the file is removed, the alias names a file that no longer exists.
    fs::remove(Str(first));
    ASSERT_TRUE(BookmarkFile::Save(alias, bookmarks));
    EXPECT_NE(alias.BookmarkFileName(), first);
    EXPECT_EQ(ReadFileBytes(Str(alias.BookmarkFileName())), "0 Top\r\n");
}

TEST_F(BookmarkFileTest, AnEmptySetWritesNoFileAndClearsTheName)
{
    CAlias alias = aliasWithFile("00000002.BKM", "1 old\r\n");
    // With an empty set, Save still succeeds: it writes nothing, leaves the old file and empties
    // the alias's name.
    ASSERT_TRUE(BookmarkFile::Save(alias, Bookmarks()));
    EXPECT_EQ(BookmarkFilesIn(lists.path()), std::vector<std::string>{"00000002.BKM"});
    EXPECT_EQ(Str(alias.BookmarkFileName()), "");
}

TEST_F(BookmarkFileTest, AFailedSaveKeepsTheOldFileAndName)
{
    CAlias alias = aliasWithFile("00000003.BKM", "1 old\r\n");
    const IString oldName = alias.BookmarkFileName();
    Bookmarks bookmarks;
    bookmarks.add(CBookmark(1, std::string(200, 'n').c_str()));

    bool written;
    {
        // The new file cannot grow beyond a few bytes.
        FileGrowthLimit limit(16);
        written = BookmarkFile::Save(alias, bookmarks);
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(alias.BookmarkFileName(), oldName);
    // Only the old file is there: nothing of the failed write is left, and the alias keeps the old
    // name.
    EXPECT_EQ(BookmarkFilesIn(lists.path()), std::vector<std::string>{"00000003.BKM"});
    EXPECT_EQ(lists.read("00000003.BKM"), "1 old\r\n");
}

TEST_F(BookmarkFileTest, WithoutAFileToReadTheSetStaysAsItWas)
{
    // A directory with a bookmark file's name, so the third case names something that exists but
    // is not a file.
    fs::create_directory(lists.path() / "00000009.BKM");
    // An empty name, a file that does not exist, and the directory: Read fails on each and leaves
    // the set as it was, unlike a read that succeeds.
    for (const std::string& name : {std::string(), lists.dir() + "00000008.BKM", lists.dir() + "00000009.BKM"}) {
        SCOPED_TRACE(name);
        CAlias alias;
        alias.SetBookmarkFileName(name.c_str());
        Bookmarks bookmarks;
        bookmarks.add(CBookmark(4, "kept"));
        EXPECT_FALSE(BookmarkFile::Read(alias, bookmarks));
        EXPECT_EQ(Listed(bookmarks), std::vector<std::string>{"4 kept"});
    }
}

TEST_F(BookmarkFileTest, BookmarksOfAnEarlierListDirectoryAreKeptWhenTheSettingChanges)
{
    // The user pointed TempListPath elsewhere: the alias still names the file
    // in the former directory. Its bookmarks are read and go with the next
    // save into the new directory; the former file is left where it is.
    TempDir former;
    former.write("00000004.BKM", "7 Games\r\n");
    CAlias alias;
    alias.SetBookmarkFileName((former.dir() + "00000004.BKM").c_str());
    Bookmarks bookmarks;
    ASSERT_TRUE(BookmarkFile::Read(alias, bookmarks));
    EXPECT_EQ(Listed(bookmarks), std::vector<std::string>{"7 Games"});
    ASSERT_TRUE(BookmarkFile::Save(alias, bookmarks));
    EXPECT_TRUE(BookmarkFile::IsOwnFile(alias.BookmarkFileName()));
    EXPECT_EQ(ReadFileBytes(Str(alias.BookmarkFileName())), "7 Games\r\n");
    EXPECT_EQ(former.read("00000004.BKM"), "7 Games\r\n");
}

TEST_F(BookmarkFileTest, ANameOutsideTheListDirectoryIsReadButNeverDeleted)
{
    TempDir outside;
    outside.write("00000004.BKM", "1 not ours\r\n");
    lists.write("notes.BKM", "1 not ours either\r\n");
    fs::create_directory(lists.path() / "sub");
    WriteFileBytes(lists.path() / "sub" / "00000005.BKM", "1 nested\r\n");
    struct Case {
        std::string name;
        std::string text;
    };
    // A name outside the list directory, one that leads outside through "..", a name in the list
    // directory that is not all digits, and a digit name in a subdirectory: each is read, and no
    // save deletes or changes it.
    const Case cases[] = {
        {outside.dir() + "00000004.BKM", "1 not ours"},
        {lists.dir() + "../" + outside.path().filename().string() + "/00000004.BKM", "1 not ours"},
        {lists.dir() + "notes.BKM", "1 not ours either"},
        {lists.dir() + "sub/00000005.BKM", "1 nested"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each name is tried twice. An emptied set clears the alias's name; the set as read writes
        // a new file into the list directory.
        for (bool empty : {true, false}) {
            CAlias alias;
            alias.SetBookmarkFileName(c.name.c_str());
            Bookmarks bookmarks;
            EXPECT_TRUE(BookmarkFile::Read(alias, bookmarks));
            EXPECT_EQ(Listed(bookmarks), std::vector<std::string>{c.text});
            if (empty)
                bookmarks.removeAll();
            EXPECT_TRUE(BookmarkFile::Save(alias, bookmarks));
            EXPECT_EQ(alias.BookmarkFileName().length() == 0, empty);
            if (!empty)
                fs::remove(Str(alias.BookmarkFileName()));
        }
    }
    // All three named files are as they were after both saves of every case.
    EXPECT_EQ(outside.read("00000004.BKM"), "1 not ours\r\n");
    EXPECT_EQ(lists.read("notes.BKM"), "1 not ours either\r\n");
    EXPECT_EQ(ReadFileBytes(lists.path() / "sub" / "00000005.BKM"), "1 nested\r\n");
}

}  // namespace
