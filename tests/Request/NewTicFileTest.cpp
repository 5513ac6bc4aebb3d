/*
 * Tests TicFileName and WriteNewTicFile. Names are eight hex digits, three for the day and five
 * for the seconds. A taken name moves the write on to the next free second. The text is written
 * unchanged with no temporary file left behind, and a missing directory gives an empty result.
 */
#include "NewTicFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(NewTicFile, NamesCarryDayAndSecondsInHexadecimal)
{
    // Day 1 gives "001" and second 0 gives "00000"; day 366 is 0x16E and second 86399 is 0x1517F.
    EXPECT_EQ(TicFileName(1, 0), IString("00100000.TIC"));
    EXPECT_EQ(TicFileName(32, 43200), IString("0200A8C0.TIC"));
    EXPECT_EQ(TicFileName(366, 86399), IString("16E1517F.TIC"));
}

TEST(NewTicFile, ATakenNameMovesOnToTheNextSecond)
{
    TempDir dir;
    dir.write("0200A8C0.TIC", "first");
    dir.write("0200A8C1.TIC", "second");

    // Seconds 43200 and 43201 are taken, so the write lands on 43202 (0x0A8C2), and the full path
    // is returned.
    EXPECT_EQ(WriteNewTicFile(dir.dir().c_str(), 32, 43200, "third\r\n"),
              IString((dir.dir() + "0200A8C2.TIC").c_str()));

    EXPECT_EQ(dir.read("0200A8C0.TIC"), "first");
    EXPECT_EQ(dir.read("0200A8C1.TIC"), "second");
    EXPECT_EQ(dir.read("0200A8C2.TIC"), "third\r\n") << "written as it stands, no line end added";
    // Exactly three entries means no helper file from the write survived.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3) << "no temporary file left";
}

TEST(NewTicFile, AMissingDirectoryGivesNoFile)
{
    TempDir dir;
    // The empty IString is the failure result, and the check after it shows nothing was created in
    // the parent either.
    EXPECT_EQ(WriteNewTicFile((dir.dir() + "missing/").c_str(), 1, 0, "text"), IString());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
