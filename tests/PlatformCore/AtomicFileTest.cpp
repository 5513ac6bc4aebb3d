/*
 * Tests IAtomicFile: an object built from a target path, an optional backup path and a permission
 * choice takes content through write(), and only commit() or commitAsNew() makes it visible.
 * Nothing reaches the directory until then, and destroying the object uncommitted leaves every
 * file as it was. commit() rotates the present file into the backup and puts the new content in
 * its place. The helpers build paths, list the folder and read modes, so each case can check both
 * the content and that no stray entry is left behind.
 */
#include "ForeignLink.h"
#include "ForkedChild.h"
#include "IAtomicFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Joins by plain concatenation with no separator added, so the name lands directly after whatever
// dir() returns.
IString In(const TempDir& dir, const char* name)
{
    return IString(dir.dir().c_str()) + name;
}

// Lists only the top level of the folder, so a file inside a subdirectory such as Vesk2.Bak/inside
// never shows up. Comparing this set before and after a commit is how the tests see a leftover
// temporary file.
std::set<std::string> Entries(const TempDir& dir)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    return names;
}

// stat follows links, so a link reports its target's mode; if stat fails the zeroed struct yields
// 0. The mask keeps the permission bits plus setuid, setgid and sticky, and drops the file type.
mode_t ModeOf(const fs::path& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// One full write-and-commit cycle. A null backup becomes an empty IString, which makes the commit
// leave any existing backup alone. Only commit's result is returned, so a failed write must
// surface through commit.
bool Replace(const TempDir& dir, const std::string& content, const char* backup = "Vesk2.Bak",
             IFilePermissions permissions = IFilePermissions::standard)
{
    IAtomicFile file(In(dir, "Vesk2.Cfg"), backup ? In(dir, backup) : IString(), permissions);
    file.write(IString(content.data(), content.size()));
    return file.commit();
}

}  // namespace

TEST(AtomicFile, RotatesThePresentFileIntoTheBackup)
{
    struct Case {
        const char* why;
        const char* present;  // null: none
        const char* backup;   // null: none
        const char* backupAfter;
    };
    const Case cases[] = {
        {"both exist", "old", "older", "old"},
        {"no backup yet", "old", nullptr, "old"},
        {"no present file: the old backup goes", nullptr, "older", nullptr},
        {"a first write", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.present)
            dir.write("Vesk2.Cfg", c.present);
        if (c.backup)
            dir.write("Vesk2.Bak", c.backup);
        // The explicit length of 13 keeps the bytes after the embedded NUL, which a plain C-string
        // constructor would stop at. Replace passes data and size on, so the whole run reaches the
        // file.
        EXPECT_TRUE(Replace(dir, std::string("new\r\n\0binary", 13))) << c.why;
        EXPECT_EQ(dir.read("Vesk2.Cfg"), std::string("new\r\n\0binary", 13)) << c.why;
        if (c.backupAfter) {
            EXPECT_EQ(dir.read("Vesk2.Bak"), c.backupAfter) << c.why;
            // Exactly these two names prove that the old backup was overwritten, not kept beside
            // the new one, and that no temporary file remains.
            EXPECT_EQ(Entries(dir), (std::set<std::string>{"Vesk2.Bak", "Vesk2.Cfg"})) << c.why;
        } else {
            EXPECT_EQ(Entries(dir), std::set<std::string>{"Vesk2.Cfg"}) << c.why;
        }
    }
}

TEST(AtomicFile, WithoutABackupOnlyThePresentFileIsReplaced)
{
    TempDir dir;
    dir.write("Vesk2.Cfg", "old");
    dir.write("Vesk2.Bak", "unrelated");
    EXPECT_TRUE(Replace(dir, "new", nullptr));
    EXPECT_EQ(dir.read("Vesk2.Cfg"), "new");
    EXPECT_EQ(dir.read("Vesk2.Bak"), "unrelated");
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"Vesk2.Bak", "Vesk2.Cfg"}));
}

