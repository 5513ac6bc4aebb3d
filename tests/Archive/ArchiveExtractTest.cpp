// Unpacking one member through the configured unpacker: the real default unpackers,
// the command built from a template, and member names from a remote archive that must
// not change what the unpacker does.

#include "Archive.h"
#include "ArchiveSamples.h"
#include "Config.h"
#include "CreateArchive.h"
#include "FileOperations.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Everything below a directory, as names relative to it.
std::vector<std::string> Tree(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        names.push_back(fs::relative(entry.path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

const IString& DefaultUnpacker(const CConfig& config, TFileType kind)
{
    switch (kind) {
    case ftLha: return config.UnLHA();
    case ftLzh: return config.UnLZH();
    case ftZoo: return config.UnZOO();
    case ftZip: return config.UnZIP();
    case ftArj: return config.UnARJ();
    case ftArc: return config.UnARC();
    case ftRar: return config.UnRAR();
    default: return config.UnXXX();
    }
}

class DefaultUnpackerTest : public testing::TestWithParam<std::string> {};

TEST_P(DefaultUnpackerTest, UnpacksOneMemberIntoTheTargetOnly)
{
    const SampleArchive& sample = Sample(GetParam());
    const CConfig defaults;
    TempDir dir;
    const fs::path target = dir / "target with blank";
    fs::create_directory(target);
    const IString cwdBefore = CurrentDirectory();

    std::unique_ptr<CArchive> archive = CreateArchive(sample.kind);
    archive->SetUnpacker(DefaultUnpacker(defaults, sample.kind));
    ASSERT_TRUE(archive->Open(sample.path.c_str()));
    int exitCode = -1;
    EXPECT_EQ(archive->Extract("README.1ST", (target.string() + "/").c_str(), &exitCode, 1), 0);
    archive->Close();

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(Tree(target), std::vector<std::string>{"README.1ST"});
    EXPECT_EQ(ReadFileBytes(target / "README.1ST"), "Read the files list first.\r\n");
    EXPECT_EQ(CurrentDirectory(), cwdBefore);
    EXPECT_FALSE(fs::exists(fs::current_path() / "README.1ST"));
}

INSTANTIATE_TEST_SUITE_P(Samples, DefaultUnpackerTest, testing::ValuesIn(SampleLabels()));

// A script in place of the unpacker that writes its arguments, one a line, into the
// file "args" of the directory it runs in.
class ExtractCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(target);
        WriteFileBytes(dir / "probe", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args\n");
        fs::permissions(dir / "probe", fs::perms::owner_all);
        WriteFileBytes(archivePath, "any bytes: a plain CArchive lists nothing");
        ASSERT_TRUE(archive.Open(archivePath.c_str()));
    }

    // Extracts `member` with the template (the probe stands first), and returns the
    // arguments the probe was given, or "not run" when it never ran in the target.
    std::string Run(const std::string& arguments, const char* member, int* result = nullptr)
    {
        archive.SetUnpacker(("\"" + (dir / "probe").string() + "\" " + arguments).c_str());
        int exitCode = -1;
        const int started = archive.Extract(member, target.c_str(), &exitCode, 1);
        if (result)
            *result = started;
        if (started == 0) {
            EXPECT_EQ(exitCode, 0);
        }
        return fs::exists(target / "args") ? ReadFileBytes(target / "args") : "not run";
    }

    TempDir dir;
    const fs::path target = dir / "target";
    const fs::path archivePath = dir / "LIST.ZIP";
    CArchive archive;
};

TEST_F(ExtractCommandTest, ReplacesPlaceholdersInsideTheirWords)
{
    const std::string a = archivePath.string();
    // The unpacker runs in the target and is given it as its own directory.
    const std::string t = ".";
    const struct {
        const char* arguments;
        const char* member;
        std::string expected;
    } cases[] = {
        {"-o %A %F -d %T", "FILES.TXT", "-o\n" + a + "\nFILES.TXT\n-d\n" + t + "\n"},
        {"%a %f %t", "FILES.TXT", a + "\nFILES.TXT\n" + t + "\n"},
        {"e %A %T/ %F", "FILES.TXT", "e\n" + a + "\n" + t + "/\nFILES.TXT\n"},
        {"--out=%T -- %F", "FILES.TXT", "--out=" + t + "\n--\nFILES.TXT\n"},
        // "%%", "%X" and a "%" at the end stand for nothing; a word of nothing but
        // such placeholders is no argument.
        {"x%%y %X %A%", "FILES.TXT", "xy\n" + a + "\n"},
        {"  -a    %F  ", "FILES.TXT", "-a\nFILES.TXT\n"},
        {"", "FILES.TXT", ""},
        // A value never splits into two arguments, nor becomes a shell command.
        {"%F", "FILE LIST.TXT", "FILE LIST.TXT\n"},
        {"%F", "x;touch pwned", "x;touch pwned\n"},
        {"%F", "$(touch pwned)", "$(touch pwned)\n"},
        {"%F", "a%Tb", "a%Tb\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        fs::remove(target / "args");
        EXPECT_EQ(Run(c.arguments, c.member), c.expected);
    }
    EXPECT_EQ(Tree(target), std::vector<std::string>{"args"});
}

TEST_F(ExtractCommandTest, RelativePathsAreTakenFromTheCallersDirectory)
{
    const IString cwdBefore = CurrentDirectory();
    ASSERT_TRUE(SetCurrentDirectory(dir.path().c_str()));
    CArchive relative;
    relative.SetUnpacker("./probe %A %T");
    ASSERT_TRUE(relative.Open("LIST.ZIP"));
    int exitCode = -1;
    const int started = relative.Extract("FILES.TXT", "target", &exitCode, 1);
    ASSERT_TRUE(SetCurrentDirectory(cwdBefore));

    EXPECT_EQ(started, 0);
    EXPECT_EQ(ReadFileBytes(target / "args"), archivePath.string() + "\n.\n");
}

TEST_F(ExtractCommandTest, RefusesMemberNamesThatCouldLeaveTheTargetOrBecomeOptionsOrListFiles)
{
    const char* const refused[] = {
        "",             // would mean "everything" to most unpackers
        "-d /",         // an option
        "-o",
        "../FILES.TXT", // outside the target
        "..",
        "NAME..TXT",
        "DIR/../../FILES.TXT",
        "/etc/passwd",
        "\\FILES.TXT",
        "FILES.TXT\n-d",
        "TAB\tNAME",
        "DEL\x7f",
        "ESC\x1b[2J",
        "!/dev/zero",   // a list file of members to arj: it would read for ever
        "!LIST.TXT",
        "@LIST.TXT",    // a list file to unrar and 7z
        "A[1].TXT",     // wildcard patterns to the unpackers: another member would come out
        "*.TXT",
        "FILE?.TXT",
    };
    for (const char* member : refused) {
        SCOPED_TRACE(member);
        int result = 0;
        EXPECT_EQ(Run("%A %F %T", member, &result), "not run");
        EXPECT_EQ(result, EINVAL);
    }
    EXPECT_EQ(Run("%F", "-.TXT"), "not run");
    EXPECT_EQ(Run("%F", "FILES.-"), "FILES.-\n");
    EXPECT_EQ(Run("%F", "READ!ME@.TXT"), "READ!ME@.TXT\n");
    EXPECT_EQ(Run("%F", "\x84NDERUNG.TXT"), "\x84NDERUNG.TXT\n");
    // A member in a folder of the archive stays inside the target.
    EXPECT_EQ(Run("%F", "DIR/FILES.TXT"), "DIR/FILES.TXT\n");
    EXPECT_EQ(Run("%F", "DIR\\FILES.TXT"), "DIR\\FILES.TXT\n");
}

TEST_F(ExtractCommandTest, RunsNothingWithoutTemplateArchiveOrTargetDirectory)
{
    int exitCode = -1;
    archive.SetUnpacker("");
    EXPECT_EQ(archive.Extract("FILES.TXT", target.c_str(), &exitCode, 1), EINVAL);
    archive.SetUnpacker("   ");
    EXPECT_EQ(archive.Extract("FILES.TXT", target.c_str(), &exitCode, 1), EINVAL);

    // An empty or missing target must not mean "the current directory".
    archive.SetUnpacker((dir / "probe").c_str());
    EXPECT_EQ(archive.Extract("FILES.TXT", "", &exitCode, 1), EINVAL);
    EXPECT_EQ(archive.Extract("FILES.TXT", nullptr, &exitCode, 1), EINVAL);
    EXPECT_NE(archive.Extract("FILES.TXT", (dir / "missing").c_str(), &exitCode, 1), 0);
    WriteFileBytes(dir / "plain file", "");
    EXPECT_NE(archive.Extract("FILES.TXT", (dir / "plain file").c_str(), &exitCode, 1), 0);

    CArchive neverOpened;
    neverOpened.SetUnpacker((dir / "probe").c_str());
    EXPECT_EQ(neverOpened.Extract("FILES.TXT", target.c_str(), &exitCode, 1), EINVAL);

    EXPECT_FALSE(fs::exists(fs::current_path() / "args"));
    EXPECT_FALSE(fs::exists(dir / "args"));
    EXPECT_TRUE(fs::is_empty(target));
}

TEST_F(ExtractCommandTest, HandsOnTheUnpackersExitCodeAndAMissingProgram)
{
    archive.SetUnpacker("sh -c \"exit 7\"");
    int exitCode = -1;
    EXPECT_EQ(archive.Extract("FILES.TXT", target.c_str(), &exitCode, 1), 0);
    EXPECT_EQ(exitCode, 7);

    archive.SetUnpacker((dir / "no such unpacker").c_str());
    EXPECT_NE(archive.Extract("FILES.TXT", target.c_str(), &exitCode, 1), 0);
}

// With the real unzip: hostile names reach it as names of members it does not find.
TEST(ExtractHostileNames, DoNoHarmWithTheRealUnpacker)
{
    const SampleArchive& sample = Sample("Zip");
    TempDir dir;
    const fs::path target = dir / "target";
    fs::create_directory(target);

    CArchive archive;
    archive.SetUnpacker(CConfig().UnZIP());
    ASSERT_TRUE(archive.Open(sample.path.c_str()));
    for (const char* member : {"x;touch pwned", "$(touch pwned)", "-d /", "../README.1ST", ""}) {
        SCOPED_TRACE(member);
        int exitCode = 0;
        const int result = archive.Extract(member, target.c_str(), &exitCode, 1);
        EXPECT_TRUE(result != 0 || exitCode != 0);
    }
    EXPECT_EQ(Tree(dir.path()), std::vector<std::string>{"target"});
    for (const char* harm : {"pwned", "README.1ST"})
        EXPECT_FALSE(fs::exists(fs::current_path() / harm)) << harm;
}

}  // namespace
