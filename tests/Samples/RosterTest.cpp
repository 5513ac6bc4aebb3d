/*
 * Runs the ROSTER program against temporary directory trees described by FILES.CTL and checks what
 * it prints, its exit code and the FILES.VSK it leaves. The index is read both as raw bytes
 * through LE32 and as entries through ReadIndex. Most cases concern how the index is replaced. A
 * failed, stopped, size-limited or tampered build must leave the previous FILES.VSK and no build
 * file. The build file must be the user's alone, and links at FILES.VSK are followed only as the
 * link tests allow. RunStoppedRoster lets a test act at the moment ROSTER has made its build file.
 */
#include "FileGrowthLimit.h"
#include "ForeignLink.h"
#include "OtherAccount.h"
#include "PlantedPipe.h"
#include "RosterRun.h"
#include "TempDir.h"
#include "TemporaryNames.h"

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Exact texts ROSTER prints; tests compare whole outputs with them or search for them.
const std::string banner = "Roster v0.5.4 f\xc3\xbcr Vesk/2\n\n";
const std::string createError = "FEHLER: FILES.VSK kann nicht erzeugt werden!\n\n\n";
const std::string controlError = "FEHLER: Datei FILES.CTL kann nicht ge\xc3\xb6" "ffnet werden!\n";

// Sets both file times to noon local time on the given date; month runs 1 to 12 and is turned into
// tm's 0 to 11.
void SetWriteDate(const std::filesystem::path& path, int year, int month, int day)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    struct timespec times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Little-endian signed 32-bit read at offset, as the index header and nodes hold their fields;
// at() throws when the file is too short.
int32_t LE32(const std::string& bytes, long offset)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(bytes.at(size_t(offset + i)));
    return int32_t(v);
}

// Names of the files in dir.
std::vector<std::string> Listing(const std::filesystem::path& dir)
{
    // Sorted so the result can be compared with a fixed list whatever order the directory is read
    // in.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat status;
    // lstat, so a link reports its own mode instead of its target's; only permission bits are
    // kept, and a path that cannot be read gives 0.
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Names of the temporary form in dir.
std::vector<std::string> TemporaryFilesIn(const std::filesystem::path& dir)
{
    // Left in directory order; the tests only compare it with an empty list or take its single
    // name.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (IsTemporaryName(entry.path().filename().c_str()))
            names.push_back(entry.path().filename().string());
    }
    return names;
}

class RosterTest : public testing::Test {
protected:
    // A directory of the tree with these files in it.
    std::string makeDirectory(const std::string& name, std::vector<std::string> files)
    {
        // Each file's contents are its own name, so its size equals the name's length, e.g.
        // ReadMe.TXT is 10 bytes.
        std::filesystem::create_directories(m_dir / name);
        for (const std::string& file : files)
            WriteFileBytes(m_dir / name / file, file);
        return (m_dir / name).string();
    }

    TempDir m_dir;
};

TEST_F(RosterTest, BuildPrintsEachDirectoryAndTheTotal)
{
    const std::string a = makeDirectory("a", {"one.zip", "two.zip"});
    const std::string b = makeDirectory("b", {});
    // Leading blanks and a tab, trailing blanks and a CR must be trimmed; b keeps its trailing
    // slash in what ROSTER prints.
    m_dir.write("FILES.CTL", " \t" + a + "  \r\n" + b + "/\n");

    RosterRun run = RunRoster(m_dir.path());
    // Each directory is printed as listed with its count, then the total over all directories.
    EXPECT_EQ(run.output, banner + a + ":\n2 Dateien.\n\n" + b + "/:\n0 Dateien.\n\n2 Dateien eingef\xc3\xbcgt.\n\n");
    EXPECT_EQ(run.exitCode, 0);
    // Nothing is left beside the index.
    EXPECT_EQ(Listing(m_dir.path()), (std::vector<std::string>{"FILES.CTL", "FILES.VSK", "a", "b"}));
}

