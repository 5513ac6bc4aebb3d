/*
 * Checks QueryFileType, which classifies a file by its first bytes as an archive kind, text,
 * binary or none. Hand-built byte strings cover each rule together with its near misses. Archives
 * made by real archivers and by the ZooWriter and RarWriter fixtures confirm the same kinds on
 * genuine files. The last two tests cover names that cannot be opened or are not regular files,
 * including links.
 */
#include "FileType.h"

#include "ArchiveFixtures.h"
#include "File.h"
#include "PlantedPipe.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A level-0 LHA header start for the given method, with its checksum.
std::string LhaHeader(char method, bool rightChecksum = true)
{
    std::string header = std::string("\x00\x00-lh", 5) + method + "-";
    header += std::string(14, '\0') + "\x08" + "LIST.TXT" + "\x12\x34";
    // Byte 0 holds the header length less its first two bytes: 7 + 14 + 1 + 8 + 2 = 32, so 30.
    header[0] = static_cast<char>(header.size() - 2);
    // Byte 1 is the sum modulo 256 of every byte from index 2 on; adding 1 yields a header whose
    // checksum fails.
    unsigned char sum = 0;
    for (std::size_t i = 2; i < header.size(); ++i)
        sum = static_cast<unsigned char>(sum + header[i]);
    header[1] = static_cast<char>(rightChecksum ? sum : sum + 1);
    return header + std::string(40, 'x');
}

TEST(QueryFileType, ClassifiesByTheFirstBytes)
{
    // Text allows TAB, FF, CR, LF and code-page bytes. A NUL or an escape makes a file binary, but
    // only within the first 128 bytes. An empty file counts as text, and the ARC mark needs enough
    // bytes after it: 25 bytes in all pass and 10 do not.
    struct Case {
        std::string bytes;
        TFileType type;
        const char* why;
    } cases[] = {
        {std::string("Rar!\x1a\x07\x00", 7) + "rest", ftRar, "the RAR marker block"},
        {std::string("Rar!\x1a\x07", 6), ftBinary, "a marker cut short"},
        {LhaHeader('5'), ftLha, "an LHA header of method lh5"},
        {LhaHeader('0'), ftLzh, "method lh0 is LZH"},
        {LhaHeader('1'), ftLzh, "method lh1 is LZH"},
        {LhaHeader('5', false), ftBinary, "an LHA header whose checksum does not match"},
        {std::string("\x60\xea\x29\x00", 4), ftArj, "the ARJ header id"},
        {"PKZIP 2.04g packs files\r\n", ftZip, "a list whose first line starts with PK"},
        {"ZOO archiver for DOS\r\n", ftZoo, "a list whose first line starts with ZOO"},
        {"\x1a\x08" + std::string(23, 'a'), ftArc, "the ARC mark with room for a header"},
        {"\x1a\x08" + std::string(8, 'a'), ftBinary, "the ARC mark in a file of 10 bytes"},
        {"FILES.TXT\t1234\f\r\n\x84\x94\x81\xe1 \xc4\xcd\xb3\r\n", ftText,
         "TAB, FF, CR, LF and code-page bytes are text"},
        {std::string("FILES.TXT 1234\0\r\n", 17), ftBinary, "a NUL among the first bytes"},
        {"line\x1b[0m\r\n", ftBinary, "an escape character"},
        {std::string(128, 'a') + std::string("\0\x01", 2), ftText, "control bytes after the first 128"},
        {"", ftText, "an empty file"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // One file is rewritten for each case.
        dir.write("file", c.bytes);
        EXPECT_EQ(QueryFileType((dir / "file").c_str()), c.type) << c.why;
    }
}

TEST(QueryFileType, RecognisesRealArchives)
{
    TempDir dir;
    dir.write("FILES.TXT", std::string(50, 'F') + "\r\n" + std::string(2000, 'x'));
    struct Case {
        std::vector<std::string> argv;
        const char* archive;
        TFileType type;
    } cases[] = {
        {{"zip", "-q", "list.zip", "FILES.TXT"}, "list.zip", ftZip},
        {{"arj", "a", "-y", "list.arj", "FILES.TXT"}, "list.arj", ftArj},
        {{"arc", "a", "list.arc", "FILES.TXT"}, "list.arc", ftArc},
        {{"lha", "a1", "list.lzh", "FILES.TXT"}, "list.lzh", ftLha},
        {{"lha", "az0", "stored.lzh", "FILES.TXT"}, "stored.lzh", ftLzh},
    };
    for (const Case& c : cases) {
        // The archiver runs inside dir, and a nonzero exit code stops the test.
        ASSERT_EQ(RunProgram(dir.path(), c.argv).exitCode, 0) << c.archive;
        EXPECT_EQ(QueryFileType((dir / c.archive).c_str()), c.type) << c.archive;
    }

    ZooWriter zoo;
    zoo.add({"FILES.TXT", "files"});
    dir.write("list.zoo", zoo.bytes());
    EXPECT_EQ(QueryFileType((dir / "list.zoo").c_str()), ftZoo);
    RarWriter rar;
    rar.addFile({"FILES.TXT", "files"});
    dir.write("list.rar", rar.bytes());
    EXPECT_EQ(QueryFileType((dir / "list.rar").c_str()), ftRar);
}

TEST(QueryFileType, IsNoneForWhatCannotBeOpened)
{
    TempDir dir;
    EXPECT_EQ(QueryFileType((dir / "missing").c_str()), ftNone);
    EXPECT_EQ(QueryFileType(dir.path().c_str()), ftNone) << "a directory";

    dir.write("locked", "text");
    CFile holder(32768);
    // A file held open with reads denied cannot be examined, so it is none until the holder closes
    // it.
    ASSERT_EQ(holder.Open((dir / "locked").c_str(), CFile::readOnly + CFile::denyRead), 0);
    EXPECT_EQ(QueryFileType((dir / "locked").c_str()), ftNone) << "held open denying reads";
    holder.Close();
    EXPECT_EQ(QueryFileType((dir / "locked").c_str()), ftText);
}

// The folder where the mailer drops received lists is shared with other
// accounts: a pipe at a list's name, or a device, is no list, also behind a
// link; a link to a list is read as the list.
TEST(QueryFileType, ALinkLeadsToTheListButAPipeOrADeviceIsNone)
{
    TempDir dir;
    dir.write("list.txt", "a list of the user's");
    // waited() turns true if the query blocked on the pipe, so the kind must be decided without
    // waiting there.
    PlantedPipe pipe(dir / "pipe");
    std::filesystem::create_symlink(dir / "pipe", dir / "link-to-pipe");
    std::filesystem::create_symlink("/dev/zero", dir / "link-to-device");
    std::filesystem::create_symlink(dir / "list.txt", dir / "link");
    const struct {
        const char* name;
        TFileType type;
    } cases[] = {
        {"pipe", ftNone}, {"link-to-pipe", ftNone}, {"link-to-device", ftNone}, {"link", ftText},
    };
    for (const auto& c : cases)
        EXPECT_EQ(int(QueryFileType((dir / c.name).c_str())), int(c.type)) << c.name;
    EXPECT_FALSE(pipe.waited()) << "the query waited at the pipe";
}

} // namespace
