/*
 * Tests the current-directory helpers and CreatePath inside a temporary directory.
 * ChangeCurrentDirectory returns 0 or an errno value. QueryCurrentDirectory fills a caller buffer
 * of CurrentDirectoryBufferSize characters and returns it. CreatePath returns 1 when the directory
 * exists afterwards and 0 otherwise. Tests that change directory use a fixture that restores the
 * starting one.
 */
#include "DirectoryFunctions.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace {

// Tests that move the process into another directory return to where they were.
class CurrentDirectory : public testing::Test {
protected:
    // The destructor body runs before m_dir is destroyed, so the process leaves the temporary
    // directory before that member goes.
    ~CurrentDirectory() override { std::filesystem::current_path(m_start); }

    // Declared before m_dir, so it is captured before the temporary directory exists.
    std::filesystem::path m_start = std::filesystem::current_path();
    TempDir m_dir;
};

TEST_F(CurrentDirectory, ChangeAndQuery)
{
    // canonical resolves links in the temporary path so it matches what the query reports. The
    // trailing "/" given to the change is not reported back.
    const std::string target = std::filesystem::canonical(m_dir.path()).string();
    char buf[CurrentDirectoryBufferSize];

    EXPECT_EQ(ChangeCurrentDirectory((target + "/").c_str()), 0);
    EXPECT_EQ(std::string(QueryCurrentDirectory(buf)), target);

    std::filesystem::create_directory(m_dir / "sub");
    EXPECT_EQ(ChangeCurrentDirectory("sub"), 0) << "relative to the current directory";
    EXPECT_EQ(std::string(QueryCurrentDirectory(buf)), target + "/sub");

    EXPECT_EQ(ChangeCurrentDirectory("/"), 0);
    EXPECT_STREQ(QueryCurrentDirectory(buf), "/");
}

TEST_F(CurrentDirectory, ChangeFailureGivesTheErrorAndStays)
{
    m_dir.write("file", "x");
    EXPECT_EQ(ChangeCurrentDirectory(m_dir.path().c_str()), 0);
    char before[CurrentDirectoryBufferSize];
    QueryCurrentDirectory(before);

    EXPECT_EQ(ChangeCurrentDirectory("missing"), ENOENT);
    EXPECT_EQ(ChangeCurrentDirectory("file"), ENOTDIR);
    EXPECT_NE(ChangeCurrentDirectory(""), 0);
    char after[CurrentDirectoryBufferSize];
    EXPECT_STREQ(QueryCurrentDirectory(after), before);
}

TEST_F(CurrentDirectory, QueryRefusesADirectoryTooLongForTheBuffer)
{
    std::filesystem::path deep = m_dir.path();
    // Appends 40-character names until the path is at least as long as the buffer, so its text
    // plus terminator cannot fit.
    while (deep.string().size() < CurrentDirectoryBufferSize)
        deep /= std::string(40, 'd');
    std::filesystem::create_directories(deep);
    ASSERT_EQ(ChangeCurrentDirectory(deep.c_str()), 0);
    char buf[CurrentDirectoryBufferSize + 1];
    // A sentinel one past the buffer's size shows that the refusing query writes nothing beyond
    // the buffer.
    buf[CurrentDirectoryBufferSize] = 'X';
    EXPECT_STREQ(QueryCurrentDirectory(buf), "");
    EXPECT_EQ(buf[CurrentDirectoryBufferSize], 'X');
}

TEST(CreatePath, CreatesMissingDirectoriesAndReportsWhetherOneIsThere)
{
    TempDir dir;
    dir.write("file", "x");
    struct Case {
        std::string path;
        int result;
    } cases[] = {
        {dir.dir() + "in/new", 1},
        {dir.dir() + "in/new", 1},             // already there
        {dir.dir() + "in/other/", 1},          // a trailing "/"
        {dir.dir() + "a/b/c/d", 1},
        {dir.path().string(), 1},
        {dir.dir() + "file", 0},               // a file is not a directory
        {dir.dir() + "file/sub", 0},           // nor can hold one
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreatePath(c.path.c_str()), c.result) << c.path;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c/d"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "in/other"));
}

}
