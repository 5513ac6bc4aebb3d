// A write follows a symbolic link only where no other account could have put
// it, judged by the folder the link stands in, for every name of the path;
// and it changes no file with several names in a folder that others may
// change, where any of them can have given a file of the user's that name.

#include "AppendFile.h"
#include "FileHandle.h"
#include "FileOperations.h"
#include "ForeignLink.h"
#include "HeldDirectory.h"
#include "IAtomicFile.h"
#include "TempDir.h"
#include "TestGroup.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

IString In(const TempDir& dir, const std::string& name)
{
    return IString((dir.dir() + name).c_str());
}

// A folder that a link or a file stands in, and who may change it.
struct Folder {
    const char* what;
    mode_t mode;
    bool ofAnotherAccount;
    enum Group { unchanged, holdingAnother, usersAlone } group;
    bool needsRoot;
};

const Folder onlyUsers{"a folder only the user may change", 0755, false, Folder::unchanged, false};
const Folder everybodys{"a folder everybody may write", 0777, false, Folder::unchanged, false};
const Folder sticky{"a sticky folder everybody may write", 01777, false, Folder::unchanged, false};
const Folder groupWithAnother{"a folder a group holding another account may write", 02775, false,
                              Folder::holdingAnother, true};
const Folder privateGroup{"a folder the user's private group may write", 02775, false, Folder::usersAlone, true};
const Folder anothersSticky{"a sticky folder of another account", 01777, true, Folder::unchanged, true};
const Folder anothers{"a folder of another account", 0755, true, Folder::unchanged, true};

// Makes dir/name the folder described; the group of the user alone is made
// on the first use. False, with a test failure, when that did not work out.
bool MakeFolder(const TempDir& dir, const std::string& name, const Folder& folder,
                std::unique_ptr<TestGroup>& usersGroup)
{
    const fs::path path = dir / name;
    fs::create_directory(path);
    gid_t group = static_cast<gid_t>(-1);
    if (folder.group == Folder::holdingAnother)
        group = foreignGroup;
    if (folder.group == Folder::usersAlone) {
        if (!usersGroup)
            usersGroup = std::make_unique<TestGroup>(AccountName(geteuid()));
        if (!usersGroup->made())
            return false;
        group = usersGroup->id();
    }
    const bool made = chown(path.c_str(), folder.ofAnotherAccount ? foreignUser : static_cast<uid_t>(-1), group) == 0
                      && chmod(path.c_str(), folder.mode) == 0;
    EXPECT_TRUE(made) << folder.what;
    return made;
}

// Whether a write that creates the file at path succeeds; it fails with
// ELOOP when not.
bool Creates(const IString& path)
{
    const int fd = OpenFile(path, O_WRONLY | O_CREAT | O_EXCL);
    const int error = errno;
    if (fd >= 0)
        close(fd);
    else
        EXPECT_EQ(error, ELOOP) << path;
    return fd >= 0;
}

TEST(WritePlace, ALinkIsFollowedForWritingOnlyWhereNoOtherAccountCanChangeIt)
{
    // The user's links to a list and to a folder of the user's: in a folder
    // that others may change, any of them may have moved them to where a
    // write goes (a request file's name, a point folder's), or put links of
    // their own there. Reads follow every link.
    const struct {
        const Folder& folder;
        bool usersLinkFollowed;
        bool anothersLinkFollowed;
    } cases[] = {
        {onlyUsers, true, true},         {everybodys, false, false},      {sticky, true, false},
        {groupWithAnother, false, false}, {privateGroup, true, true},     {anothersSticky, false, false},
        {anothers, false, false},
    };
    std::unique_ptr<TestGroup> usersGroup;
    bool skipped = false;
    for (const auto& c : cases) {
        for (const bool anothersLink : {false, true}) {
            if ((c.folder.needsRoot || anothersLink) && !CanMakeForeignLinks()) {
                skipped = true;
                continue;
            }
            const bool followed = anothersLink ? c.anothersLinkFollowed : c.usersLinkFollowed;
            SCOPED_TRACE(std::string(anothersLink ? "another account's link in " : "the user's link in ")
                         + c.folder.what);
            TempDir dir;
            fs::create_directories(dir / "home" / "sub");
            dir.write("home/list", "old");
            ASSERT_TRUE(MakeFolder(dir, "shared", c.folder, usersGroup));
            for (const char* name : {"list", "sub"}) {
                const fs::path target = name == std::string("list") ? dir / "home" / "list" : dir / "home";
                const fs::path link = dir / "shared" / name;
                if (anothersLink)
                    ASSERT_TRUE(MakeForeignLink(target, link));
                else
                    fs::create_symlink(target, link);
            }

            const int read = OpenFile(In(dir, "shared/list"), O_RDONLY);
            EXPECT_GE(read, 0) << "a read";
            if (read >= 0)
                close(read);
            // The link at the file's name.
            FileHandle list;
            EXPECT_EQ(list.open(In(dir, "shared/list"), FileHandle::Access::write, FileHandle::Action::openExisting,
                                FileHandle::Share::denyNone),
                      followed);
            if (list.isOpen())
                list.writeAt(0, "new", 3);
            list.close();
            EXPECT_EQ(dir.read("home/list"), followed ? "new" : "old");
            // At the last folder, and above it, where the folder below is
            // there or to be made.
            EXPECT_EQ(Creates(In(dir, "shared/sub/0001.req")), followed);
            EXPECT_EQ(Creates(In(dir, "shared/sub/sub/0001.req")), followed);
            HeldDirectory made;
            EXPECT_EQ(made.open(In(dir, "shared/sub/new.pnt/inner"), true), followed);
            EXPECT_EQ(fs::exists(dir / "home" / "new.pnt" / "inner"), followed);
            EXPECT_EQ(fs::exists(dir / "home" / "0001.req"), followed);
            EXPECT_EQ(fs::exists(dir / "home" / "sub" / "0001.req"), followed);
        }
    }
    if (skipped)
        GTEST_SKIP() << "the folders of other accounts and groups and their links were not tested: only root can "
                        "give them away; this test runs as uid "
                     << geteuid();
}

