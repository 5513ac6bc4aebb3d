#include "NewTicFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

TEST(NewTicFile, NamesCarryDayAndSecondsInHexadecimal)
{
    EXPECT_EQ(TicFileName(1, 0), IString("00100000.TIC"));
    EXPECT_EQ(TicFileName(32, 43200), IString("0200A8C0.TIC"));
    EXPECT_EQ(TicFileName(366, 86399), IString("16E1517F.TIC"));
}

TEST(NewTicFile, ATakenNameMovesOnToTheNextSecond)
{
    TempDir dir;
    dir.write("0200A8C0.TIC", "first");
    dir.write("0200A8C1.TIC", "second");

    std::FILE* file = CreateNewTicFile(dir.dir().c_str(), 32, 43200);
    ASSERT_NE(file, nullptr);
    std::fputs("third\r\n", file);
    std::fclose(file);

    EXPECT_EQ(dir.read("0200A8C0.TIC"), "first");
    EXPECT_EQ(dir.read("0200A8C1.TIC"), "second");
    EXPECT_EQ(dir.read("0200A8C2.TIC"), "third\r\n") << "written as it stands, no line end added";
}

TEST(NewTicFile, AMissingDirectoryGivesNoFile)
{
    TempDir dir;
    EXPECT_EQ(CreateNewTicFile((dir.dir() + "missing/").c_str(), 1, 0), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
