/*
 * Exercises CFile, a buffered file whose buffer size is passed to the constructor, against real
 * files in a temporary directory. Gets, Read, Seek and Tell share one position and one buffer.
 * Write, Puts, WriteLn and PutChar are checked against the bytes on disk right after each call.
 * Buffers of 2 to 7 bytes force refills in the middle of lines and reads, FileAccessWatch counts
 * reads to show when the buffer is reused, and FileGrowthLimit makes writes find no room. Further
 * cases cover open and sharing modes, permissions, a closed object and offsets beyond 4 GB.
 */
#include "File.h"

#include "FileAccessWatch.h"
#include "FileGrowthLimit.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The buffer size most cases use, and the unit in which SeekInsideTheBufferReadsNothingAgain lays
// out its content.
constexpr long bufferSize = 32768;

std::string Path(const TempDir& dir, const char* name)
{
    return (dir / name).string();
}

// Every line Gets returns, with its result, up to and including the final 0.
std::vector<std::pair<std::string, int>> AllLines(CFile& file, int size)
{
    std::vector<std::pair<std::string, int>> lines;
    // Prefilled with 'X' so that only bytes Gets actually writes appear as the line.
    std::vector<char> line(static_cast<size_t>(size) + 1, 'X');
    // At most 100 calls: a Gets that never reports the end with 0 fails the comparison instead of
    // looping forever.
    for (int i = 0; i < 100; ++i) {
        int result = file.Gets(line.data(), size);
        lines.emplace_back(line.data(), result);
        if (result == 0)
            break;
    }
    return lines;
}

// content becomes the file, size is passed to Gets, buffer goes to the CFile constructor, and
// lines lists the expected text and result of each call. A result counts every byte consumed,
// terminators and dropped bytes included, and it is 0 only at the end.
struct GetsCase {
    const char* reason;
    std::string content;
    int size;
    long buffer;
    std::vector<std::pair<std::string, int>> lines;
};

class FileGets : public testing::TestWithParam<GetsCase> {};

TEST_P(FileGets, ReturnsLinesAndConsumedBytes)
{
    const GetsCase& c = GetParam();
    TempDir dir;
    dir.write("list", c.content);
    CFile file(c.buffer);
    ASSERT_EQ(file.Open(Path(dir, "list").c_str(), CFile::readOnly), 0);
    EXPECT_EQ(AllLines(file, c.size), c.lines) << c.reason;
}

const std::string hundred(100, 'x');

// Worked counts: the long line keeps 79 of its 100 bytes, size 80 less one for the terminator, yet
// reports 102, the whole line with CR LF. In "a\r\rbcdef\r\nx\n" at size 5 the two CRs are dropped
// without taking room, so "abcd" is kept and 10 bytes are consumed.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileGets,
    testing::Values(
        GetsCase{"CR LF lines, then an empty line, then the end", "abc\r\n\r\n", 80, bufferSize,
                 {{"abc", 5}, {"", 2}, {"", 0}}},
        GetsCase{"LF alone ends a line too", "one\ntwo\n\n", 80, bufferSize,
                 {{"one", 4}, {"two", 4}, {"", 1}, {"", 0}}},
        GetsCase{"a last line without LF is still a line", "one\r\nlast", 80, bufferSize,
                 {{"one", 5}, {"last", 4}, {"", 0}}},
        GetsCase{"a lone CR inside a line is dropped", "a\rb\r\n", 80, bufferSize,
                 {{"ab", 5}, {"", 0}}},
        GetsCase{"a long line keeps size - 1 bytes and skips the rest", hundred + "\r\nnext\r\n", 80,
                 bufferSize, {{std::string(79, 'x'), 102}, {"next", 6}, {"", 0}}},
        GetsCase{"a line exactly size - 1 long is kept whole", "abcd\nef\n", 5, bufferSize,
                 {{"abcd", 5}, {"ef", 3}, {"", 0}}},
        GetsCase{"dropped CRs take no room in the line", "a\r\rbcdef\r\nx\n", 5, bufferSize,
                 {{"abcd", 10}, {"x", 2}, {"", 0}}},
        GetsCase{"a long line crossing the refills of a tiny buffer is cut once", "ab\rcdefgh\r\nij\n", 5, 2,
                 {{"abcd", 11}, {"ij", 3}, {"", 0}}},
        GetsCase{"an empty file gives the end at once", "", 80, bufferSize, {{"", 0}}},
        GetsCase{"lines cross the refills of a tiny buffer", "first line\r\nsecond\r\n", 80, 3,
                 {{"first line", 12}, {"second", 8}, {"", 0}}},
        GetsCase{"code-page bytes and NUL-free binary pass unchanged", "\x8e\x84\xe1\xff\n", 80,
                 bufferSize, {{"\x8e\x84\xe1\xff", 5}, {"", 0}}}));