TEST(WritePlace, MissingFoldersAreMadeOneAtATimeUnderTheRule)
{
    // Each folder of the path is made in the folder just reached, and a link
    // at a name still to be made is judged like any other: one that another
    // account put there, in a folder it may write, before the user's request
    // made the folder, takes nothing.
    TempDir dir;
    fs::create_directory(dir / "home");
    std::unique_ptr<TestGroup> none;
    ASSERT_TRUE(MakeFolder(dir, "shared", everybodys, none));
    fs::create_symlink(dir / "home", dir / "shared" / "new");

    EXPECT_FALSE(CreateDirectories(In(dir, "shared/new/out")));
    EXPECT_EQ(errno, ELOOP);
    HeldDirectory outbound;
    EXPECT_FALSE(outbound.open(In(dir, "shared/new/out/"), true));
    EXPECT_TRUE(fs::is_empty(dir / "home"));

    EXPECT_TRUE(CreateDirectories(In(dir, "shared/made/out.002/00f00064.pnt/")));
    ASSERT_TRUE(fs::is_directory(dir / "shared" / "made" / "out.002" / "00f00064.pnt"));
    struct stat info {};
    ASSERT_EQ(stat((dir / "shared" / "made").c_str(), &info), 0);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 07777, 0777u & ~mask);
    EXPECT_TRUE(outbound.open(In(dir, "shared/made/out.002"), true)) << "taken as it is";
}

TEST(WritePlace, AFileWithSeveralNamesIsNotChangedInAFolderThatOthersMayChange)
{
    // With fs.protected_hardlinks off, another account that may write the
    // outbound can give a file of the user's a second name there: the name of
    // a request file, the flag file, a flow file or the request list.
    const Folder folders[] = {onlyUsers, everybodys, sticky, groupWithAnother};
    const struct {
        const char* what;
        const char* name;
        bool (*write)(const IString& path);
    } writes[] = {
        {"append", "0001.req",
         [](const IString& path) {
             AppendFile file;
             return file.open(path, IFilePermissions::noOthers) && file.append("NEW\r\n");
         }},
        {"empty", "vesk.now", [](const IString& path) { return CreateEmptyFile(path); }},
        {"create or empty", "0001.flo",
         [](const IString& path) {
             FileHandle file;
             return file.open(path, FileHandle::Access::readWrite, FileHandle::Action::createOrTruncate,
                              FileHandle::Share::denyWrite);
         }},
        {"rewrite with a backup", "REQUEST.DAT",
         [](const IString& path) {
             IAtomicFile file(path, DirectoryOf(path) + "/REQUEST.BAK", IFilePermissions::noOthers);
             return file.write("NEW\r\n") && file.commit();
         }},
    };
    std::unique_ptr<TestGroup> none;
    bool skipped = false;
    for (const Folder& folder : folders) {
        if (folder.needsRoot && !CanMakeForeignLinks()) {
            skipped = true;
            continue;
        }
        const bool changed = &folder == &folders[0];
        for (const auto& write : writes) {
            SCOPED_TRACE(std::string(write.what) + " in " + folder.what);
            TempDir dir;
            fs::create_directory(dir / "home");
            dir.write("home/secret", "SECRET\n");
            ASSERT_EQ(chmod((dir / "home" / "secret").c_str(), 0600), 0);
            ASSERT_TRUE(MakeFolder(dir, "shared", folder, none));
            fs::create_hard_link(dir / "home" / "secret", dir / "shared" / write.name);

            EXPECT_EQ(write.write(In(dir, std::string("shared/") + write.name)), changed);
            if (changed)
                continue;
            EXPECT_EQ(errno, EMLINK);
            EXPECT_EQ(dir.read("home/secret"), "SECRET\n");
            struct stat info {};
            ASSERT_EQ(stat((dir / "home" / "secret").c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0600u);
            EXPECT_EQ(info.st_nlink, 2u);
            EXPECT_FALSE(fs::exists(dir / "shared" / "REQUEST.BAK"));
        }
    }
    if (skipped)
        GTEST_SKIP() << "a folder shared with another account's group was not tested: only root can give it away; "
                        "this test runs as uid "
                     << geteuid();
}

}  // namespace
