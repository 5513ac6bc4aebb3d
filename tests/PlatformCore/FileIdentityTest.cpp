#include "FileStatus.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

TEST(FileIdentity, KindOfAnEntryWithoutFollowingLinks)
{
    TempDir dir;
    dir.write("file", "x");
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_symlink(dir / "file", dir / "link");
    struct Case {
        std::string path;
        IEntryKind kind;
    } const cases[] = {
        {(dir / "file").string(), IEntryKind::regularFile},
        {(dir / "sub").string(), IEntryKind::directory},
        {(dir / "link").string(), IEntryKind::other},
        {"/dev/null", IEntryKind::other},
        {(dir / "missing").string(), IEntryKind::none},
        {"", IEntryKind::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QueryEntryKind(c.path.c_str()), c.kind) << c.path;
}

TEST(FileIdentity, PrivateDirectoryIsOnlyOneOfThisUserThatNoOneElseMayWriteInto)
{
    TempDir dir;
    namespace fs = std::filesystem;
    for (const char* name : {"own", "readable", "groupWritable", "open", "foreign"})
        fs::create_directory(dir / name);
    fs::permissions(dir / "own", fs::perms::owner_all);
    fs::permissions(dir / "readable", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                                          fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(dir / "groupWritable", fs::perms::owner_all | fs::perms::group_all);
    fs::permissions(dir / "open", fs::perms::all | fs::perms::sticky_bit);
    fs::permissions(dir / "foreign", fs::perms::owner_all);
    // Only a privileged test can give a directory away.
    const bool givenAway = chown((dir / "foreign").c_str(), geteuid() + 1, getegid()) == 0;
    fs::create_directory_symlink(dir / "own", dir / "link");
    dir.write("file", "x");
    struct Case {
        const char* name;
        bool isPrivate;
    } const cases[] = {
        {"own", true},
        {"readable", true},        // others may look, not change
        {"groupWritable", false},
        {"open", false},           // not even with the sticky bit
        {"link", false},           // a link to a private directory
        {"file", false},
        {"missing", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPrivateDirectory((dir / c.name).c_str()), c.isPrivate) << c.name;
    if (givenAway) {
        EXPECT_FALSE(IsPrivateDirectory((dir / "foreign").c_str()));
    }
}

TEST(FileIdentity, SameFileThroughAnyNameThatLeadsToIt)
{
    TempDir dir;
    dir.write("file", "x");
    dir.write("other", "x");
    std::filesystem::create_symlink(dir / "file", dir / "link");
    std::filesystem::create_hard_link(dir / "file", dir / "hard");
    const std::string file = (dir / "file").string();
    struct Case {
        std::string other;
        bool same;
    } const cases[] = {
        {file, true},
        {dir.dir() + "./file", true},
        {(dir / "link").string(), true},
        {(dir / "hard").string(), true},
        {(dir / "other").string(), false},  // equal bytes are not the same file
        {(dir / "missing").string(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameFile(file.c_str(), c.other.c_str()), c.same) << c.other;
    EXPECT_FALSE(IsSameFile((dir / "missing").c_str(), (dir / "missing").c_str()));
}
