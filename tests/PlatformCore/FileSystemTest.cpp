/*
 * Tests the file-system helpers: DOS-style wildcard matching, directory searches filtered by
 * attribute bits, status queries, case-insensitive name lookup, rename, delete, directory creation
 * and opening with a permission set. Each test builds its entries in a TempDir and hands the
 * helpers IString paths made by In. Most tests are tables of cases, and a failing row streams its
 * own input or reason into the message. FindFilesTest lays out one fixed mix of entries in SetUp,
 * and its FindFiles cases differ only in pattern and attribute bits.
 */
#include "DirectorySearch.h"
#include "FileOperations.h"
#include "FileStatus.h"
#include "ForeignLink.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

IString In(const TempDir& dir, const char* name)
{
    return IString(dir.dir().c_str()) + name;
}

// Masking with 07777 keeps the permission and special bits and drops the file-type bits, so a
// regular file made 0600 compares equal to 0600u.
mode_t ModeOf(const fs::path& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// The umask can only be read by setting it, so this sets 0, restores the old mask at once and
// returns it.
mode_t CurrentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

TEST(Wildcard, MatchesLikeDos)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // Letters compare without case, but bytes above ASCII match only themselves. "*" may cover
    // dots or nothing, while "?" must cover exactly one byte. An empty pattern matches nothing,
    // yet "*" matches even the empty name.
    const Case cases[] = {
        {"1234.MSG", "*.MSG", true},
        {"1234.msg", "*.MSG", true},          // letters ignore case
        {"1234.MSGX", "*.MSG", false},
        {"MSG", "*.MSG", false},
        {"a.b.MSG", "*.MSG", true},            // "*" runs over dots
        {"FILES.BBS", "FILES.???", true},
        {"FILES.BB", "FILES.???", false},      // "?" is exactly one byte
        {"README", "*.*", true},               // a trailing ".*" may match nothing
        {"README", "README.*", true},
        {"README.TXT", "README.*", true},
        {"READMEX", "README.*", false},
        {"", "*", true},
        {"abc", "", false},
        {"\x84rger", "\x8Erger", false},       // code-page umlauts do not fold
        {"\x84rger", "?rger", true},
        {"aXbXc", "a*b*c", true},
        {"aXbXd", "a*b*c", false},
        {"mississippi", "*sip*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

class FindFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every entry but notes.txt fits "*.MSG", so the attribute bits alone decide what appears.
        // The contents give 1.MSG and 22.msg sizes of 1 and 2.
        m_dir.write("1.MSG", "1");
        m_dir.write("22.msg", "22");
        m_dir.write("notes.txt", "x");
        // A leading dot makes an entry hidden: .hidden.MSG and .cache.MSG appear only with
        // findHidden.
        m_dir.write(".hidden.MSG", "");
        fs::create_directory(m_dir / "SUB.MSG");
        fs::create_directory(m_dir / ".cache.MSG");
        fs::create_symlink(m_dir / "notes.txt", m_dir / "link.MSG");
        // Neither this dangling link nor the FIFO below is in any expected list, so both are left
        // out whatever the bits.
        fs::create_symlink(m_dir / "missing", m_dir / "dead.MSG");
        mkfifo((m_dir / "pipe.MSG").c_str(), 0600);
    }

    // Keeps the order FindFiles gives. The expected lists run in byte order ('.' 0x2E, then
    // digits, 'S' 0x53, 'l' 0x6C), so each comparison also checks that results come sorted by
    // bytes.
    std::vector<std::string> Names(const char* pattern, unsigned attributes) const
    {
        std::vector<std::string> names;
        for (const IFileStatus& entry : FindFiles(In(m_dir, pattern), attributes))
            names.emplace_back(entry.name);
        return names;
    }

    TempDir m_dir;
};

TEST_F(FindFilesTest, FiltersByPatternAndAttributes)
{
    using Names_ = std::vector<std::string>;
    struct Case {
        const char* why;
        unsigned attributes;
        Names_ expected;
    };
    // link.MSG counts as a normal file because it resolves to notes.txt. The hidden directory
    // .cache.MSG needs both findHidden and findDirectories.
    const Case cases[] = {
        {"regular files and links to them", findNormal, {"1.MSG", "22.msg", "link.MSG"}},
        {"with hidden files", findHidden, {".hidden.MSG", "1.MSG", "22.msg", "link.MSG"}},
        {"with directories", findDirectories, {"1.MSG", "22.msg", "SUB.MSG", "link.MSG"}},
        {"everything but special files", findHidden | findDirectories,
         {".cache.MSG", ".hidden.MSG", "1.MSG", "22.msg", "SUB.MSG", "link.MSG"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names("*.MSG", c.attributes), c.expected) << c.why;
}

TEST_F(FindFilesTest, GivesSizeAndLastWriteTime)
{
    // The first entry leaves the access time alone (UTIME_OMIT); the second sets the modification
    // time to whole seconds.
    const timespec times[2] = {{0, UTIME_OMIT}, {946684800, 0}};  // 2000-01-01 00:00:00 UTC
    ASSERT_EQ(utimensat(AT_FDCWD, (m_dir / "22.msg").c_str(), times, 0), 0);
    // Called without attributes; "22.*" fits only 22.msg, whose 2 bytes were written in SetUp.
    const std::vector<IFileStatus> found = FindFiles(In(m_dir, "22.*"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(std::string(found[0].name), "22.msg");
    EXPECT_EQ(found[0].size, 2u);
    // lastWrite is the very count of seconds set above.
    EXPECT_EQ(found[0].lastWrite, 946684800);
    EXPECT_FALSE(found[0].isDirectory);
}

TEST_F(FindFilesTest, AMissingDirectoryFindsNothing)
{
    // A directory part that does not exist gives an empty result, not an error, even with
    // findHidden and findDirectories.
    EXPECT_TRUE(FindFiles(In(m_dir, "nowhere/*.*"), findHidden | findDirectories).empty());
}

TEST(FileStatus, TellsFilesFromDirectoriesAndMissingEntries)
{
    TempDir dir;
    dir.write("file", "12345");
    fs::create_directory(dir / "dir");
    fs::create_symlink(dir / "file", dir / "link");
    mkfifo((dir / "fifo").c_str(), 0600);
    struct Case {
        const char* name;
        bool file;
        bool directory;
    };
    // FileExists is true for regular files and links that resolve to them. It is false for
    // directories, FIFOs and missing entries. DirectoryExists accepts a trailing slash.
    const Case cases[] = {
        {"file", true, false}, {"dir", false, true},     {"dir/", false, true},
        {"link", true, false}, {"fifo", false, false},   {"missing", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileExists(In(dir, c.name)), c.file) << c.name;
        EXPECT_EQ(DirectoryExists(In(dir, c.name)), c.directory) << c.name;
    }
    EXPECT_FALSE(FileExists("")) << "the empty path is no file";

    // name receives the last path component without a trailing slash, so "dir/" gives "dir".
    IFileStatus status;
    ASSERT_TRUE(QueryFileStatus(In(dir, "file"), status));
    EXPECT_EQ(std::string(status.name), "file");
    EXPECT_EQ(status.size, 5u);
    ASSERT_TRUE(QueryFileStatus(In(dir, "dir/"), status));
    EXPECT_EQ(std::string(status.name), "dir");
    EXPECT_TRUE(status.isDirectory);
    EXPECT_FALSE(QueryFileStatus(In(dir, "missing"), status));
    EXPECT_EQ(std::string(status.name), "dir") << "a failed query leaves the status alone";
}

TEST(FindFileIgnoringCase, FindsNamesThatOtherProgramsSpelt)
{
    TempDir dir;
    dir.write("NODELIST.FDX", "");
    dir.write("Alias.Dat", "");
    // These two differ only in case. 'L' (0x4C) sorts before 'l' (0x6C), so a question matching
    // neither exactly gets ALIAS.DAT.
    dir.write("ALIAS.DAT", "");
    dir.write("\x8E" "RGER.TXT", "");
    struct Case {
        const char* why;
        const char* asked;
        const char* found;  // empty: none
    };
    // Results are the directory joined with the name as spelt on disk. Bytes above ASCII do not
    // fold, and a name that climbs out with "../" is not resolved.
    const Case cases[] = {
        {"another case", "nodelist.fdx", "NODELIST.FDX"},
        {"the exact spelling wins", "Alias.Dat", "Alias.Dat"},
        {"else the first in byte order", "alias.dat", "ALIAS.DAT"},
        {"umlauts do not fold", "\x84rger.txt", ""},
        {"missing", "files.bbs", ""},
        {"no way out of the directory", "../x", ""},
    };
    for (const Case& c : cases) {
        // An empty found field means the empty IString the lookup returns when nothing fits.
        const IString expected = *c.found ? In(dir, c.found) : IString();
        EXPECT_EQ(FindFileIgnoringCase(dir.dir().c_str(), c.asked), expected) << c.why;
    }
    // path() lacks the trailing separator of dir(), yet the result still has one, so the lookup
    // adds it when missing.
    const std::string withoutSlash = dir.path().string();
    EXPECT_EQ(FindFileIgnoringCase(withoutSlash.c_str(), "nodelist.FDX"), In(dir, "NODELIST.FDX"));
}

TEST(FileOperations, RenameNeverReplacesAnExistingEntry)
{
    TempDir dir;
    dir.write("a", "A");
    dir.write("b", "B");
    // Unlike POSIX rename, an existing target is refused rather than replaced, and both files keep
    // their bytes.
    EXPECT_FALSE(RenameFile(In(dir, "a"), In(dir, "b")));
    EXPECT_EQ(dir.read("a"), "A");
    EXPECT_EQ(dir.read("b"), "B");
    EXPECT_TRUE(RenameFile(In(dir, "a"), In(dir, "c")));
    EXPECT_FALSE(fs::exists(dir / "a"));
    EXPECT_EQ(dir.read("c"), "A");
    EXPECT_FALSE(RenameFile(In(dir, "missing"), In(dir, "d")));
}

TEST(FileOperations, DeletesFilesAndEmptyDirectoriesOnly)
{
    TempDir dir;
    dir.write("file", "");
    fs::create_directories(dir / "full" / "inner");
    // DeleteFile refuses a directory and DeleteDirectory a non-empty one; the second DeleteFile
    // below fails because the file is gone.
    EXPECT_FALSE(DeleteFile(In(dir, "full")));
    EXPECT_FALSE(DeleteDirectory(In(dir, "full")));
    EXPECT_TRUE(DeleteDirectory(In(dir, "full/inner")));
    EXPECT_TRUE(DeleteFile(In(dir, "file")));
    EXPECT_FALSE(DeleteFile(In(dir, "file")));
    EXPECT_TRUE(fs::exists(dir / "full"));
}

TEST(FileOperations, RemovesAndRenamesNothingThroughAnotherAccountsFolderLink)
{
    // Another account that may write a shared folder puts its link where a
    // folder of it was, leading to a folder of the user's.
    SKIP_WITHOUT_FOREIGN_LINKS();
    TempDir dir;
    fs::create_directories(dir / "home" / "empty");
    fs::create_directory(dir / "shared");
    ASSERT_TRUE(ShareWithForeignGroup(dir / "shared"));
    dir.write("home/file", "PRIVATE");
    dir.write("mine", "mine");
    // shared/area now leads into home, as if placed there by the other account, so every path
    // below passes through it.
    ASSERT_TRUE(MakeForeignLink(dir / "home", dir / "shared" / "area"));

    EXPECT_FALSE(DeleteFile(In(dir, "shared/area/file")));
    // The refusal leaves errno at ELOOP, not ENOENT or EACCES.
    EXPECT_EQ(errno, ELOOP);
    EXPECT_FALSE(DeleteDirectory(In(dir, "shared/area/empty")));
    EXPECT_FALSE(RenameFile(In(dir, "shared/area/file"), In(dir, "taken")));
    // The link is refused in the target's directory as well as the source's.
    EXPECT_FALSE(RenameFile(In(dir, "mine"), In(dir, "shared/area/mine")));
    EXPECT_EQ(dir.read("home/file"), "PRIVATE");
    EXPECT_TRUE(fs::is_directory(dir / "home" / "empty"));
    EXPECT_EQ(dir.read("mine"), "mine");
    EXPECT_FALSE(fs::exists(dir / "home" / "mine"));

    // The user's own link in a folder of the user's is followed.
    fs::create_directory_symlink(dir / "home", dir / "own");
    // The refusals above therefore depend on whose link and folder it is, not on the path holding
    // a link.
    EXPECT_TRUE(DeleteFile(In(dir, "own/file")));
}

TEST(FileOperations, CreatesMissingDirectoriesAlongThePath)
{
    TempDir dir;
    dir.write("file", "");
    struct Case {
        const char* why;
        const char* path;
        bool result;
    };
    // An existing path counts as success, a trailing slash is accepted, and a regular file in the
    // way fails.
    const Case cases[] = {
        {"several levels", "in/new/deeper", true},
        {"with a trailing slash", "other/level/", true},
        {"existing already", "in/new", true},
        {"through a file", "file/sub", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreateDirectories(In(dir, c.path)), c.result) << c.why;
    // The intermediate in and in/new were made on the way to deeper.
    EXPECT_TRUE(fs::is_directory(dir / "in" / "new" / "deeper"));
    EXPECT_FALSE(CreateDirectories(""));
}

TEST(FileOperations, OwnerOnlyFilesAreReadableByTheirOwnerAlone)
{
    TempDir dir;
    dir.write("existing", "secret");
    // Setting 0644 explicitly makes the starting modes independent of the umask.
    fs::permissions(dir / "existing", fs::perms(0644));
    dir.write("readonly", "");
    fs::permissions(dir / "readonly", fs::perms(0644));

    // ownerOnly makes new files 0600 and narrows an existing file opened for writing to 0600
    // without losing its bytes. A read-only open leaves the mode alone, and standard creation
    // follows the umask.
    const struct {
        const char* name;
        int flags;
        IFilePermissions permissions;
    } opens[] = {
        {"created", O_WRONLY | O_CREAT, IFilePermissions::ownerOnly},
        {"existing", O_RDWR | O_APPEND | O_CREAT, IFilePermissions::ownerOnly},
        {"readonly", O_RDONLY, IFilePermissions::ownerOnly},
        {"standard", O_WRONLY | O_CREAT, IFilePermissions::standard},
    };
    for (const auto& open : opens) {
        // A negative descriptor means failure; each one is closed at once, so only the modes
        // remain to check.
        const int fd = OpenFile(In(dir, open.name), open.flags, open.permissions);
        ASSERT_GE(fd, 0) << open.name;
        close(fd);
    }

    EXPECT_EQ(ModeOf(dir / "created"), 0600u);
    EXPECT_EQ(ModeOf(dir / "existing"), 0600u) << "a password file made readable earlier is closed";
    EXPECT_EQ(dir.read("existing"), "secret");
    EXPECT_EQ(ModeOf(dir / "readonly"), 0644u) << "reading changes nothing";
    // Computed from the mask in force, so with umask 022 this expects 0644.
    EXPECT_EQ(ModeOf(dir / "standard"), 0666u & ~CurrentUmask());
}
