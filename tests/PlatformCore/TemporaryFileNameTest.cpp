/*
 * Tests the naming and cleanup of hidden temporary files that sit beside the file they stand in
 * for. Names from TemporaryNameBeside must have the form folder/.NAME.vsk-tmp.UNIQUE, and
 * IsTemporaryName must accept that one form and nothing near it. RemoveStaleTemporaryFilesIn must
 * clear only old regular files of that form owned by the user. An IAtomicFile commit must clean up
 * the same way. Entries and SetModified are helpers shared by the cases.
 */
#include "IAtomicFile.h"
#include "TempDir.h"
#include "TemporaryFileName.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Collects bare file names into a set, so tests compare what is left regardless of listing order
// or full paths.
std::set<std::string> Entries(const TempDir& dir)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    return names;
}

// Stamps both times with when; AT_SYMLINK_NOFOLLOW stamps a link itself rather than its target,
// which the link case needs to age the link.
void SetModified(const fs::path& path, std::time_t when)
{
    // Per utimensat, index 0 is the access time and index 1 the modification time.
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// The stale test ages entries to hour + 60 and hour - 60 and expects only the first removed.
constexpr std::time_t hour = 3600;

}  // namespace

TEST(TemporaryFileName, IsHiddenBesideTheFileAndRecognised)
{
    const IString name = TemporaryNameBeside("area/FILES.BBS");
    const std::string text(name);
    // rfind from position 0 matches only at the start, so this is a prefix check.
    ASSERT_EQ(text.rfind("area/.FILES.BBS.vsk-tmp.", 0), 0u) << text;
    // Exactly temporaryUniqueLength characters follow the prefix, so nothing trails the unique
    // part.
    EXPECT_EQ(text.size(), std::string("area/.FILES.BBS.vsk-tmp.").size() + temporaryUniqueLength);
    // Skips the five characters of "area/", because IsTemporaryName is given a bare name, not a
    // path.
    EXPECT_TRUE(IsTemporaryName(text.c_str() + 5));
    // Two calls for the same file must give different names.
    EXPECT_NE(TemporaryNameBeside("area/FILES.BBS"), name);

    const std::string plain(TemporaryNameBeside("Vesk2.Cfg"));
    EXPECT_EQ(plain.rfind(".Vesk2.Cfg.vsk-tmp.", 0), 0u) << plain;
    EXPECT_TRUE(IsTemporaryName(plain.c_str()));
}

TEST(TemporaryFileName, OnlyTheOneFormIsRecognised)
{
    struct Case {
        const char* name;
        bool temporary;
        const char* why;
    };
    const Case cases[] = {
        {".FILES.VSK.vsk-tmp.a1B2c3", true, "ROSTER's build file"},
        {".X.vsk-tmp.000000", true, "a one-byte name"},
        {"FILES.VSK.vsk-tmp.a1B2c3", false, "not hidden"},
        {".vsk-tmp.a1B2c3", false, "no name before the mark"},
        {"..vsk-tmp.a1B2c3", false, "an empty name before the mark"},
        {".FILES.VSK.vsk-tmp.a1B2c", false, "five unique characters"},
        {".FILES.VSK.vsk-tmp.a1B2c34", false, "seven unique characters"},
        {".FILES.VSK.vsk-tmp.a1-2c3", false, "a byte outside letters and digits"},
        {".FILES.VSK.vsk-tmp.a1B2c3.tic", false, "a name that goes on"},
        {"Vesk2.Cfg.1a2b3c.tmp", false, "a name of another form may be the user's own file"},
        {".FILES.VSK.abcdef", false, "no mark"},
    };
    // Each failure prints the name and the reason it should or should not count.
    for (const Case& c : cases)
        EXPECT_EQ(IsTemporaryName(c.name), c.temporary) << c.name << ": " << c.why;
}

TEST(TemporaryFileName, StaleFilesOfTheUserAreRemovedOthersKept)
{
    TempDir dir;
    const std::time_t now = std::time(nullptr);
    struct Case {
        const char* name;
        std::time_t age;
        enum { file, directory, link, otherUser } kind;
        bool removed;
        const char* why;
    };
    const Case cases[] = {
        {".Vesk2.Cfg.vsk-tmp.AAAAAA", 2 * hour, Case::file, true, "left by a killed writer"},
        {".Vesk2.Bak.vsk-tmp.BBBBBB", hour + 60, Case::file, true, "a backup link left behind"},
        {".Vesk2.Cfg.vsk-tmp.CCCCCC", hour - 60, Case::file, false, "a writer may still use it"},
        {".Vesk2.Cfg.vsk-tmp.DDDDDD", 0, Case::file, false, "being written now"},
        {"Vesk2.Cfg", 2 * hour, Case::file, false, "not a temporary file"},
        {".Vesk2.Cfg.vsk-tmp.EEEEEE", 2 * hour, Case::directory, false, "a directory"},
        {".Vesk2.Cfg.vsk-tmp.FFFFFF", 2 * hour, Case::link, false, "a link is never followed or removed"},
        {".Vesk2.Cfg.vsk-tmp.GGGGGG", 2 * hour, Case::otherUser, false, "another user's writer"},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / c.name;
        if (c.kind == Case::directory)
            fs::create_directory(path);
        else if (c.kind == Case::link)
            fs::create_symlink("Vesk2.Cfg", path);
        else
            WriteFileBytes(path, "x");
        // A file of another uid can only be made by chown, which needs root; GTEST_SKIP then ends
        // the whole test, so no case is checked.
        if (c.kind == Case::otherUser && lchown(path.c_str(), geteuid() + 4242, getegid()) != 0)
            GTEST_SKIP() << "another user's file cannot be made here";
        // Aged after creation, because writing the file sets its time to now.
        SetModified(path, now - c.age);
    }

    // The sweep works on an open folder descriptor and is given the same now the ages were counted
    // from, so hour - 60 and hour + 60 fall on known sides.
    const int folder = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    RemoveStaleTemporaryFilesIn(folder, now);
    close(folder);

    const std::set<std::string> left = Entries(dir);
    for (const Case& c : cases)
        EXPECT_EQ(left.count(c.name) == 0, c.removed) << c.name << ": " << c.why;
}

TEST(TemporaryFileName, AWriterRemovesWhatAKilledOneLeft)
{
    TempDir dir;
    const std::string stale = ".FILES.BBS.vsk-tmp.q7Rz01";
    const std::string fresh = ".FILES.BBS.vsk-tmp.q7Rz02";
    WriteFileBytes(dir / stale, "half");
    WriteFileBytes(dir / fresh, "half");
    // Only stale is aged, two hours back; fresh keeps the current time.
    SetModified(dir / stale, std::time(nullptr) - 2 * hour);

    IAtomicFile file(IString(dir.dir().c_str()) + "FILES.BBS");
    ASSERT_TRUE(file.write("new\r\n"));
    ASSERT_TRUE(file.commit());

    // Besides the committed file, only fresh remains: the stale leftover is gone and the writer
    // left no temporary file of its own.
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"FILES.BBS", fresh}));
}