TEST_F(RosterTest, KeysHoldTheFoldedCutNameSizeDateAndLineNumber)
{
    const std::string a = makeDirectory("a", {"ReadMe.TXT", "VeryLongFileName.zip"});
    const std::string c = makeDirectory("c", {"same.zip", "\xc4RGER.TXT"});
    makeDirectory("d", {"same.zip"});
    SetWriteDate(m_dir / "a" / "ReadMe.TXT", 2001, 3, 5);
    // Line 1 is empty and stands for the current directory; line 3 names a
    // directory that does not exist in DOS form and lists nothing.
    m_dir.write("FILES.CTL", a + "\n\n" + c + "\nC:\\FILES\\\n" + m_dir.dir() + "d\n");

    RosterRun run = RunRoster(m_dir.path());
    EXPECT_NE(run.output.find("\n:\n1 Dateien.\n\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nC:\\FILES\\:\n0 Dateien.\n\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\n6 Dateien eingef\xc3\xbcgt."), std::string::npos) << run.output;

    std::vector<IndexEntry> entries = ReadIndex(m_dir / "FILES.VSK");
    ASSERT_EQ(entries.size(), 6u);
    std::vector<std::string> names;
    std::vector<long> refs;
    for (const IndexEntry& e : entries) {
        names.push_back(e.name);
        refs.push_back(e.ref);
    }
    // Only A to Z are folded, and keys sort by byte value, so the name with a byte above ASCII
    // comes last; the 20-byte name is cut to 15.
    EXPECT_EQ(names, (std::vector<std::string>{"files.ctl", "readme.txt", "same.zip", "same.zip", "verylongfilenam", "\xc4rger.txt"}));
    std::sort(refs.begin(), refs.end());
    EXPECT_EQ(refs, (std::vector<long>{0, 1, 2, 3, 4, 5}));
    // files.ctl comes from the empty line, which indexed the test directory itself; the
    // directories in it are not counted as files.
    EXPECT_EQ(entries[0].directory, 1u);
    EXPECT_EQ(entries[1].directory, 0u);
    // The date the key holds for the 2001-03-05 write time set above; the size is ReadMe.TXT's 10
    // bytes.
    EXPECT_EQ(entries[1].date, 0x2A65u);
    EXPECT_EQ(entries[1].size, 10u);
    EXPECT_EQ(entries[2].directory, 2u);
    EXPECT_EQ(entries[3].directory, 4u);
    // Equal keys are told apart by their refs: the file of line 4 comes last.
    EXPECT_EQ(entries[3].ref, 5);
    // The test does not fix the order files are read within c, so either 3 or 4 is accepted for
    // c's copy.
    EXPECT_TRUE(entries[2].ref == 3 || entries[2].ref == 4) << entries[2].ref;
    EXPECT_EQ(entries[5].directory, 2u);
}

TEST_F(RosterTest, OnlyTheFirst255BytesOfALineCount)
{
    // A directory whose path is exactly 255 bytes long, named by a longer line.
    std::string name(255 - m_dir.path().string().size() - 1, 'L');
    const std::string longDir = makeDirectory(name, {"deep.zip"});
    ASSERT_EQ(longDir.size(), 255u);
    const std::string next = makeDirectory("next", {"next.zip"});
    // The 45 extra bytes fall past 255 and are dropped, so the line names longDir; next is still
    // read as the following line, number 1.
    m_dir.write("FILES.CTL", longDir + std::string(45, 'x') + "\n" + next + "\n");

    RosterRun run = RunRoster(m_dir.path());
    EXPECT_EQ(run.exitCode, 0);
    std::vector<IndexEntry> entries = ReadIndex(m_dir / "FILES.VSK");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "deep.zip");
    EXPECT_EQ(entries[0].directory, 0u);
    EXPECT_EQ(entries[1].directory, 1u);
}

TEST_F(RosterTest, IndexSizesFollowTheTreeShape)
{
    makeDirectory("empty", {});
    m_dir.write("FILES.CTL", m_dir.dir() + "empty\n");
    ASSERT_EQ(RunRoster(m_dir.path()).exitCode, 0);
    std::string bytes = m_dir.read("FILES.VSK");
    // An index with no entries is the 64-byte header alone, with -1 as its root.
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(bytes.substr(0, 4), "ISAM");
    EXPECT_EQ(LE32(bytes, 20), -1);

    std::vector<std::string> files;
    // 201 files overflow one leaf: two leaves and a root as the third block, at 64 + 2 * 6412.
    for (int i = 0; i < 201; ++i)
        files.push_back("f" + std::to_string(i));
    makeDirectory("full", files);
    m_dir.write("FILES.CTL", m_dir.dir() + "full\n");
    ASSERT_EQ(RunRoster(m_dir.path()).exitCode, 0);
    bytes = m_dir.read("FILES.VSK");
    ASSERT_EQ(bytes.size(), size_t(64 + 3 * 6412));
    EXPECT_EQ(LE32(bytes, 20), 64 + 2 * 6412);
    EXPECT_EQ(ReadIndex(m_dir / "FILES.VSK").size(), 201u);
}

