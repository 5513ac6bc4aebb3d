// FILES.BBS entries added and removed on real files: where a new entry goes,
// what an existing one keeps, which lines belong to a name, and that a failed
// rewrite leaves the list as it was.

#include "FileGrowthLimit.h"
#include "TempDir.h"

#include "FilesBbs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// One table row: the list's bytes before the call (empty means no FILES.BBS is written at all),
// the name and description handed to AddFilesBbsEntry, its last argument keep, and the exact bytes
// the list must hold afterwards; why is printed with any failed expectation.
struct AddCase {
    const char* why;
    std::string before;
    const char* name;
    std::string description;
    // With 1 an existing entry keeps its own text, line ends and continuation lines and only its
    // name is written as given; with 0 the entry takes the new description and loses its
    // continuation lines.
    int keep;
    std::string after;
};

// Worked rows: "beta.zip old" matches BETA.ZIP without regard to case and becomes "BETA.ZIP new";
// with keep 1, "beta.zip  old text\n>more\n" keeps both spaces and its LF ends, while the second
// BETA.ZIP line goes; FILE.ZIP sorts before FILE.ZIPX and FILE.ZIP.OLD, so neither counts as its
// entry; the 9-byte description "one\r\ntwo\0" is written as "onetwo".
const AddCase addCases[] = {
    {"between the entries it sorts between", "ALPHA.ZIP a\r\nGAMMA.ZIP g\r\n", "BETA.ZIP", "b", 0,
     "ALPHA.ZIP a\r\nBETA.ZIP b\r\nGAMMA.ZIP g\r\n"},
    {"before a heading that sorts after it, never before a blank or continuation line",
     "ALPHA.ZIP a\r\n zzz indented\r\n>zzz\r\n+zzz\r\nZ-Heading\r\n", "BETA.ZIP", "b", 0,
     "ALPHA.ZIP a\r\n zzz indented\r\n>zzz\r\n+zzz\r\nBETA.ZIP b\r\nZ-Heading\r\n"},
    {"at the end, the last line given its line end", "ALPHA.ZIP a", "BETA.ZIP", "b", 0,
     "ALPHA.ZIP a\r\nBETA.ZIP b\r\n"},
    {"an existing entry gets the new description, its continuation lines go",
     "beta.zip old\r\n>more\r\n+and more\r\nGAMMA.ZIP g\r\n", "BETA.ZIP", "new", 0,
     "BETA.ZIP new\r\nGAMMA.ZIP g\r\n"},
    {"keeping the description keeps its text and continuation lines, drops a duplicate",
     "beta.zip  old text\n>more\nBETA.ZIP dup\r\nGAMMA.ZIP g\r\n", "BETA.ZIP", "new", 1,
     "BETA.ZIP  old text\n>more\nGAMMA.ZIP g\r\n"},
    {"a name that merely begins another entry's name is a new entry",
     "FILE.ZIPX x\r\nFILE.ZIP.OLD o\r\n", "FILE.ZIP", "f", 1,
     "FILE.ZIP f\r\nFILE.ZIPX x\r\nFILE.ZIP.OLD o\r\n"},
    {"line breaks and NULs of a remote description are dropped", "", "A.ZIP", std::string("one\r\ntwo\0", 9), 0,
     "A.ZIP onetwo\r\n"},
};

TEST(FilesBbs, AddsEntries)
{
    // A fresh TempDir per row, so no row sees the list another row wrote.
    for (const AddCase& c : addCases) {
        TempDir dir;
        // The last row starts with no list, and the add must still return 1 and create FILES.BBS.
        if (!c.before.empty())
            dir.write("FILES.BBS", c.before);
        IString error;
        // The IString is built from data and size, so the trailing NUL of the last row is part of
        // the bytes handed over.
        EXPECT_EQ(AddFilesBbsEntry(dir.dir().c_str(), c.name, IString(c.description.data(), c.description.size()), error, c.keep), 1) << c.why;
        EXPECT_EQ(dir.read("FILES.BBS"), c.after) << c.why;
        // After a successful add, neither FILES.$$$ nor FILES.OLD may remain beside the list.
        EXPECT_FALSE(std::filesystem::exists(dir / "FILES.$$$")) << c.why;
        EXPECT_FALSE(std::filesystem::exists(dir / "FILES.OLD")) << c.why;
    }
}