TEST(AtomicFile, WithoutACommitNothingChanges)
{
    TempDir dir;
    dir.write("Vesk2.Cfg", "old");
    dir.write("Vesk2.Bak", "older");
    {
        // The object dies at the closing brace with its content written but never committed.
        IAtomicFile file(In(dir, "Vesk2.Cfg"), In(dir, "Vesk2.Bak"));
        EXPECT_TRUE(file.write("new content"));
    }
    EXPECT_EQ(dir.read("Vesk2.Cfg"), "old");
    EXPECT_EQ(dir.read("Vesk2.Bak"), "older");
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"Vesk2.Bak", "Vesk2.Cfg"}));
}

TEST(AtomicFile, AFailedWriteLeavesTheFilesAsTheyWere)
{
    TempDir dir;
    dir.write("Vesk2.Cfg", "old");
    dir.write("Vesk2.Bak", "older");
    // The disk runs full: a file-size limit makes the write fail half-way.
    ForkedChild child([&dir](ForkedChild::Line&) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        IAtomicFile file(In(dir, "Vesk2.Cfg"), In(dir, "Vesk2.Bak"));
        const bool written = file.write(IString(std::string(10000, 'x').c_str()));
        const bool committed = file.commit();
        // Bit 1 means the write claimed success and bit 2 means the commit did. If the write fails
        // but the commit still succeeds, the exit code is 2, so only 0 passes.
        return (written ? 1 : 0) + (committed ? 2 : 0);
    });
    EXPECT_EQ(child.exitCode(), 0) << "both the write and the commit must report the failure";
    EXPECT_EQ(dir.read("Vesk2.Cfg"), "old");
    EXPECT_EQ(dir.read("Vesk2.Bak"), "older");
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"Vesk2.Bak", "Vesk2.Cfg"})) << "no temporary file left";
}

TEST(AtomicFile, ReplacesOnlyRegularFiles)
{
    SKIP_WITHOUT_FOREIGN_LINKS();
    struct Case {
        const char* why;
        void (*plant)(const TempDir& dir);
    };
    // Each plant puts something other than a regular file at the target's name. The save must
    // refuse and leave the whole folder, backup included, untouched.
    const Case cases[] = {
        {"a directory", [](const TempDir& dir) { fs::create_directory(dir / "Vesk2.Cfg"); }},
        {"another account's link", [](const TempDir& dir) {
             dir.write("target", "kept");
             ShareWithForeignGroup(dir.path());
             MakeForeignLink(dir / "target", dir / "Vesk2.Cfg");
         }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        c.plant(dir);
        dir.write("Vesk2.Bak", "older");
        const std::set<std::string> before = Entries(dir);
        EXPECT_FALSE(Replace(dir, "new")) << c.why;
        EXPECT_EQ(Entries(dir), before) << c.why;
        EXPECT_EQ(dir.read("Vesk2.Bak"), "older") << c.why;
    }
}

TEST(AtomicFile, ARewriteThroughTheUsersLinkReplacesItsTargetAndKeepsTheLink)
{
    // A settings file that a dotfile manager links into the program folder:
    // the new file and the backup are made beside the target, so the link
    // goes on leading to the settings.
    struct Case {
        const char* why;
        const char* linkText;
        bool present;
    };
    const Case cases[] = {
        {"a relative link", "../dotfiles/vesk/settings", true},
        {"an absolute link", nullptr, true},
        {"a link to a file not made yet", "../dotfiles/vesk/settings", false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::create_directories(dir / "program");
        fs::create_directories(dir / "dotfiles" / "vesk");
        if (c.present)
            dir.write("dotfiles/vesk/settings", "old");
        // A null link text stands for the absolute case: the full path of the target inside this
        // TempDir.
        const fs::path text = c.linkText ? fs::path(c.linkText) : dir / "dotfiles" / "vesk" / "settings";
        fs::create_symlink(text, dir / "program" / "Vesk2.Cfg");
        {
            IAtomicFile file(IString((dir.dir() + "program/Vesk2.Cfg").c_str()),
                             IString((dir.dir() + "program/Vesk2.Bak").c_str()), IFilePermissions::ownerOnly);
            ASSERT_TRUE(file.write("new")) << c.why;
            ASSERT_TRUE(file.commit()) << c.why;
        }
        ASSERT_TRUE(fs::is_symlink(dir / "program" / "Vesk2.Cfg")) << c.why;
        EXPECT_EQ(fs::read_symlink(dir / "program" / "Vesk2.Cfg"), text) << c.why;
        EXPECT_EQ(dir.read("dotfiles/vesk/settings"), "new") << c.why;
        EXPECT_EQ(ModeOf(dir / "dotfiles" / "vesk" / "settings"), 0600u) << c.why;
        std::set<std::string> beside;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir / "dotfiles" / "vesk"))
            beside.insert(entry.path().filename().string());
        const std::set<std::string> expected =
            c.present ? std::set<std::string>{"Vesk2.Bak", "settings"} : std::set<std::string>{"settings"};
        EXPECT_EQ(beside, expected) << c.why;
        if (c.present) {
            EXPECT_EQ(dir.read("dotfiles/vesk/Vesk2.Bak"), "old") << c.why;
        }
        // The program folder still holds only the link, so neither the backup nor a temporary file
        // was made there.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "program"), fs::directory_iterator()), 1) << c.why;
    }
}

