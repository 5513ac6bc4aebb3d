/*
 * Tests IPrivateDirectory, which opens or creates a directory by name under a parent and keeps a
 * descriptor to it. Each test builds its layout in a TempDir and then checks three things. The
 * object holds a directory only when no other account can change it. It finds regular files by
 * case-folded parts without passing through links. It empties and removes its directory through
 * the held descriptor, so a swapped name never leads it into the victim directory.
 */
#include "ForeignLink.h"
#include "IPrivateDirectory.h"
#include "PrivateGroup.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Returns the permission bits, including setuid, setgid and sticky, without the file type. lstat
// reports on a link itself, not on its target.
mode_t ModeOf(const fs::path& path)
{
    struct stat info {};
    lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// The directory victim with a file and a file in a folder: what a swapped
// name might lead a deletion to.
void MakeVictim(const TempDir& dir)
{
    fs::create_directories(dir / "victim" / "sub");
    dir.write("victim/KEEP.TXT", "precious");
    dir.write("victim/sub/DEEP.TXT", "precious too");
}

void ExpectVictimIntact(const TempDir& dir)
{
    EXPECT_EQ(dir.read("victim/KEEP.TXT"), "precious");
    EXPECT_EQ(dir.read("victim/sub/DEEP.TXT"), "precious too");
}

}  // namespace

