// ALIAS.DAT and the area-title and bookmark files it names, written as the
// alias list and the browsers write them, in a real second process that is
// killed at random moments.

#include "AliasFixtures.h"
#include "ForkedChild.h"
#include "StoredAliases.h"
#include "TempDir.h"

#include "Alias.h"
#include "AliasFile.h"
#include "AreaTitleFile.h"
#include "BookmarkFile.h"
#include "Config.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Str(const IString& text)
{
    return std::string(static_cast<const char*>(text), text.length());
}

class AliasFileTest : public testing::Test {
protected:
    AliasFileTest()
    {
        fs::create_directory(dir / "temp");
        config.SetTempListPath((dir.dir() + "temp/").c_str());
    }
    ~AliasFileTest() override { config.SetTempListPath(""); }

    IString aliasPath() const { return (dir.dir() + "ALIAS.DAT").c_str(); }
    IString backupPath() const { return (dir.dir() + "ALIAS.BAK").c_str(); }

    // The visible files of the temporary-list directory, as full paths.
    std::set<std::string> listFiles() const
    {
        std::set<std::string> paths;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir / "temp")) {
            if (entry.path().filename().string()[0] != '.')
                paths.insert(entry.path().string());
        }
        return paths;
    }

    TempDir dir;
};

}  // namespace

// The child loads the list as the program does (removing what no alias
// names), then saves titles and bookmarks and stores their names again and
// again, as browsers and the alias list do, until it is killed.
TEST_F(AliasFileTest, TheFilesThatAliasDatNamesExistAfterAKillAtAnyMoment)
{
    const unsigned seed = std::random_device()();
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<useconds_t> delay(0, 40000);
    const std::vector<CAlias> first = {MakeAlias("Nordlicht", "2:240/5301"), MakeAlias("Schatz", "2:240/5302")};
    ASSERT_TRUE(AliasFile::Write(aliasPath(), backupPath(), Pointers(first)));

    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE(trial);
        ForkedChild child([&](ForkedChild::Line& line) {
            std::vector<CAlias> aliases = ReadAliases(dir / "ALIAS.DAT");
            AliasFile::RemoveUnnamedListFiles(AliasFile::ListFileNames(Pointers(aliases)));
            line.report();
            ISortedMap<CAreaTitle, IString> titles;
            ISortedMap<CBookmark, long> bookmarks;
            for (int32_t round = 0;; ++round) {
                titles.add(CAreaTitle(Str(IString("Area ") + IString(round)).c_str(), round));
                bookmarks.add(CBookmark(round, "mark"));
                for (CAlias& alias : aliases) {
                    if (!AreaTitleFile::Save(alias, titles) || !BookmarkFile::Save(alias, bookmarks))
                        return 1;
                }
                if (!AliasFile::Write(aliasPath(), backupPath(), Pointers(aliases)))
                    return 2;
                AliasFile::RemoveUnnamedListFiles(AliasFile::ListFileNames(Pointers(aliases)));
            }
        });
        ASSERT_TRUE(child.awaitReport());
        usleep(delay(random));
        child.kill(SIGKILL);
        ASSERT_EQ(child.exitCode(), 128 + SIGKILL) << "the child failed a save";

        const std::vector<CAlias> stored = ReadAliases(dir / "ALIAS.DAT");
        ASSERT_EQ(stored.size(), first.size());
        for (const CAlias& alias : stored) {
            for (const IString* name : {&alias.AreasFileName(), &alias.BookmarkFileName()})
                EXPECT_TRUE(name->length() == 0 || fs::is_regular_file(Str(*name))) << Str(*name);
        }
        // What the kill left over is all that is not named, and no more than
        // the files of one round.
        const std::set<std::string> named = AliasFile::ListFileNames(Pointers(stored));
        EXPECT_LE(listFiles().size(), named.size() + 2 * stored.size());
    }

    AliasFile::RemoveUnnamedListFiles(AliasFile::ListFileNames(Pointers(ReadAliases(dir / "ALIAS.DAT"))));
    EXPECT_EQ(listFiles(), AliasFile::ListFileNames(Pointers(ReadAliases(dir / "ALIAS.DAT"))));
}

// Only the browser's own names directly in the temporary-list directory are
// ever removed: a name from an earlier directory or changed by hand stays.
TEST_F(AliasFileTest, OnlyUnnamedFilesOfTheBrowsersFormAreRemoved)
{
    TempDir outside;
    fs::create_directory(dir / "temp" / "sub");
    struct Case {
        fs::path path;
        bool named;
        bool removed;
        const char* why;
    } cases[] = {
        {dir / "temp" / "0A1B2C3D.LST", true, false, "named area-title file"},
        {dir / "temp" / "0A1B2C3E.BKM", true, false, "named bookmark file"},
        {dir / "temp" / "0A1B2C3F.LST", false, true, "area-title file that no alias names"},
        {dir / "temp" / "0A1B2C40.BKM", false, true, "bookmark file that no alias names"},
        {dir / "temp" / "AREAS.LST", false, false, "another name"},
        {dir / "temp" / "0a1b2c3f.LST", false, false, "lower-case digits are not the browser's"},
        {dir / "temp" / "0A1B2C3F.TXT", false, false, "another extension"},
        {dir / "temp" / "sub" / "0A1B2C41.LST", false, false, "a subdirectory"},
        {outside / "0A1B2C42.LST", false, false, "outside the directory"},
    };
    std::set<std::string> named;
    for (const Case& c : cases) {
        WriteFileBytes(c.path, "1 something\r\n");
        if (c.named)
            named.insert(c.path.string());
    }
    AliasFile::RemoveUnnamedListFiles(named);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(c.path), !c.removed) << c.why;
}

// ALIAS.DAT may be a link to the aliases the user keeps elsewhere: a save
// keeps the link and replaces the file it leads to, with the backup beside
// that file.
TEST_F(AliasFileTest, AWriteThroughALinkedAliasFileKeepsTheLink)
{
    const fs::path target = dir / "elsewhere" / "aliases";
    fs::create_directory(dir / "elsewhere");
    const CAlias before = MakeAlias("Alt", "2:240/1");
    WriteAliasFile(target, {before});
    fs::create_symlink(target, dir / "ALIAS.DAT");
    const std::vector<CAlias> after = {MakeAlias("Neu", "2:240/2")};

    ASSERT_TRUE(AliasFile::Write(aliasPath(), backupPath(), Pointers(after)));

    EXPECT_EQ(fs::read_symlink(dir / "ALIAS.DAT"), target);
    EXPECT_EQ(ReadFileBytes(target), AliasLine(after[0]));
    EXPECT_EQ(ReadFileBytes(dir / "elsewhere" / "ALIAS.BAK"), AliasLine(before));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "ALIAS.BAK")));
}
