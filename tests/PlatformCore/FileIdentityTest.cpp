/*
 * Tests three file-identity queries on real entries in a temporary directory. QueryEntryKind
 * classifies a path without following symbolic links. IsSameFile decides whether two paths lead to
 * one file. NamesOpenFile checks whether a path still names the file behind an open descriptor.
 * TempDir supplies the directory, and its / operator builds paths inside it.
 */
#include "FileStatus.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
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
    // The symbolic link reports other even though its target is a regular file, and a missing or
    // empty path reports none.
    for (const Case& c : cases)
        EXPECT_EQ(QueryEntryKind(c.path.c_str()), c.kind) << c.path;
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
    // Identity goes by the file itself, so a ./ component, a symbolic link and a hard link all
    // match, while a separate file with equal content does not.
    for (const Case& c : cases)
        EXPECT_EQ(IsSameFile(file.c_str(), c.other.c_str()), c.same) << c.other;
    // A path that does not exist is not the same file even as itself.
    EXPECT_FALSE(IsSameFile((dir / "missing").c_str(), (dir / "missing").c_str()));
}

// A mailer deletes a file it has sent and a writer may rename a new one into
// its place: a descriptor held open must then no longer count as the file its
// path names.
TEST(FileIdentity, APathNamesAnOpenFileOnlyUntilItIsDeletedOrReplaced)
{
    TempDir dir;
    dir.write("file", "x");
    dir.write("new", "y");
    const std::string file = (dir / "file").string();
    const int fd = open(file.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(NamesOpenFile(file.c_str(), fd));
    // A descriptor of -1 does not match any path.
    EXPECT_FALSE(NamesOpenFile(file.c_str(), -1));
    // Renaming over the path gives it a different file while fd still refers to the old one.
    std::filesystem::rename(dir / "new", dir / "file");
    EXPECT_FALSE(NamesOpenFile(file.c_str(), fd));
    // After removal the path names nothing, so the check fails as well.
    std::filesystem::remove(dir / "file");
    EXPECT_FALSE(NamesOpenFile(file.c_str(), fd));
    close(fd);
}