TEST(PrivateDirectory, IsMadeOwnerOnlyOrTakenOnlyWhenNobodyElseCanChangeIt)
{
    TempDir dir;
    for (const char* name : {"mine", "readable", "groupWritable", "open", "sticky", "foreign"})
        fs::create_directory(dir / name);
    fs::permissions(dir / "mine", fs::perms::owner_all);
    fs::permissions(dir / "readable", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                                          fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(dir / "groupWritable", fs::perms::owner_all | fs::perms::group_all);
    // A group of the user's alone is no other account; one that holds
    // another is, and only root can give a directory to it.
    const bool shared = chown((dir / "groupWritable").c_str(), static_cast<uid_t>(-1), foreignGroup) == 0;
    struct stat groupWritable {};
    stat((dir / "groupWritable").c_str(), &groupWritable);
    // This asks about the group the directory really has, which is the foreign group only when the
    // chown above succeeded. The expected result for groupWritable follows from it.
    const bool privateGroup = IsPrivateGroup(groupWritable.st_gid, geteuid());
    fs::permissions(dir / "open", fs::perms::all);
    fs::permissions(dir / "sticky", fs::perms::all | fs::perms::sticky_bit);
    fs::permissions(dir / "foreign", fs::perms::owner_all);
    // Only a privileged test can give a directory away.
    const bool givenAway = chown((dir / "foreign").c_str(), geteuid() + 1, getegid()) == 0;
    fs::create_directory_symlink(dir / "mine", dir / "link");
    dir.write("file", "");
    // Each case names an entry under dir, says whether constructing on it should leave the object
    // open, and gives the trace text.
    const struct {
        const char* name;
        bool held;
        const char* why;
    } cases[] = {
        {"new", true, "made"},
        {"mine", true, "an owner-only directory of this user's"},
        {"readable", true, "others may look, not change"},
        {"groupWritable", privateGroup, "its group may write into it, which holds another account unless it is private"},
        {"open", false, "everybody may write into it"},
        {"sticky", false, "not even with the sticky bit"},
        {"foreign", !givenAway, "another user's"},
        {"link", false, "a symbolic link, even to a private directory"},
        {"file", false, "not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The constructor creates a missing name, so "new" exists afterwards. For every other case
        // it only judges what is already there.
        const IPrivateDirectory directory(dir.dir().c_str(), c.name);
        EXPECT_EQ(directory.isOpen(), c.held);
    }
    // The directory the constructor made gets exactly mode 0700, with nothing for group or others.
    EXPECT_EQ(ModeOf(dir / "new"), 0700u);

    // createUnique makes a fresh directory directly under the parent, whose name starts with the
    // given prefix.
    const IPrivateDirectory unique = IPrivateDirectory::createUnique(dir.dir().c_str(), "run-");
    ASSERT_TRUE(unique.isOpen());
    const fs::path made(static_cast<const char*>(unique.path()));
    EXPECT_EQ(made.parent_path(), dir.path());
    EXPECT_EQ(made.filename().string().substr(0, 4), "run-");
    EXPECT_EQ(ModeOf(made), 0700u);
    // All checks above have already run. The skip only marks that two cases fell back to their
    // unprivileged expectations.
    if (!givenAway || !shared)
        GTEST_SKIP() << "another user's directory, and one of a group that holds another account, were not "
                        "tested: only root can give one away";
}

TEST(PrivateDirectory, FindsARegularFileByItsPartsWithoutFollowingALink)
{
    TempDir dir;
    MakeVictim(dir);
    const IPrivateDirectory directory(dir.dir().c_str(), "held");
    ASSERT_TRUE(directory.isOpen());
    fs::create_directories(dir / "held" / "Sub" / "Deeper");
    dir.write("held/TOP.LST", "");
    dir.write("held/Sub/Deeper/teil2.lst", "");
    fs::create_directory(dir / "held" / "DIR.LST");
    fs::create_directory_symlink(dir / "victim", dir / "held" / "away");
    fs::create_symlink(dir / "victim" / "KEEP.TXT", dir / "held" / "LINK.TXT");
    // findFile returns the path relative to the held directory, spelled as on disk, or an empty
    // string when no regular file matches.
    const struct {
        const char* wanted;
        const char* found;
        const char* why;
    } cases[] = {
        {"TOP.LST", "TOP.LST", "exact"},
        {"top.lst", "TOP.LST", "case folded"},
        {"SUB/DEEPER/TEIL2.LST", "Sub/Deeper/teil2.lst", "in folders, each part folded"},
        {"sub\\deeper\\TEIL2.LST", "Sub/Deeper/teil2.lst", "DOS folders"},
        {"TEIL2.LST", "", "not at the top"},
        {"DIR.LST", "", "a directory is no file"},
        {"LINK.TXT", "", "a link is no file"},
        {"away/KEEP.TXT", "", "no way through a link"},
        {"Sub/../TOP.LST", "", "no way back up"},
        {"", "", "no name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(std::string(directory.findFile(c.wanted)), c.found);
    }
}

TEST(PrivateDirectory, EmptiesAndRemovesItselfOnlyThroughItsDescriptor)
{
    TempDir dir;
    MakeVictim(dir);
    IPrivateDirectory directory(dir.dir().c_str(), "held");
    ASSERT_TRUE(directory.isOpen());
    fs::create_directories(dir / "held" / "sub" / "deeper");
    dir.write("held/A.LST", "a");
    dir.write("held/sub/deeper/B.LST", "b");
    fs::create_directory_symlink(dir / "victim", dir / "held" / "link");

    // Through the held descriptor, the directory is found under its new name
    // once someone has moved it and put a link to another directory in its place.
    fs::rename(dir / "held", dir / "moved");
    fs::create_directory_symlink(dir / "victim", dir / "held");
    // The held descriptor reaches the moved directory, so the lookup ignores the link now standing
    // at the old name.
    EXPECT_EQ(std::string(directory.findFile("SUB/DEEPER/B.LST")), "sub/deeper/B.LST");
    EXPECT_EQ(ReadFileBytes(std::string(directory.heldPath()) + "/A.LST"), "a");

    // empty() deletes everything inside the held directory, now named moved. It deletes the entry
    // "link" itself rather than what it points to, so victim keeps its files.
    EXPECT_TRUE(directory.empty());
    EXPECT_TRUE(fs::is_empty(dir / "moved"));
    ExpectVictimIntact(dir);

    // remove() checks that the name still leads to the held directory before removing it. Here the
    // name is a planted link, so nothing is removed, and the object is closed all the same.
    EXPECT_FALSE(directory.remove()) << "the name no longer leads to this directory";
    EXPECT_TRUE(fs::is_symlink(dir / "held"));
    EXPECT_TRUE(fs::exists(dir / "moved"));
    ExpectVictimIntact(dir);
    EXPECT_FALSE(directory.isOpen());

    IPrivateDirectory unmoved(dir.dir().c_str(), "plain");
    dir.write("plain/C.LST", "c");
    // remove() also takes away a directory that still has files in it.
    EXPECT_TRUE(unmoved.remove());
    EXPECT_FALSE(fs::exists(dir / "plain"));
}