TEST(File, ReadReturnsWhatIsThereAndThenNothing)
{
    TempDir dir;
    dir.write("data", "0123456789");
    // A 4-byte buffer makes the second Read span refills: 3 + 7 = 10 bytes, the whole file.
    CFile file(4);
    ASSERT_EQ(file.Open(Path(dir, "data").c_str(), CFile::readOnly), 0);
    char data[32] = {};
    EXPECT_EQ(file.Read(data, 3), 3);
    EXPECT_EQ(file.Read(data + 3, 20), 7);
    EXPECT_EQ(std::string(data), "0123456789");
    EXPECT_TRUE(file.Eof());
    // Past the end, Read returns 0.
    EXPECT_EQ(file.Read(data, 5), 0);
}

TEST(File, ReadsLongerThanTheBufferKeepThePlaceForWhatFollows)
{
    TempDir dir;
    dir.write("data", "0123456789abcdef\nline two\n");
    // The first Read of 2 leaves 2 bytes in the 4-byte buffer. The second Read takes those 2 and
    // then reads 10 more, and Tell must still say 14 so that Gets resumes at 'e'.
    CFile file(4);
    ASSERT_EQ(file.Open(Path(dir, "data").c_str(), CFile::readOnly), 0);
    char data[32] = {};
    EXPECT_EQ(file.Read(data, 2), 2);
    EXPECT_EQ(file.Read(data + 2, 12), 12) << "the buffer's rest, then straight from the file";
    EXPECT_EQ(std::string(data), "0123456789abcd");
    EXPECT_EQ(file.Tell(), 14);
    char line[32];
    // 3 is "ef" plus its LF.
    EXPECT_EQ(file.Gets(line, sizeof line), 3);
    EXPECT_STREQ(line, "ef");
    // A backward seek must make the next Read start at offset 1, whatever the buffer held.
    EXPECT_EQ(file.Seek(1), 1);
    char again[8] = {};
    EXPECT_EQ(file.Read(again, 6), 6);
    EXPECT_STREQ(again, "123456");
}

TEST(File, SeekMovesWithinTheFileAndRefusesBeyondIt)
{
    TempDir dir;
    dir.write("data", "0123456789");
    CFile file(bufferSize);
    ASSERT_EQ(file.Open(Path(dir, "data").c_str(), CFile::normal), 0);
    char c = 0;
    EXPECT_EQ(file.Seek(4), 4);
    file.Read(&c, 1);
    EXPECT_EQ(c, '4');

    // Refused seeks keep the position and report it, which differs from the
    // offset asked for.
    EXPECT_EQ(file.Seek(11), 5);
    // 5 because the Read at offset 4 advanced the position by one.
    EXPECT_EQ(file.Seek(-1), 5);
    file.Read(&c, 1);
    EXPECT_EQ(c, '5');

    // The length itself is a valid place: a write there appends.
    EXPECT_EQ(file.Seek(10), 10);
    EXPECT_EQ(file.Write("AB", 2), 2);
    EXPECT_EQ(file.Length(), 12);
    // After the append, 12 is the length, so seeking there is allowed.
    EXPECT_EQ(file.Seek(12), 12);
    EXPECT_EQ(dir.read("data"), "0123456789AB");
}