TEST(FilesBbs, RemovesEveryEntryOfTheNameWithItsContinuationLinesAndKeepsTheRestByteForByte)
{
    TempDir dir;
    const std::string heading = "\x8e" "ber uns \xe1\r\n";
    const std::string rest = "FILE.ZIPX x\n" "ALPHA.ZIP a\r\n";
    const std::string others = heading + rest;
    // Three BETA.ZIP entries: a lower-case one with CRLF and two continuation lines, an LF-ended
    // duplicate, and a final one after a tab with no line end; all of them must go.
    dir.write("FILES.BBS", heading + "beta.zip b\r\n>cont\r\n+cont\r\nBETA.ZIP dup\n" + rest + "BETA.ZIP\tlast");
    IString error;
    EXPECT_EQ(RemoveFilesBbsEntry(dir.dir().c_str(), "BETA.ZIP", error), 1);
    // The heading with bytes outside ASCII and the mixed CRLF and LF lines around the entries must
    // come back unchanged.
    EXPECT_EQ(dir.read("FILES.BBS"), others);
    EXPECT_EQ(std::string(error), "");
}

TEST(FilesBbs, FindsTheListInLowerCase)
{
    TempDir dir;
    dir.write("files.bbs", "A.ZIP a\r\nB.ZIP b\r\n");
    IString error;
    // C.ZIP sorts after B.ZIP, so it lands at the end of the lower-case list.
    EXPECT_EQ(AddFilesBbsEntry(dir.dir().c_str(), "C.ZIP", "c", error, 0), 1);
    EXPECT_EQ(RemoveFilesBbsEntry(dir.dir().c_str(), "A.ZIP", error), 1);
    EXPECT_EQ(dir.read("files.bbs"), "B.ZIP b\r\nC.ZIP c\r\n");
    // The add and the remove both work on files.bbs and create no upper-case FILES.BBS beside it.
    EXPECT_FALSE(std::filesystem::exists(dir / "FILES.BBS"));
}

TEST(FilesBbs, AMissingSourceListIsNoFailure)
{
    TempDir dir;
    IString error;
    // 0 with an empty error: nothing to remove is not reported as an error, and no list is
    // created.
    EXPECT_EQ(RemoveFilesBbsEntry(dir.dir().c_str(), "A.ZIP", error), 0);
    EXPECT_EQ(std::string(error), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "FILES.BBS"));
}


TEST(FilesBbs, AFailedWriteLeavesTheListAsItWasAndSaysWhy)
{
    TempDir dir;
    const std::string list = "ALPHA.ZIP a\r\nBETA.ZIP b\r\nGAMMA.ZIP g\r\n";
    dir.write("FILES.BBS", list);
    {
        // While limit is alive both rewrites must fail; the block ends it before the list is read
        // back.
        FileGrowthLimit limit(10);
        IString addError, removeError;
        EXPECT_EQ(AddFilesBbsEntry(dir.dir().c_str(), "DELTA.ZIP", "d", addError, 0), 0);
        EXPECT_EQ(RemoveFilesBbsEntry(dir.dir().c_str(), "ALPHA.ZIP", removeError), 0);
        // Each error message must name FILES.BBS.
        EXPECT_NE(std::string(addError).find("FILES.BBS"), std::string::npos) << std::string(addError);
        EXPECT_NE(std::string(removeError).find("FILES.BBS"), std::string::npos) << std::string(removeError);
    }
    EXPECT_EQ(dir.read("FILES.BBS"), list);
    // Only FILES.BBS may remain in the directory, so a failed rewrite leaves no temporary file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
}

}  // namespace