TEST(AtomicFile, WhenTheBackupCannotBeMadeThePresentFileStays)
{
    struct Case {
        const char* why;
        const char* present;  // null: none
    };
    const Case cases[] = {
        {"the present file would lose its only copy", "old"},
        {"the old backup cannot go", nullptr},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.present)
            dir.write("Vesk2.Cfg", c.present);
        // A non-empty directory at the backup name blocks the rotation. Failing there must happen
        // before the present file is moved away, or it would be left with no copy under either
        // name.
        fs::create_directory(dir / "Vesk2.Bak");
        dir.write("Vesk2.Bak/inside", "kept");
        const std::set<std::string> before = Entries(dir);
        EXPECT_FALSE(Replace(dir, "new")) << c.why;
        EXPECT_EQ(Entries(dir), before) << c.why;
        if (c.present) {
            EXPECT_EQ(dir.read("Vesk2.Cfg"), c.present) << c.why;
        }
        EXPECT_EQ(dir.read("Vesk2.Bak/inside"), "kept") << c.why;
    }
}

TEST(AtomicFile, ABackupThatIsTheFileItselfIsRotatedToo)
{
    TempDir dir;
    dir.write("Vesk2.Cfg", "old");
    // Both names share one inode. Rotating must still leave the old bytes under Vesk2.Bak while
    // Vesk2.Cfg gets the new ones.
    fs::create_hard_link(dir / "Vesk2.Cfg", dir / "Vesk2.Bak");
    EXPECT_TRUE(Replace(dir, "new"));
    EXPECT_EQ(dir.read("Vesk2.Cfg"), "new");
    EXPECT_EQ(dir.read("Vesk2.Bak"), "old");
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"Vesk2.Bak", "Vesk2.Cfg"}));
}

TEST(AtomicFile, AMissingDirectoryFailsAtOnce)
{
    TempDir dir;
    // The missing folder is seen at construction: isGood() is already false, and every later call
    // fails without creating anything.
    IAtomicFile file(In(dir, "missing/Vesk2.Cfg"), In(dir, "missing/Vesk2.Bak"));
    EXPECT_FALSE(file.isGood());
    EXPECT_FALSE(file.write("x"));
    EXPECT_FALSE(file.commit());
    EXPECT_TRUE(Entries(dir).empty());
}