TEST(File, SeekInsideTheBufferReadsNothingAgain)
{
    TempDir dir;
    // A repeating alphabet, so any 4 bytes show their offset modulo 26.
    std::string content(3 * bufferSize, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>('a' + i % 26);
    dir.write("data", content);
    CFile file(bufferSize);
    ASSERT_EQ(file.Open(Path(dir, "data").c_str(), CFile::readOnly), 0);
    // take() is called once after the filling Read, so that read is not counted below.
    FileAccessWatch watch(dir.path());
    char bytes[8] = {};
    ASSERT_EQ(file.Seek(bufferSize + 100), bufferSize + 100);
    ASSERT_EQ(file.Read(bytes, 4), 4);
    watch.take();
    // The buffer now holds the bytes from bufferSize + 100 on: forwards, backwards,
    // to its last bytes and to its start.
    for (long offset : {bufferSize + 5000, bufferSize + 200, 2 * bufferSize + 96, bufferSize + 100}) {
        ASSERT_EQ(file.Seek(offset), offset);
        ASSERT_EQ(file.Read(bytes, 4), 4);
        EXPECT_EQ(std::string(bytes, 4), content.substr(static_cast<std::size_t>(offset), 4)) << offset;
    }
    // No reads at all means all four seeks were served from the buffer.
    EXPECT_EQ(watch.take()["data"].reads, 0);
    // Offset 10 lies before the buffer, so exactly one read is expected.
    ASSERT_EQ(file.Seek(10), 10);
    ASSERT_EQ(file.Read(bytes, 4), 4);
    EXPECT_EQ(std::string(bytes, 4), content.substr(10, 4));
    EXPECT_EQ(watch.take()["data"].reads, 1) << "outside the buffer the file is read";
}

TEST(File, WritesReachTheFileBeforeClose)
{
    TempDir dir;
    CFile file(bufferSize);
    ASSERT_EQ(file.Open(Path(dir, "out").c_str(), CFile::create), 0);
    // The bytes are on disk at once, with no Close in between.
    EXPECT_EQ(file.Puts("abc"), 3);
    EXPECT_EQ(dir.read("out"), "abc");
    // WriteLn adds CR LF: "x" counts 3 and the empty line counts 2.
    EXPECT_EQ(file.WriteLn("x"), 3);
    // Only the low byte of the int is written: 0x100 + 'z' puts a single 'z' and returns 1.
    EXPECT_EQ(file.PutChar(0x100 + 'z'), 1);
    EXPECT_EQ(file.WriteLn(""), 2);
    EXPECT_EQ(dir.read("out"), "abcx\r\nz\r\n");

    // A second object sees the content at once.
    CFile reader(bufferSize);
    ASSERT_EQ(reader.Open(Path(dir, "out").c_str(), CFile::readOnly), 0);
    EXPECT_EQ(reader.Length(), 9);
}

TEST(File, WritesLongerThanTheBufferArriveWhole)
{
    TempDir dir;
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += static_cast<char>('a' + i % 26);
    // The 990-byte write is far larger than the 7-byte buffer and must still land whole and in
    // order.
    CFile file(7);
    ASSERT_EQ(file.Open(Path(dir, "out").c_str(), CFile::create), 0);
    EXPECT_EQ(file.Write(text.data(), 10), 10);
    EXPECT_EQ(file.Write(text.data() + 10, 990), 990);
    EXPECT_EQ(file.Length(), 1000);
    EXPECT_EQ(file.Tell(), 1000);
    EXPECT_EQ(dir.read("out"), text);

    EXPECT_EQ(file.Seek(0), 0);
    std::string back(1000, '\0');
    EXPECT_EQ(file.Read(back.data(), 1000), 1000);
    EXPECT_EQ(back, text);
}

TEST(File, WriteInTheMiddleOverwritesOnlyItsBytesAndReadingGoesOn)
{
    TempDir dir;
    dir.write("data", "0123456789");
    CFile file(bufferSize);
    ASSERT_EQ(file.Open(Path(dir, "data").c_str(), CFile::normal), 0);
    char head[3] = {};
    // After 2 bytes are read the position is 2, so the write replaces '2' and '3', and the Read
    // after it continues at offset 4 with "456789".
    file.Read(head, 2);
    EXPECT_EQ(file.Write("xy", 2), 2);
    char rest[7] = {};
    EXPECT_EQ(file.Read(rest, 6), 6);
    EXPECT_EQ(std::string(rest), "456789");
    EXPECT_EQ(file.Seek(0), 0);
    char all[11] = {};
    EXPECT_EQ(file.Read(all, 10), 10);
    EXPECT_EQ(std::string(all), "01xy456789");
    EXPECT_EQ(file.Length(), 10);
    EXPECT_EQ(dir.read("data"), "01xy456789");
}

// result is Open's return, 0 on success and 1 on failure in these cases; writable says whether a
// one-byte write at the end must succeed.
struct OpenCase {
    const char* reason;
    bool exists;
    int mode;
    int result;
    const char* contentAfter;  // null: the file does not exist
    bool writable;
};

class FileOpen : public testing::TestWithParam<OpenCase> {};

TEST_P(FileOpen, MapsModesToAccessAndAction)
{
    const OpenCase& c = GetParam();
    SCOPED_TRACE(c.reason);
    TempDir dir;
    if (c.exists)
        dir.write("f", "old");
    CFile file(bufferSize);
    ASSERT_EQ(file.Open(Path(dir, "f").c_str(), c.mode), c.result);
    if (c.result == 0) {
        EXPECT_STREQ(file.FileName(), Path(dir, "f").c_str());
        // Seeking to the length turns a successful write into an append. contentAfter is therefore
        // "old!" for modes that keep the old bytes and "!" for modes that empty the file.
        EXPECT_EQ(file.Seek(file.Length()), file.Length());
        EXPECT_EQ(file.Write("!", 1), c.writable ? 1 : 0);
    }
    // Close returns 0 even after a failed Open, so it is checked in every case.
    EXPECT_EQ(file.Close(), 0);
    if (c.contentAfter)
        EXPECT_EQ(dir.read("f"), c.contentAfter);
    else
        EXPECT_FALSE(std::filesystem::exists(dir / "f"));
}

// Mode flags are added together. readOnly outranks writeOnly, and createNew refuses an existing
// file even with create set, which leaves "old" untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileOpen,
    testing::Values(
        OpenCase{"normal opens an existing file for writing", true, CFile::normal, 0, "old!", true},
        OpenCase{"normal never creates", false, CFile::normal, 1, nullptr, false},
        OpenCase{"readOnly refuses writes", true, CFile::readOnly, 0, "old", false},
        OpenCase{"readOnly wins over writeOnly", true, CFile::readOnly + CFile::writeOnly, 0, "old",
                 false},
        OpenCase{"writeOnly writes", true, CFile::writeOnly + CFile::denyWrite, 0, "old!", true},
        OpenCase{"create makes a missing file", false, CFile::create, 0, "!", true},
        OpenCase{"create empties an existing file", true, CFile::create, 0, "!", true},
        OpenCase{"create with writeOnly empties too", true, CFile::create + CFile::writeOnly, 0, "!",
                 true},
        OpenCase{"createNew makes a missing file", false, CFile::createNew, 0, "!", true},
        OpenCase{"createNew never opens an existing file", true, CFile::createNew + CFile::create, 1,
                 "old", false}));

