#include "LogFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogFile, AppendsIndentedLinesWithCrLf)
{
    TempDir dir;
    dir.write("VESK2.LOG", "earlier\r\n");
    const std::string path = (dir / "VESK2.LOG").string();
    {
        CLogFile log(path.c_str());
        EXPECT_EQ(log.AddLine("Datei: FILES.ZIP"), 1);
        EXPECT_EQ(log.AddLine(""), 1);
        EXPECT_EQ(log.EndSection(), 1);
    }
    {
        CLogFile log(path.c_str());
        EXPECT_EQ(log.AddLine("next"), 1);
    }
    EXPECT_EQ(dir.read("VESK2.LOG"), "earlier\r\n  Datei: FILES.ZIP\r\n  \r\n\r\n  next\r\n");
}

TEST(LogFile, CreatesAMissingLog)
{
    TempDir dir;
    {
        CLogFile log((dir / "new.log").c_str());
        EXPECT_EQ(log.AddLine("%s%n"), 1) << "the text is not a format";
    }
    EXPECT_EQ(dir.read("new.log"), "  %s%n\r\n");
}

TEST(LogFile, AnUnopenableLogTakesNothing)
{
    TempDir dir;
    CLogFile log((dir / "missing/dir/VESK2.LOG").c_str());
    EXPECT_EQ(log.AddLine("text"), 0);
    EXPECT_EQ(log.EndSection(), 0);
}

TEST(LogFile, AFullDiskIsReportedOnceTheLinesReachIt)
{
    CLogFile log("/dev/full");
    const std::string text(200, 'x');
    int refused = 0;
    for (int i = 0; i < 100; ++i)
        refused += log.AddLine(text.c_str()) == 0;
    EXPECT_GT(refused, 0);
}

}
