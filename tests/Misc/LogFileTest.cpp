/*
 * Tests CLogFile, which appends lines to a log file, each indented by two blanks and ended in CR
 * LF, with EndSection adding a bare CR LF. AddLine, EndSection and Commit return 1 on success and
 * 0 on failure. Lines are gathered and reach the file in one write, on Commit or when the log is
 * destroyed; a failed write leaves the file as it was. A log that ends in a line cut at a page
 * boundary gets the new lines continued correctly.
 */
#include "LogFile.h"

#include "FileGrowthLimit.h"
#include "PageBoundary.h"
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
        // An empty line still gets its indent, giving "  \r\n".
        EXPECT_EQ(log.AddLine("Datei: FILES.ZIP"), 1);
        EXPECT_EQ(log.AddLine(""), 1);
        EXPECT_EQ(log.EndSection(), 1);
    }
    {
        CLogFile log(path.c_str());
        EXPECT_EQ(log.AddLine("next"), 1);
    }
    // The second log appends behind the first one's lines; the earlier content is kept.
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
    // The directory does not exist, so nothing can be opened and every call returns 0.
    CLogFile log((dir / "missing/dir/VESK2.LOG").c_str());
    EXPECT_EQ(log.AddLine("text"), 0);
    EXPECT_EQ(log.EndSection(), 0);
}

TEST(LogFile, LinesReachTheLogTogetherOrNotAtAll)
{
    // The lines of one request are one write: a full disk or a size limit
    // leaves no cut line, which the next request's lines would be glued to.
    TempDir dir;
    dir.write("VESK2.LOG", "  earlier\r\n");
    const std::string path = (dir / "VESK2.LOG").string();
    {
        CLogFile log(path.c_str());
        EXPECT_EQ(log.AddLine(std::string(200, 'x').c_str()), 1);
        // Declared after log, so the limit is lifted before log is destroyed; the unchanged file
        // shows that the failed Commit left nothing to write later.
        FileGrowthLimit limit(100);
        EXPECT_EQ(log.Commit(), 0);
    }
    EXPECT_EQ(dir.read("VESK2.LOG"), "  earlier\r\n");

    // A device, not a regular file, so even AddLine fails at once.
    CLogFile device("/dev/full");
    EXPECT_EQ(device.AddLine("text"), 0) << "only a regular file is a log";
}

TEST(LogFile, ALogEndingInACutLineGetsTheNewLinesOnAFreshOne)
{
    // A kill cuts a request block only where the log then ends at a page
    // boundary; another line without a line end is another program's.
    struct Case {
        const char* why;
        bool atPageBoundary;
        const char* present;
        const char* expected;
    };
    const Case cases[] = {
        {"cut by a kill", true, "  Datei       : A.Z", "  Datei       : A.Z\r\n  next\r\n"},
        {"cut by a kill in the same line", true, "  earlier\r\n  ne", "  earlier\r\n  next\r\n"},
        {"another program's line that begins the same", false, "  earlier\r\n  ne",
         "  earlier\r\n  ne\r\n  next\r\n"},
        {"cut between CR and LF", false, "  earlier\r", "  earlier\r\n  next\r\n"},
        {"whole", false, "  earlier\r\n", "  earlier\r\n  next\r\n"},
        {"empty", false, "", "  next\r\n"},
    };
    for (const Case& c : cases) {
        // EndingAtAPageBoundary puts filler in front of present; filler is that prefix, the
        // leading bytes beyond present's length.
        const std::string before = c.atPageBoundary ? EndingAtAPageBoundary(c.present) : c.present;
        const std::string filler = before.substr(0, before.size() - std::string(c.present).size());
        TempDir dir;
        dir.write("VESK2.LOG", before);
        {
            CLogFile log((dir / "VESK2.LOG").c_str());
            log.AddLine("next");
            // At a page boundary a cut "  ne" that begins the new line is completed; elsewhere the
            // foreign line is ended first, and a lone CR only gets its LF.
            EXPECT_EQ(log.Commit(), 1) << c.why;
        }
        EXPECT_EQ(dir.read("VESK2.LOG"), filler + c.expected) << c.why;
    }
}

}