TEST(File, OpenRefusesDirectoriesAndKeepsTheObjectAsItWas)
{
    TempDir dir;
    dir.write("f", "content");
    CFile file(bufferSize);
    ASSERT_EQ(file.Open(Path(dir, "f").c_str(), CFile::readOnly), 0);
    char c = 0;
    file.Read(&c, 1);
    // Failed opens of a directory and of a missing name keep the already open file, its name and
    // its position.
    EXPECT_EQ(file.Open(dir.path().c_str(), CFile::readOnly), 1);
    EXPECT_EQ(file.Open(Path(dir, "missing").c_str(), CFile::readOnly), 1);
    EXPECT_STREQ(file.FileName(), Path(dir, "f").c_str());
    EXPECT_EQ(file.Tell(), 1);
    file.Read(&c, 1);
    // 'o' is byte 1 of "content", one past the byte read before the failed opens.
    EXPECT_EQ(c, 'o');
}

TEST(File, ClosedFileDoesNothingHarmful)
{
    TempDir dir;
    dir.write("f", "line\n");
    CFile file(bufferSize);
    // The "junk" shows that Gets on a never-opened object still clears the line.
    char line[8] = "junk";
    EXPECT_EQ(file.Gets(line, sizeof line), 0);
    EXPECT_STREQ(line, "");
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.Read(line, 4), 0);
    EXPECT_EQ(file.Write("x", 1), 0);
    EXPECT_EQ(file.Puts("x"), 0);
    EXPECT_EQ(file.WriteLn("x"), 0);
    EXPECT_EQ(file.PutChar('x'), 0);
    EXPECT_EQ(file.Close(), 0);

    // Opened and closed again, the object is reusable for another file.
    ASSERT_EQ(file.Open(Path(dir, "f").c_str(), CFile::readOnly), 0);
    EXPECT_EQ(file.Close(), 0);
    // After Close the length reads 0 and Gets yields nothing.
    EXPECT_EQ(file.Length(), 0);
    EXPECT_EQ(file.Gets(line, sizeof line), 0);
    ASSERT_EQ(file.Open(Path(dir, "f").c_str(), CFile::readOnly), 0);
    EXPECT_EQ(file.Gets(line, sizeof line), 5);
    EXPECT_STREQ(line, "line");
}