// A build that cannot complete leaves the index that was there.
TEST_F(RosterTest, AFailedBuildKeepsThePreviousIndex)
{
    const std::string old = "an index of yesterday";
    // No FILES.CTL here, so the build fails before FILES.VSK is touched.
    m_dir.write("FILES.VSK", old);

    RosterRun run = RunRoster(m_dir.path());
    EXPECT_EQ(run.output, banner + controlError);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(m_dir.read("FILES.VSK"), old);

    // FILES.VSK cannot be replaced: it is a directory.
    std::filesystem::remove(m_dir / "FILES.VSK");
    std::filesystem::create_directory(m_dir / "FILES.VSK");
    // The control file lists the test directory itself; the listing afterwards shows that no build
    // file was left.
    m_dir.write("FILES.CTL", m_dir.dir() + "\n");
    run = RunRoster(m_dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(createError), std::string::npos) << run.output;
    EXPECT_EQ(Listing(m_dir.path()), (std::vector<std::string>{"FILES.CTL", "FILES.VSK"}));
}

// A killed build leaves its hidden build file; the next build in the
// directory removes such files of the user once they are an hour old, and
// leaves those a running writer may still use.
TEST_F(RosterTest, ABuildRemovesStaleTemporaryFiles)
{
    // The control file lists the test directory, so the planted files are also what the build
    // indexes.
    m_dir.write("FILES.CTL", m_dir.dir() + "\n");
    const std::time_t now = std::time(nullptr);
    // Ages are seconds before now: 3700 is just past an hour and 600 well under it.
    struct Case {
        const char* name;
        std::time_t age;
        bool otherUser;
        bool removed;
        const char* why;
    } cases[] = {
        {".FILES.VSK.vsk-tmp.k1LLed", 7200, false, true, "a killed build's file"},
        {".Vesk2.Cfg.vsk-tmp.k1LLed", 3700, false, true, "the program's own, beside ROSTER's"},
        {".FILES.VSK.vsk-tmp.bu5y00", 600, false, false, "a build that may still run"},
        {".FILES.VSK.vsk-tmp.0therU", 7200, true, false, "another user's"},
        {"FILES.VSK.old", 7200, false, false, "not of the temporary form"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = m_dir / c.name;
        WriteFileBytes(path, "half an index");
        // Giving a file to another uid needs privilege; without it the whole test is skipped.
        if (c.otherUser && ::chown(path.c_str(), ::geteuid() + 4242, ::getegid()) != 0)
            GTEST_SKIP() << "another user's file cannot be made here";
        const struct timespec times[2] = {{now - c.age, 0}, {now - c.age, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    ASSERT_EQ(RunRoster(m_dir.path()).exitCode, 0);

    const std::vector<std::string> left = Listing(m_dir.path());
    for (const Case& c : cases)
        EXPECT_EQ(std::find(left.begin(), left.end(), c.name) == left.end(), c.removed) << c.name << ": " << c.why;
    EXPECT_EQ(left.size(), 2u + 3u) << "FILES.CTL, FILES.VSK and the files kept";
}

// A disk that fills during a build: the blocks that could not be placed are
// missing from the tree, so the build ends there and the index of the last
// complete build stays in place, still finding what it found.
TEST_F(RosterTest, AFullDiskKeepsThePreviousIndex)
{
    std::vector<std::string> names;
    for (int i = 0; i < 1200; ++i)
        names.push_back("file" + std::to_string(i) + ".zip");
    // A first complete build of 1200 files gives the old index the failing builds must keep.
    const std::string area = makeDirectory("area", names);
    m_dir.write("FILES.CTL", area + "\n");
    ASSERT_EQ(RunRoster(m_dir.path()).exitCode, 0);
    const std::string old = m_dir.read("FILES.VSK");

    names.clear();
    for (int i = 0; i < 2400; ++i)
        names.push_back("more" + std::to_string(i) + ".zip");
    // 2400 more files join area, so the new index must grow past the old one.
    makeDirectory("area", names);
    const long blockLength = 6412;
    // Limits given to FileGrowthLimit: three blocks after the header, the old index's size, and
    // 100 bytes into the sixth block past it.
    struct Case {
        long limit;
        const char* why;
    } cases[] = {
        {64 + 3 * blockLength, "the first split of the root's children fails"},
        {long(old.size()), "the disk fills at the size of the old index"},
        {long(old.size()) + 5 * blockLength + 100, "a block is written in part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RosterRun run;
        {
            // The limit holds only inside this block, so the checks and the lookup after it run
            // without it.
            FileGrowthLimit full(rlim_t(c.limit));
            run = RunRoster(m_dir.path());
        }
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(createError), std::string::npos) << run.output;
        // Neither an error for a single file nor the total may appear: the build must end before
        // it reports any insert.
        EXPECT_EQ(run.output.find("kann nicht eingef"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Dateien eingef"), std::string::npos) << run.output;
        EXPECT_TRUE(m_dir.read("FILES.VSK") == old);
        EXPECT_EQ(Listing(m_dir.path()), (std::vector<std::string>{"FILES.CTL", "FILES.VSK", "area"}));
        // The kept index still finds the last file of the first build.
        EXPECT_EQ(RunRoster(m_dir.path(), "-ffile1199").exitCode, 0);
    }

    ASSERT_EQ(RunRoster(m_dir.path()).exitCode, 0);
    // Without a limit the build indexes all 1200 + 2400 files.
    EXPECT_EQ(ReadIndex(m_dir / "FILES.VSK").size(), 3600u);
}

// While it is built, the new index is the user's alone: another account of
// the folder's group could cut it short or write into it. In FILES.VSK's
// place it has the mode the umask gives a new file, whatever the previous
// index had.
TEST_F(RosterTest, TheBuildFileIsTheUsersAloneAndTheIndexHasTheUmasksMode)
{
    m_dir.write("FILES.CTL", makeDirectory("area", {"one.zip"}) + "\n");
    struct Case {
        mode_t umask;
        mode_t previous;  // 0: no previous index
    } cases[] = {{022, 0}, {002, 0600}, {077, 0644}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << "umask " << c.umask << ", previous index " << c.previous);
        std::filesystem::remove(m_dir / "FILES.VSK");
        if (c.previous) {
            m_dir.write("FILES.VSK", "an index of yesterday");
            ASSERT_EQ(::chmod((m_dir / "FILES.VSK").c_str(), c.previous), 0);
        }
        // Filled in at the stop, while exactly one build file exists.
        mode_t whileBuilt = 0;
        const auto lookAtBuildFile = [&] {
            const std::vector<std::string> made = TemporaryFilesIn(m_dir.path());
            ASSERT_EQ(made.size(), 1u);
            whileBuilt = ModeOf(m_dir / made[0]);
        };

        // The umask is set in this process before the fork, so ROSTER inherits it; it is put back
        // right after.
        const mode_t saved = ::umask(c.umask);
        const RosterRun run = RunStoppedRoster(m_dir.path(), {lookAtBuildFile});
        ::umask(saved);

        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(whileBuilt, 0600u);
        // E.g. umask 077 gives 0600, although the previous index had 0644.
        EXPECT_EQ(ModeOf(m_dir / "FILES.VSK"), 0666u & ~c.umask);
    }
}

// Another process of the user's cuts the build file short or writes into it
// before it takes the index's place: the build ends with its error, takes its
// file away and leaves the previous index.
TEST_F(RosterTest, ABuildFileChangedUnderTheBuildEndsItWithItsError)
{
    std::vector<std::string> names;
    for (int i = 0; i < 4000; ++i)
        names.push_back("file" + std::to_string(i) + ".zip");
    m_dir.write("FILES.CTL", makeDirectory("area", names) + "\n");
    ASSERT_EQ(RunRoster(m_dir.path()).exitCode, 0);
    // Length of a full index of 4000 files, which each build below reaches again.
    const long length = long(std::filesystem::file_size(m_dir / "FILES.VSK"));
    // The file is written in more than one step.
    const long firstStep = 65536;
    ASSERT_GT(length, 2 * firstStep);
    // Returns a step that truncates the file to cut bytes and reports whether it could.
    const auto cutTo = [](long cut) {
        return [cut](const std::filesystem::path& file) { return ::truncate(file.c_str(), cut) == 0; };
    };
    struct Case {
        const char* why;
        long stopAt;
        std::function<bool(const std::filesystem::path&)> change;
    } cases[] = {
        {"emptied while it is written", firstStep, cutTo(0)},
        {"cut short once it is written", length, cutTo(length / 2)},
        {"written into", firstStep,
         [](const std::filesystem::path& file) {
             const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
             // Overwrites four bytes at offset 76, 12 bytes into the first block after the 64-byte
             // header.
             const bool written = fd >= 0 && ::pwrite(fd, "zzzz", 4, 64 + 12) == 4;
             return ::close(fd) == 0 && written;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts from the same old index the build must keep.
        m_dir.write("FILES.VSK", "an index of yesterday");
        const auto change = [&] {
            const std::vector<std::string> made = TemporaryFilesIn(m_dir.path());
            ASSERT_EQ(made.size(), 1u);
            ASSERT_TRUE(c.change(m_dir / made[0]));
        };

        // Two steps: nothing at the stop after the build file is made, then the change once the
        // file has reached stopAt bytes.
        const RosterRun run = RunStoppedRoster(m_dir.path(), {[] {}, change}, c.stopAt);

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(createError), std::string::npos) << run.output;
        EXPECT_EQ(TemporaryFilesIn(m_dir.path()), std::vector<std::string>());
        EXPECT_TRUE(m_dir.read("FILES.VSK") == "an index of yesterday");
    }
}

TEST_F(RosterTest, PrefixLookupSetsTheExitCode)
{
    makeDirectory("a", {"ReadMe.TXT", "VeryLongFileName.zip"});
    m_dir.write("FILES.CTL", m_dir.dir() + "a\n");
    ASSERT_EQ(RunRoster(m_dir.path()).exitCode, 0);

    const std::string found = "Gefundener Schl\xc3\xbcssel: ";
    struct Case {
        const char* argument;
        std::string output;
        int exitCode;
        const char* why;
    } cases[] = {
        {"-fread", found + "readme.txt\n", 0, "prefix of a stored name"},
        {"-fREAD", "Kein Schl\xc3\xbcssel mit Prefix <READ> gefunden.\n", 1, "the prefix is not folded"},
        {"-f", found, 0, "an empty prefix finds any entry"},
        {"-fverylongfilenamexyz", found + "verylongfilenam\n", 0, "only 15 bytes are looked up"},
        {"-fx", "Kein Schl\xc3\xbcssel mit Prefix <x> gefunden.\n", 1, "no such name"},
        {"-F", "", 1, "options are case-sensitive"},
        {"/f", "", 1, "only -f is an option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RosterRun run = RunRoster(m_dir.path(), c.argument);
        // Only as much output as expected is compared, so "-f" passes whatever name follows the
        // found text.
        EXPECT_EQ(run.output.substr(0, banner.size() + c.output.size()), banner + c.output);
        EXPECT_EQ(run.exitCode, c.exitCode);
    }

    // An empty file, the "ISAM" text alone, and the real index with byte 32 overwritten.
    for (std::string damaged : {std::string(), std::string("ISAM"), m_dir.read("FILES.VSK").replace(32, 1, "\x0d")}) {
        m_dir.write("FILES.VSK", damaged);
        RosterRun run = RunRoster(m_dir.path(), "-fread");
        EXPECT_EQ(run.output, banner) << "an index that cannot be read ends silently";
        EXPECT_EQ(run.exitCode, 1);
    }
    std::filesystem::remove(m_dir / "FILES.VSK");
    // No index at all also fails the lookup.
    EXPECT_EQ(RunRoster(m_dir.path(), "-fread").exitCode, 1);
}

TEST_F(RosterTest, APipeAtAFileReadEndsRosterWithAnError)
{
    makeDirectory("a", {"one.zip"});
    struct Case {
        const char* name;
        const char* argument;
        std::string output;
    } cases[] = {
        {"FILES.CTL", "", banner + controlError},
        {"FILES.VSK", "-fone", banner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dir.write("FILES.CTL", m_dir.dir() + "a\n");
        // A successful build first, so both files exist before one of them is taken away.
        ASSERT_EQ(RunRoster(m_dir.path()).exitCode, 0);
        std::filesystem::remove(m_dir / c.name);
        const PlantedPipe pipe(m_dir / c.name);
        const RosterRun run = RunRoster(m_dir.path(), c.argument);
        EXPECT_FALSE(pipe.waited()) << "ROSTER waited at the pipe";
        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(run.exitCode, 1);
        std::filesystem::remove(m_dir / c.name);
    }
}

// FILES.VSK as a link to the index kept elsewhere: the current directory
// "work" holds FILES.CTL, which lists "area"; the links lead into "disk".
class RosterLinkTest : public RosterTest {
protected:
    static constexpr uid_t stranger = 65534;
    // Each link with the text it was made with.
    using Links = std::vector<std::pair<std::filesystem::path, std::string>>;

    // work holds FILES.CTL, which lists area's two files, and is where ROSTER runs; disk is where
    // the links lead.
    void SetUp() override
    {
        makeDirectory("area", {"one.zip", "two.zip"});
        makeDirectory("work", {});
        makeDirectory("disk", {});
        m_dir.write("work/FILES.CTL", m_dir.dir() + "area\n");
    }

    std::filesystem::path work() const { return m_dir / "work"; }
    std::filesystem::path disk() const { return m_dir / "disk"; }

    // Fails the test unless each link still reads as it was made.
    static void expectLinks(const Links& links)
    {
        // An ASSERT failure inside this helper ends only the helper, so later links go unchecked
        // after one was replaced.
        for (const auto& [link, text] : links) {
            ASSERT_TRUE(std::filesystem::is_symlink(link)) << link << " was replaced";
            EXPECT_EQ(std::filesystem::read_symlink(link).string(), text) << link;
        }
    }

    // Names of the index's entries in key order.
    static std::vector<std::string> indexedNames(const std::filesystem::path& index)
    {
        std::vector<std::string> names;
        for (const IndexEntry& entry : ReadIndex(index))
            names.push_back(entry.name);
        return names;
    }

    // A build that followed the links put the new index at disk/FILES.VSK;
    // a refused one failed and left the old one there.
    void expectBuild(const RosterRun& run, bool followed) const
    {
        if (followed) {
            EXPECT_EQ(run.exitCode, 0) << run.output;
            EXPECT_EQ(indexedNames(disk() / "FILES.VSK"), (std::vector<std::string>{"one.zip", "two.zip"}));
        } else {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE(run.output.find(createError), std::string::npos) << run.output;
            EXPECT_EQ(m_dir.read("disk/FILES.VSK"), m_oldIndex);
        }
    }

    const std::string m_oldIndex = "an index of yesterday";
};

TEST_F(RosterLinkTest, ARebuildThroughTheUsersLinkReplacesWhatItLeadsTo)
{
    // Each case gives the links to make and the file they finally lead to; in the chain,
    // store/roster.idx is taken from index.lnk's folder, disk.
    struct Case {
        const char* why;
        Links links;
        std::filesystem::path target;
    } cases[] = {
        {"relative link text", {{work() / "FILES.VSK", "../disk/FILES.VSK"}}, disk() / "FILES.VSK"},
        {"absolute link text", {{work() / "FILES.VSK", (disk() / "FILES.VSK").string()}}, disk() / "FILES.VSK"},
        {"a chain, each relative text taken from its link's folder",
         {{work() / "FILES.VSK", "../disk/index.lnk"}, {disk() / "index.lnk", "store/roster.idx"}},
         disk() / "store" / "roster.idx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove(work() / "FILES.VSK");
        std::filesystem::remove_all(disk());
        std::filesystem::create_directories(c.target.parent_path());
        WriteFileBytes(c.target, m_oldIndex);
        // A killed build's file beside the target, which this build clears.
        const std::filesystem::path stale =
            c.target.parent_path() / ("." + c.target.filename().string() + ".vsk-tmp.k1LLed");
        WriteFileBytes(stale, "half an index");
        // Dated two hours back, past the hour after which a build removes such files.
        const std::time_t hoursAgo = std::time(nullptr) - 7200;
        const struct timespec times[2] = {{hoursAgo, 0}, {hoursAgo, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, stale.c_str(), times, 0), 0);
        for (const auto& [link, text] : c.links)
            std::filesystem::create_symlink(text, link);

        RosterRun run = RunRoster(work());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // The links must stay links with their text; only the file they lead to is replaced.
        expectLinks(c.links);
        EXPECT_EQ(indexedNames(c.target), (std::vector<std::string>{"one.zip", "two.zip"}));
        // No build file is left beside the links or beside the target.
        EXPECT_EQ(TemporaryFilesIn(work()), std::vector<std::string>());
        EXPECT_EQ(TemporaryFilesIn(c.target.parent_path()), std::vector<std::string>());
    }
}

// A link in a folder that the accounts of a group can write to is not
// followed, whoever made it or owns the folder.
TEST_F(RosterLinkTest, WhoMadeALinkDecidesWhetherTheBuildFollowsIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another account";

    const uid_t user = ::geteuid();
    const std::filesystem::path first = work() / "FILES.VSK";
    const std::filesystem::path second = disk() / "index.lnk";
    // work/FILES.VSK leads to disk/index.lnk, which leads to disk/FILES.VSK.
    const Links links = {{first, "../disk/index.lnk"}, {second, "FILES.VSK"}};
    struct Case {
        const char* why;
        uid_t firstOwner;
        uid_t secondOwner;
        uid_t diskOwner;
        bool followed;
    } cases[] = {
        {"a stranger's link in the current directory", stranger, user, user, false},
        {"a stranger's link further down the chain", user, stranger, user, false},
        {"a stranger's link in a folder of the stranger's", user, stranger, stranger, false},
        {"the user's links, which a stranger may have moved there", user, user, user, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove(first);
        std::filesystem::remove(second);
        m_dir.write("disk/FILES.VSK", m_oldIndex);
        for (const auto& [link, text] : links)
            std::filesystem::create_symlink(text, link);
        // lchown changes the owner of the link itself, not of what it leads to.
        ASSERT_EQ(::lchown(first.c_str(), c.firstOwner, ::getegid()), 0);
        ASSERT_EQ(::lchown(second.c_str(), c.secondOwner, ::getegid()), 0);
        ASSERT_EQ(::chown(disk().c_str(), c.diskOwner, ::getegid()), 0);
        // Both folders are made writable by another account's group before ROSTER runs; in every
        // case the build is refused.
        ASSERT_TRUE(ShareWithForeignGroup(work()));
        ASSERT_TRUE(ShareWithForeignGroup(disk()));

        RosterRun run = RunRoster(work());
        expectLinks(links);
        // Nothing was replaced or left beside the links in either folder.
        EXPECT_EQ(Listing(work()), (std::vector<std::string>{"FILES.CTL", "FILES.VSK"}));
        EXPECT_EQ(Listing(disk()), (std::vector<std::string>{"FILES.VSK", "index.lnk"}));
        expectBuild(run, c.followed);
    }
}

// The user's FILES.VSK leads into a folder in a shared one, whose name
// another account that can write the shared folder replaced with its link to
// a folder of the user's.
TEST_F(RosterLinkTest, TheLastFolderOfTheUsersLinkIsJudgedLikeTheLinkItself)
{
    SKIP_WITHOUT_FOREIGN_LINKS();
    const Links links = {{work() / "FILES.VSK", "../shared/idx/FILES.VSK"}};
    // work/FILES.VSK is the user's link into shared/idx, which another account then makes a link
    // to disk.
    std::filesystem::create_symlink("../shared/idx/FILES.VSK", work() / "FILES.VSK");
    makeDirectory("shared", {});
    ASSERT_TRUE(ShareWithForeignGroup(m_dir / "shared"));
    ASSERT_TRUE(MakeForeignLink(disk(), m_dir / "shared" / "idx"));
    m_dir.write("disk/FILES.VSK", m_oldIndex);

    RosterRun run = RunRoster(work());

    expectBuild(run, false);
    expectLinks(links);
    // Refused: disk/FILES.VSK keeps the old text and no other file appears in disk.
    EXPECT_EQ(Listing(disk()), std::vector<std::string>{"FILES.VSK"});
}

// The user keeps a link in a list folder shared with the mailer's group to
// a file in a folder of the user's own; another account of the group moves
// it to FILES.VSK of another such folder, where the index is built: the
// build replaces nothing of the user's and says that it failed.
TEST_F(RosterLinkTest, AUsersLinkThatAnotherAccountMovedToTheIndexNameReceivesNoIndex)
{
    SKIP_WITHOUT_OTHER_ACCOUNT();
    const std::filesystem::path home = m_dir / "home";
    const std::filesystem::path store = home / "store";
    const std::filesystem::path lists = home / "lists";
    const std::filesystem::path areas = home / "areas";
    for (const std::filesystem::path& folder : {store, lists, areas})
        std::filesystem::create_directories(folder);
    // store is the user's alone; lists and areas can also be written by the other account.
    ASSERT_EQ(::chmod(store.c_str(), 0700), 0);
    ASSERT_TRUE(ShareWithOtherAccount(lists));
    ASSERT_TRUE(ShareWithOtherAccount(areas));
    WriteFileBytes(areas / "FILES.CTL", m_dir.dir() + "area\n");
    const std::string list = "NEWFILES.ZIP Area list of the box\r\n";
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"a link with the file's full path", (store / "BOX.LST").string()},
        {"a link relative to its folder", "../store/BOX.LST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        WriteFileBytes(store / "BOX.LST", list);
        ASSERT_EQ(::chmod((store / "BOX.LST").c_str(), 0600), 0);
        std::filesystem::remove(areas / "FILES.VSK");
        std::filesystem::create_symlink(c.text, lists / "BOX.LST");
        // The other account moves the user's link to the index's name in areas, where ROSTER then
        // builds.
        ASSERT_TRUE(MoveAsOtherAccount(lists / "BOX.LST", areas / "FILES.VSK"));

        RosterRun run = RunRoster(areas);

        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(createError), std::string::npos) << run.output;
        EXPECT_TRUE(ReadFileBytes(store / "BOX.LST") == list) << "the index took the place of the user's file";
        struct stat info {};
        ASSERT_EQ(::stat((store / "BOX.LST").c_str(), &info), 0);
        // The file's mode must also be unchanged.
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        expectLinks({{areas / "FILES.VSK", c.text}});
        EXPECT_EQ(Listing(store), std::vector<std::string>{"BOX.LST"});
        EXPECT_EQ(Listing(areas), (std::vector<std::string>{"FILES.CTL", "FILES.VSK"}));
    }
}

// Another account that can write the index's folder exchanges its link with
// the build file right after the build made it: the index must not go where
// the link leads, nor the link take FILES.VSK's place.
TEST_F(RosterLinkTest, ALinkPutAtTheBuildFilesNameReceivesNothing)
{
    SKIP_WITHOUT_FOREIGN_LINKS();
    // work becomes writable by its group, as a folder another account could act in.
    ASSERT_EQ(::chmod(work().c_str(), 0775), 0);
    m_dir.write("work/FILES.VSK", m_oldIndex);
    m_dir.write("disk/profile", "export PATH\n");
    // planted is another account's link to disk/profile, ready to be swapped in.
    ASSERT_TRUE(MakeForeignLink(disk() / "profile", work() / "planted"));
    bool swapped = false;
    const auto exchange = [&] {
        const std::vector<std::string> made = TemporaryFilesIn(work());
        ASSERT_EQ(made.size(), 1u);
        // RENAME_EXCHANGE swaps the two names in one step: the build file's name now holds the
        // link, and planted holds the build file.
        swapped = ::renameat2(AT_FDCWD, (work() / "planted").c_str(), AT_FDCWD, (work() / made[0]).c_str(),
                              RENAME_EXCHANGE)
                  == 0;
    };

    const RosterRun run = RunStoppedRoster(work(), {exchange});

    ASSERT_TRUE(swapped);
    // Neither the file the link leads to nor FILES.VSK's name may receive the build's result.
    EXPECT_EQ(m_dir.read("disk/profile"), "export PATH\n");
    EXPECT_FALSE(std::filesystem::is_symlink(work() / "FILES.VSK"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(createError), std::string::npos) << run.output;
    EXPECT_EQ(m_dir.read("work/FILES.VSK"), m_oldIndex);
}

TEST_F(RosterLinkTest, AChainIsFollowedAsFarAsTheKernelFollowsOne)
{
    // The kernel's MAXSYMLINKS.
    constexpr int kernelLinkLimit = 40;
    struct Case {
        const char* why;
        int links;
        bool loop;
        bool followed;
    } cases[] = {
        {"the longest chain the kernel follows", kernelLinkLimit, false, true},
        {"one link more", kernelLinkLimit + 1, false, false},
        {"a loop", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts with only FILES.CTL in work.
        for (const auto& entry : std::filesystem::directory_iterator(work())) {
            if (entry.path().filename() != "FILES.CTL")
                std::filesystem::remove(entry.path());
        }
        m_dir.write("disk/FILES.VSK", m_oldIndex);
        // FILES.VSK -> l1 -> l2 -> ... -> the index on the disk, or back to FILES.VSK.
        Links links;
        // With 40 links, l39 is the last and leads to the disk; with 41, l40 does, one link past
        // what the kernel follows; the loop case has only FILES.VSK and l1.
        for (int i = 0; i < c.links; ++i) {
            const std::string name = i == 0 ? "FILES.VSK" : "l" + std::to_string(i);
            const bool last = i == c.links - 1;
            const std::string text = !last ? "l" + std::to_string(i + 1) : c.loop ? "FILES.VSK" : "../disk/FILES.VSK";
            links.emplace_back(work() / name, text);
            std::filesystem::create_symlink(text, work() / name);
        }

        RosterRun run = RunRoster(work());
        expectLinks(links);
        EXPECT_EQ(Listing(disk()), std::vector<std::string>{"FILES.VSK"});
        // Only the 40-link chain is followed; the longer chain and the loop leave the old index.
        expectBuild(run, c.followed);
    }
}

} // namespace
