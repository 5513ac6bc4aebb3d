// The index ROSTER writes is the one the core library's reader CRoster
// consults, and CRoster's test indexes are indexes ROSTER can read: the two
// sides share only the file formats, so they are checked against each other.

#include "RosterRun.h"

#include "C_IndexNodeSpace.h"
#include "C_IndexTree.h"
#include "FileIndexWriter.h"
#include "Roster.h"
#include "TempDir.h"

#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace {

// A file made on disk for ROSTER to index, with what CRoster must report for it.
struct LocalFile {
    std::string directory; // as FILES.CTL names it, trimmed
    std::string name;
    uint32_t size;
    // Day of July 2003 the file's write time is set to.
    int day;
};

// Sets access and write times to noon local time on that July 2003 day; tm_isdst -1 lets mktime
// decide on daylight saving.
void SetWriteDay(const std::filesystem::path& path, int day)
{
    std::tm local{};
    local.tm_year = 2003 - 1900;
    local.tm_mon = 6;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    struct timespec times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Folds only ASCII A to Z to lower case, as the names in the index are folded.
std::string Lower(std::string name)
{
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return name;
}

TEST(RosterCrossCheck, CRosterFindsEveryFileRosterIndexed)
{
    TempDir dir;
    const std::string first = dir.dir() + "first";
    const std::string second = dir.dir() + "second dir";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    // Blanks, a tab and control bytes around the names: both sides must trim
    // the lines alike to name the directory ROSTER listed.
    dir.write("FILES.CTL", "  " + first + "\t\r\n\x01" + second + "/ \x1f\n");

    std::vector<LocalFile> files;
    // Two of every three files go to first and one to second, which carries the trailing slash
    // FILES.CTL gives it; sizes are i * 7 and days run 1 to 28.
    for (int i = 0; i < 450; ++i) {
        LocalFile file{i % 3 ? first : second + "/", "File" + std::to_string(i) + (i % 2 ? ".ZIP" : ".txt"),
                       uint32_t(i * 7), 1 + i % 28};
        files.push_back(file);
    }
    files.push_back({second + "/", "VeryLongFileName.zip", 3, 4});
    for (const LocalFile& file : files) {
        const std::filesystem::path path = std::filesystem::path(file.directory) / file.name;
        WriteFileBytes(path, std::string(file.size, 'x'));
        SetWriteDay(path, file.day);
    }

    // The output must name each directory as listed after trimming, the second one with its slash.
    RosterRun run = RunRoster(dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("\n" + first + ":\n"), std::string::npos);
    EXPECT_NE(run.output.find("\n" + second + "/:\n"), std::string::npos);

    CRoster reader;
    reader.SetPath(dir.dir().c_str());
    ASSERT_EQ(reader.IndexExists(), 1);
    for (const LocalFile& file : files) {
        SCOPED_TRACE(file.name);
        CRoster::Result found;
        // Names over 15 bytes keep only their first 15, so size, directory and date are not
        // compared for them.
        if (file.name.size() > 15) {
            // Stored cut to 15 bytes, found under the cut name.
            ASSERT_EQ(reader.FindKey(file.name.substr(0, 15).c_str(), &found), 1);
            EXPECT_STREQ(found.name, Lower(file.name.substr(0, 15)).c_str());
            continue;
        }
        ASSERT_EQ(reader.FindKey(file.name.c_str(), &found), 1);
        EXPECT_STREQ(found.name, Lower(file.name).c_str());
        EXPECT_EQ(found.size, file.size);
        EXPECT_STREQ(found.directory, file.directory.c_str());
        // The write day set above must come back as the index's date.
        EXPECT_EQ(found.date, IDate(file.day, IDate::july, 2003));
    }
    CRoster::Result missing;
    EXPECT_EQ(reader.FindKey("nothere.zip", &missing), 0);
}

TEST(RosterCrossCheck, RosterReadsTheReaderTestIndexes)
{
    // Names file000.zip to file357.zip in steps of 3, already in key order, so ReadIndex must
    // return them in this same order.
    std::vector<FileIndexEntry> entries;
    for (int i = 0; i < 120; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "file%03d.zip", i * 3);
        entries.push_back({name, uint32_t(1000 + i), uint16_t(0x2A65 + i), uint16_t(i % 4), i});
    }
    // Three entries per block gives a tree of several levels; maxEntries packs the entries as
    // tightly as the layout allows.
    for (int perBlock : {3, FileIndexLayout::maxEntries}) {
        SCOPED_TRACE(perBlock);
        TempDir dir;
        dir.write("FILES.VSK", MakeFileIndex(entries, perBlock));

        std::vector<IndexEntry> read = ReadIndex(dir / "FILES.VSK");
        ASSERT_EQ(read.size(), entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(read[i].name, entries[i].name);
            EXPECT_EQ(read[i].size, entries[i].size);
            EXPECT_EQ(read[i].date, entries[i].dosDate);
            EXPECT_EQ(read[i].directory, entries[i].directory);
            EXPECT_EQ(read[i].ref, entries[i].number);
        }

        C_IndexNodeSpace space;
        ASSERT_EQ(space.Open((dir / "FILES.VSK").c_str(), C_IsamNodeSpaceBase::readOnly), 1);
        C_IndexTree tree(&space);
        for (const FileIndexEntry& entry : entries) {
            C_IndexKey key;
            std::strncpy(key.name, entry.name.c_str(), 15);
            key.size = entry.size;
            long ref = -1;
            ASSERT_EQ(tree.Find(&ref, key), 1) << entry.name;
            EXPECT_EQ(ref, entry.number);
        }

        // ROSTER's own prefix lookup must find file009.zip in an index it did not write.
        RosterRun run = RunRoster(dir.path(), "-ffile009");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.output.find("Gefundener Schl\xc3\xbcssel: file009.zip\n"), std::string::npos) << run.output;
    }
}

} // namespace