TEST(File, FullDiskShowsInTheCounts)
{
    TempDir dir;
    CFile file(bufferSize);
    ASSERT_EQ(file.Open(Path(dir, "full").c_str(), CFile::writeOnly + CFile::create), 0);
    // While full is in scope the file cannot grow past 0 bytes. Each write call then reports 0
    // bytes, and neither the length nor the position moves.
    const FileGrowthLimit full(0);
    EXPECT_EQ(file.Write("abc", 3), 0);
    EXPECT_EQ(file.Puts("abc"), 0);
    EXPECT_EQ(file.WriteLn("abc"), 0);
    EXPECT_EQ(file.PutChar('a'), 0);
    EXPECT_EQ(file.Length(), 0);
    EXPECT_EQ(file.Tell(), 0);
}

TEST(File, OffsetsBeyondFourGigabytes)
{
    TempDir dir;
    // 5 GiB = 5368709120, beyond both signed and unsigned 32-bit offsets.
    const long big = 5L * 1024 * 1024 * 1024;
    {
        std::filesystem::path path = dir / "big";
        WriteFileBytes(path, "");
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(big));
    }
    CFile file(bufferSize);
    ASSERT_EQ(file.Open(Path(dir, "big").c_str(), CFile::normal), 0);
    EXPECT_EQ(file.Length(), big);
    EXPECT_EQ(file.Seek(big - 2), big - 2);
    // Written at big - 2, "end" plus CR LF is 5 bytes: 2 overwrite the last bytes and 3 extend the
    // file to big + 3.
    EXPECT_EQ(file.WriteLn("end"), 5);
    EXPECT_EQ(file.Length(), big + 3);

    EXPECT_EQ(file.Seek(big - 2), big - 2);
    char line[8];
    EXPECT_EQ(file.Gets(line, sizeof line), 5);
    EXPECT_STREQ(line, "end");
    EXPECT_TRUE(file.Eof());
    // big + 4 is past the end and is refused, and the position after Gets, big + 3, is reported
    // instead.
    EXPECT_EQ(file.Seek(big + 4), big + 3);
}

TEST(File, CreatedFilesGetTheAskedPermissions)
{
    TempDir dir;
    auto mode = [&](const char* name) {
        struct stat info {};
        stat(Path(dir, name).c_str(), &info);
        return info.st_mode & 0777;
    };
    // A umask of 022 makes the plain 0644 predictable, and the old mask is restored at the end.
    mode_t mask = umask(022);

    CFile file(bufferSize);
    ASSERT_EQ(file.Open(Path(dir, "plain").c_str(), CFile::create), 0);
    file.Close();
    EXPECT_EQ(mode("plain"), 0644u);

    ASSERT_EQ(file.Open(Path(dir, "secret").c_str(), CFile::create, IFilePermissions::ownerOnly), 0);
    file.Close();
    EXPECT_EQ(mode("secret"), 0600u);

    // Rewriting an existing readable file with secrets closes it to others.
    dir.write("old", "password");
    std::filesystem::permissions(dir / "old", std::filesystem::perms(0644));
    // The existing 0644 file comes out as 0600 once it is rewritten with ownerOnly.
    ASSERT_EQ(file.Open(Path(dir, "old").c_str(), CFile::create, IFilePermissions::ownerOnly), 0);
    file.Close();
    EXPECT_EQ(mode("old"), 0600u);

    umask(mask);
}

TEST(File, SharingModesHoldBetweenOpenFiles)
{
    TempDir dir;
    dir.write("list", "content");
    const std::string path = Path(dir, "list");

    CFile reader(bufferSize);
    ASSERT_EQ(reader.Open(path.c_str(), CFile::readOnly + CFile::denyWrite), 0);

    CFile other(bufferSize);
    EXPECT_EQ(other.Open(path.c_str(), CFile::readOnly + CFile::denyWrite), 0)
        << "readers that deny writing share the file";
    other.Close();
    EXPECT_EQ(other.Open(path.c_str(), CFile::readOnly), 0);
    other.Close();
    // normal, writeOnly and create all need write access, so each is refused while reader denies
    // writing.
    EXPECT_EQ(other.Open(path.c_str(), CFile::normal), 1);
    EXPECT_EQ(other.Open(path.c_str(), CFile::writeOnly), 1);
    EXPECT_EQ(other.Open(path.c_str(), CFile::create), 1);
    EXPECT_EQ(dir.read("list"), "content") << "a refused create must not empty the file";

    reader.Close();
    // Once reader has closed, a writer gets in, and from then on it shuts out a reader that denies
    // writing.
    EXPECT_EQ(other.Open(path.c_str(), CFile::writeOnly), 0);
    EXPECT_EQ(reader.Open(path.c_str(), CFile::readOnly + CFile::denyWrite), 1)
        << "a writer keeps out readers that deny writing";
}

}
