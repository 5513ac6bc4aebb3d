/*
 * Exercises C_File, a buffered file whose constructor takes the buffer size: opening with flag
 * bits that choose creation, access and the permissions of a new file, reading and writing across
 * buffer windows, Gets for lines with CR, LF or CRLF ends, bounded Seek, and closing on reopen or
 * destruction. Each test works in its own TempDir and checks what reached the disk by reading the
 * file by name, while the handle is open or after it is closed.
 */
#include "C_File.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace {

mode_t modeOf(const std::filesystem::path& path)
{
    struct stat st {};
    // The EXPECT only records a failure; st then stays zeroed, so the mode checks that follow fail
    // too instead of reading garbage.
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode;
}

// Reads the rest of a file through Gets, one "text|consumed" entry per call,
// up to and including the first call that gives 0.
std::string lines(C_File& file, int max)
{
    std::string result;
    char line[300];
    for (;;) {
        // Gets gives the number of bytes it consumed, line end and any skipped rest included, and
        // 0 only at the end of the file, which ends the loop; an empty line still consumes its
        // line end.
        long consumed = file.Gets(line, max);
        result += std::string(line) + "|" + std::to_string(consumed) + " ";
        if (consumed == 0)
            return result;
    }
}

} // namespace

TEST(File, OpenFlagsChooseAccessAndThePermissionsOfACreatedFile)
{
    struct Case {
        int flags;
        bool canRead, canWrite;
        bool ownerRead, ownerWrite;
        const char* why;
    };
    // As the cases show, 0x01 creates or truncates, 0x02 and 0x04 take owner read and write
    // permission off the created file without limiting the handle, 0x08 opens for reading only,
    // 0x10 for writing only, and with both 0x08 and 0x10 reading wins.
    const Case cases[] = {
        {0x01, true, true, true, true, "create: read and write"},
        {0x01 | 0x02, true, true, false, true, "no read permission"},
        {0x01 | 0x04, true, true, true, false, "read-only file, still written through the handle"},
        {0x01 | 0x02 | 0x04, true, true, false, false, "no permission at all"},
        {0x01 | 0x08, true, false, true, true, "created for reading only"},
        {0x01 | 0x10, false, true, true, true, "created for writing only"},
        {0x01 | 0x08 | 0x10, true, false, true, true, "reading only wins"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        C_File file(64);
        ASSERT_EQ(file.Open((dir / "f").c_str(), c.flags), 0) << c.why;
        EXPECT_EQ(file.Write("abc", 3), c.canWrite ? 3 : 0) << c.why;
        file.Seek(0);
        char got[4] = {};
        // Reading back needs both a write that succeeded and read access; a write-only handle
        // reads 0 bytes.
        EXPECT_EQ(file.Read(got, 3), c.canWrite && c.canRead ? 3 : 0) << c.why;
        file.Close();

        mode_t mode = modeOf(dir / "f");
        EXPECT_EQ((mode & S_IRUSR) != 0, c.ownerRead) << c.why;
        EXPECT_EQ((mode & S_IWUSR) != 0, c.ownerWrite) << c.why;
        // No created file is executable, whatever the flags.
        EXPECT_EQ(mode & (S_IXUSR | S_IXGRP | S_IXOTH), 0u) << c.why;
        // Only root reads a file by name without read permission; the owner gives
        // itself that permission to see what reached the file.
        ASSERT_EQ(::chmod((dir / "f").c_str(), mode | S_IRUSR), 0) << c.why;
        EXPECT_EQ(ReadFileBytes(dir / "f"), c.canWrite ? "abc" : "") << c.why;
    }
}

TEST(File, OpeningAnExistingFile)
{
    TempDir dir;
    dir.write("f", "hello");
    C_File file(64);
    char got[8] = {};

    ASSERT_EQ(file.Open((dir / "f").c_str(), 0x08), 0);
    EXPECT_EQ(file.Read(got, 8), 5);
    EXPECT_EQ(std::string(got, 5), "hello");
    EXPECT_EQ(file.Write("x", 1), 0);
    EXPECT_EQ(file.Close(), -1); // the refused byte could not be written back

    // 0x10 opens an existing file without truncating it, so one byte overwrites the first and
    // "hello" becomes "Jello".
    ASSERT_EQ(file.Open((dir / "f").c_str(), 0x10), 0);
    EXPECT_EQ(file.Read(got, 1), 0);
    EXPECT_EQ(file.Write("J", 1), 1);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(dir.read("f"), "Jello");

    // Flags 0 open for reading and writing and keep the content; seeking to the length, 5, makes
    // the write append.
    ASSERT_EQ(file.Open((dir / "f").c_str(), 0), 0);
    EXPECT_EQ(file.Seek(5), 5);
    EXPECT_EQ(file.Write("!", 1), 1);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(dir.read("f"), "Jello!");

    // 0x01 on an existing file truncates it to nothing.
    ASSERT_EQ(file.Open((dir / "f").c_str(), 0x01), 0);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(dir.read("f"), "");

    // Failed opens return -1 and leave nothing open, so Read and Write give 0 and Close has
    // nothing to report.
    EXPECT_EQ(file.Open((dir / "missing").c_str(), 0), -1);
    EXPECT_EQ(file.Open((dir / "missing").c_str(), 0x08), -1);
    EXPECT_EQ(file.Open((dir / "no" / "such").c_str(), 0x01), -1);
    EXPECT_EQ(file.Read(got, 1), 0);
    EXPECT_EQ(file.Write("x", 1), 0);
    EXPECT_EQ(file.Close(), 0);
}

TEST(File, GetsReadsLinesWithAnyLineEnd)
{
    struct Case {
        const char* bytes;
        int max;
        const char* expected;
    };
    // Entries read "text|consumed": with max 3, "abcdef\nx" keeps two characters plus the
    // terminator yet consumes all 7 bytes of the line; a lone CR, as in "a\rb\r\n", ends no line
    // and is dropped from the text; max 1 leaves room for the terminator only.
    const Case cases[] = {
        {"ab\r\ncd", 80, "ab|4 cd|2 |0 "},
        {"ab\ncd\n", 80, "ab|3 cd|3 |0 "},
        {"abcdef\nx", 3, "ab|7 x|1 |0 "},
        {"\n\r\n\n", 80, "|1 |2 |1 |0 "},
        {"a\rb\r\n", 80, "ab|5 |0 "},
        {"", 80, "|0 "},
        {"abc", 1, "|3 |0 "},
    };
    // Buffers of 1 and 3 bytes split CRLF pairs and lines across refills, which must not change
    // any result.
    for (long bufferSize : {1L, 3L, 4096L}) {
        for (const Case& c : cases) {
            TempDir dir;
            dir.write("list", c.bytes);
            C_File file(bufferSize);
            ASSERT_EQ(file.Open((dir / "list").c_str(), 0x08), 0);
            EXPECT_EQ(lines(file, c.max), c.expected) << c.bytes << " with a buffer of " << bufferSize;
        }
    }
}

TEST(File, GetsSkipsTheRestOfALongLine)
{
    TempDir dir;
    std::string longLine(10000, 'x');
    dir.write("list", "first\r\n" + longLine + "\r\nlast\r\n");
    C_File file(512);
    ASSERT_EQ(file.Open((dir / "list").c_str(), 0x08), 0);
    // 256 bytes hold 255 characters and the terminator; the count 10002 is the 10000 x's plus
    // CRLF, so the next call starts at "last".
    EXPECT_EQ(lines(file, 256), "first|7 " + std::string(255, 'x') + "|10002 last|6 |0 ");
}

TEST(File, WritesReachTheFileAtOnceAcrossWindows)
{
    TempDir dir;
    C_File file(4);
    ASSERT_EQ(file.Open((dir / "f").c_str(), 0x01), 0);
    // A 10-byte write through a 4-byte window is already on disk before any Close.
    EXPECT_EQ(file.Write("0123456789", 10), 10);
    EXPECT_EQ(dir.read("f"), "0123456789");
    EXPECT_EQ(file.Puts("ab"), 2);
    // WriteLn adds CR LF, so "cd" counts 4.
    EXPECT_EQ(file.WriteLn("cd"), 4);
    EXPECT_EQ(file.PutChar('z'), 1);
    EXPECT_EQ(dir.read("f"), "0123456789abcd\r\nz");

    // Overwriting in the middle keeps what follows.
    EXPECT_EQ(file.Seek(3), 3);
    EXPECT_EQ(file.Write("XYZUVW", 6), 6);
    char got[32] = {};
    // The file is 17 bytes and the write left the position at 9, so 8 bytes remain.
    EXPECT_EQ(file.Read(got, 32), 8);
    EXPECT_EQ(std::string(got, 8), "9abcd\r\nz");
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(dir.read("f"), "012XYZUVW9abcd\r\nz");
}

TEST(File, ReadAndWriteMixAcrossWindows)
{
    TempDir dir;
    dir.write("f", "abcdefghij");
    C_File file(3);
    ASSERT_EQ(file.Open((dir / "f").c_str(), 0), 0);
    char got[8] = {};
    EXPECT_EQ(file.Read(got, 4), 4);
    EXPECT_EQ(std::string(got, 4), "abcd");
    // After reading 4 bytes the position is 4, so "12" overwrites "ef" instead of going to the end
    // of the file.
    EXPECT_EQ(file.Write("12", 2), 2);
    EXPECT_EQ(file.Read(got, 8), 4);
    EXPECT_EQ(std::string(got, 4), "ghij");
    // A write at the end of the file appends.
    EXPECT_EQ(file.Write("end", 3), 3);
    EXPECT_EQ(file.Read(got, 1), 0);
    file.Close();
    EXPECT_EQ(dir.read("f"), "abcd12ghijend");
}

TEST(File, SeekMovesOnlyWithinTheFile)
{
    TempDir dir;
    dir.write("f", "0123456789");
    C_File file(4);
    EXPECT_EQ(file.Seek(3), 0); // nothing open
    ASSERT_EQ(file.Open((dir / "f").c_str(), 0x08), 0);
    EXPECT_EQ(file.Seek(6), 6);
    // An offset beyond the length or below 0 leaves the position at 6 and returns it; 10, equal to
    // the length, is accepted.
    EXPECT_EQ(file.Seek(11), 6);
    EXPECT_EQ(file.Seek(-1), 6);
    char got[4] = {};
    EXPECT_EQ(file.Read(got, 4), 4);
    EXPECT_EQ(std::string(got, 4), "6789");
    EXPECT_EQ(file.Seek(10), 10);
    EXPECT_EQ(file.Read(got, 1), 0);
    EXPECT_EQ(file.Seek(0), 0);
    EXPECT_EQ(file.Read(got, 2), 2);
    EXPECT_EQ(std::string(got, 2), "01");
}

TEST(File, TheDestructorClosesTheFile)
{
    TempDir dir;
    {
        C_File file(16);
        ASSERT_EQ(file.Open((dir / "f").c_str(), 0x01), 0);
        file.WriteLn("line");
        ASSERT_EQ(file.Open((dir / "g").c_str(), 0x01), 0); // closes the first
        file.Puts("other");
    }
    EXPECT_EQ(dir.read("f"), "line\r\n");
    EXPECT_EQ(dir.read("g"), "other");
}