TEST(AtomicFile, KeepsOrTightensThePermissionsOfTheFileAndItsBackup)
{
    // The backup is the old file under another name: left as it was, the
    // passwords the new permissions keep from others would stay open there.
    struct Case {
        const char* why;
        mode_t presentMode;
        IFilePermissions permissions;
        mode_t expected;
    };
    const Case cases[] = {
        {"owner-only over a readable file", 0644, IFilePermissions::ownerOnly, 0600},
        {"owner-only over an owner-only file", 0600, IFilePermissions::ownerOnly, 0600},
        {"standard takes over the present mode", 0640, IFilePermissions::standard, 0640},
        {"nothing for others over a readable file", 0644, IFilePermissions::noOthers, 0640},
    };
    // A fixed umask makes the mode of a freshly made file predictable, for example 0644 for a
    // plain create; it is restored at the end.
    const mode_t savedUmask = umask(022);
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("Vesk2.Cfg", "old");
        fs::permissions(dir / "Vesk2.Cfg", fs::perms(c.presentMode));
        ASSERT_TRUE(Replace(dir, "new", "Vesk2.Bak", c.permissions)) << c.why;
        EXPECT_EQ(ModeOf(dir / "Vesk2.Cfg"), c.expected) << c.why;
        EXPECT_EQ(ModeOf(dir / "Vesk2.Bak"), c.expected) << c.why << ": the backup";
        EXPECT_EQ(dir.read("Vesk2.Bak"), "old") << c.why;
    }
    // With no present file there is no mode to take over, so ownerOnly must give 0600 even though
    // the umask would allow 0644.
    TempDir dir;
    ASSERT_TRUE(Replace(dir, "new", "Vesk2.Bak", IFilePermissions::ownerOnly));
    EXPECT_EQ(ModeOf(dir / "Vesk2.Cfg"), 0600u) << "a new password file";
    umask(savedUmask);
}

TEST(AtomicFile, ALinkSwappedInDuringASaveKeepsItsTargetAsItWas)
{
    SKIP_WITHOUT_FOREIGN_LINKS();
    // Whoever may write into the outbound can put a link to a file of the
    // user's in the list's place at any moment of a save, and the list back
    // again: the mode the backup gets must never reach the link's target.
    TempDir dir;
    ASSERT_TRUE(ShareWithForeignGroup(dir.path()));
    dir.write("victim", "private");
    fs::permissions(dir / "victim", fs::perms(0600));
    const mode_t savedUmask = umask(022);
    std::atomic<bool> saving{true};
    // The swapper keeps alternating REQUEST.DAT between a plain list and another account's link to
    // victim. Rename errors are ignored because a save may have moved the name away in the
    // meantime.
    std::thread swapper([&dir, &saving] {
        std::error_code ignored;
        while (saving) {
            WriteFileBytes(dir / "plain", "2:240/100\r\nOLD.ZIP\r\n\r\n");
            fs::rename(dir / "plain", dir / "REQUEST.DAT", ignored);
            MakeForeignLink(dir / "victim", dir / "link");
            fs::rename(dir / "link", dir / "REQUEST.DAT", ignored);
        }
    });
    constexpr int saves = 400;
    // The loop stops early once victim's mode changes. Results of write and commit are ignored,
    // since either may fail whenever the link happens to be in place.
    for (int save = 0; save < saves && ModeOf(dir / "victim") == 0600; ++save) {
        IAtomicFile file(In(dir, "REQUEST.DAT"), In(dir, "REQUEST.BAK"), IFilePermissions::noOthers);
        file.write("2:240/100\r\nNEW.ZIP\r\n\r\n");
        file.commit();
    }
    saving = false;
    swapper.join();
    umask(savedUmask);
    EXPECT_EQ(ModeOf(dir / "victim"), 0600u);
    EXPECT_EQ(dir.read("victim"), "private");
}

TEST(AtomicFile, ANewFileTakesOnlyAFreeName)
{
    TempDir dir;
    dir.write("1.msg", "present");
    {
        IAtomicFile file(In(dir, "1.msg"));
        ASSERT_TRUE(file.write("new"));
        // errno is read right after the refusal, before any other call can overwrite it.
        EXPECT_FALSE(file.commitAsNew());
        EXPECT_EQ(errno, EEXIST);
    }
    IAtomicFile file(In(dir, "2.msg"));
    ASSERT_TRUE(file.write("new"));
    EXPECT_TRUE(file.commitAsNew());
    EXPECT_EQ(dir.read("1.msg"), "present");
    EXPECT_EQ(dir.read("2.msg"), "new");
    // The refused attempt on 1.msg left no temporary file behind either.
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"1.msg", "2.msg"})) << "no temporary file left";
}
