/*
 * Pins down C_Buffer's growth and bounds rules. Resize never goes below 64 bytes, while writes
 * grow the buffer to exactly the end of what they write. Reads and indexing past the end, and
 * negative positions, throw C_AccessError with a file, line and message text. Move shortens its
 * count to the bytes that exist behind the source.
 */
#include "C_Buffer.h"
#include "C_Exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A 64-byte buffer holding the bytes 0, 1, 2, ... 63.
struct CountingBuffer {
    // Each byte equals its own index, so tests can see which bytes moved and which stayed.
    CountingBuffer()
    {
        for (int i = 0; i < 64; ++i)
            buffer.SetAt(i, i);
    }
    C_Buffer buffer;
};

} // namespace

TEST(Buffer, ResizeNeverGoesBelowSixtyFourBytesAndKeepsWhatFits)
{
    C_Buffer buffer;
    EXPECT_EQ(buffer.Size(), 0);
    // Resize reports 1 and raises the size to 64, the smallest it allows.
    EXPECT_EQ(buffer.Resize(10, 1), 1);
    EXPECT_EQ(buffer.Size(), 64);

    buffer.Fill('a', 64, 0);
    buffer.Resize(100, 1);
    EXPECT_EQ(buffer.Size(), 100);
    EXPECT_EQ(std::string(buffer.Data(), 64), std::string(64, 'a'));

    buffer.SetAt(5, 'x');
    // Resizing to 0 leaves 64 bytes and keeps their contents.
    buffer.Resize(0, 1);
    EXPECT_EQ(buffer.Size(), 64);
    EXPECT_EQ(buffer[5], 'x');
}

TEST(Buffer, WritingOperationsGrowToExactlyWhatTheyNeed)
{
    C_Buffer buffer;
    // One byte written at position 200 makes the size exactly 201.
    buffer.SetAt(200, 'x');
    EXPECT_EQ(buffer.Size(), 201);
    EXPECT_EQ(buffer[200], 'x');

    buffer.WriteTo("abc", 3, 300);
    EXPECT_EQ(buffer.Size(), 303);
    EXPECT_EQ(std::string(buffer.Data() + 300, 3), "abc");

    buffer.Fill('z', 7, 303);
    EXPECT_EQ(buffer.Size(), 310);
    EXPECT_EQ(buffer[309], 'z');

    // A count of zero or below changes nothing, even at a position far past the end.
    buffer.WriteTo("q", 0, 1000).Fill('q', -5, 1000);
    EXPECT_EQ(buffer.Size(), 310);
}

TEST(Buffer, WriteToFromItsOwnStorageSurvivesGrowing)
{
    C_Buffer buffer;
    buffer.WriteTo("abcdefgh", 8, 56);
    // The source points into the buffer's own storage, which may move when the buffer grows. The
    // copy must still come out right.
    buffer.WriteTo(buffer.Data() + 56, 8, 64);
    EXPECT_EQ(buffer.Size(), 72);
    EXPECT_EQ(std::string(buffer.Data() + 56, 16), "abcdefghabcdefgh");
}

TEST(Buffer, ReadFromCopiesOnlyWhenAllBytesAreThere)
{
    CountingBuffer b;
    char dst[4] = {'-', '-', '-', '-'};
    // 62 + 4 = 66 is past the 64 bytes, so the call throws and leaves dst untouched.
    EXPECT_THROW(b.buffer.ReadFrom(dst, 4, 62), C_AccessError);
    EXPECT_EQ(std::string(dst, 4), "----");
    EXPECT_THROW(b.buffer.ReadFrom(dst, 1, 64), C_AccessError);
    EXPECT_THROW(b.buffer.ReadFrom(dst, 2, -1), C_AccessError);
    EXPECT_EQ(std::string(dst, 4), "----");

    b.buffer.ReadFrom(dst, 2, 62);
    EXPECT_EQ(dst[0], 62);
    EXPECT_EQ(dst[1], 63);
    // A zero count is allowed even at a position past the end.
    b.buffer.ReadFrom(dst, 0, 1000);
}

TEST(Buffer, MoveCutsTheCountToTheBytesBehindTheSource)
{
    CountingBuffer b;
    // Only 4 bytes lie behind source 60, so just 4 are copied and byte 14 keeps its value.
    b.buffer.Move(10, 60, 20);
    EXPECT_EQ(b.buffer.Size(), 64);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b.buffer[10 + i], 60 + i);
    EXPECT_EQ(b.buffer[14], 14);

    // With the source at the end there is nothing to copy, and a count of 0 copies nothing.
    b.buffer.Move(0, 64, 5).Move(0, 1, 0);
    EXPECT_EQ(b.buffer[0], 0);

    // Overlapping, and growing the buffer for the target.
    b.buffer.Move(62, 0, 4);
    EXPECT_EQ(b.buffer.Size(), 66);
    EXPECT_EQ(b.buffer[65], 3);
}

TEST(Buffer, NegativePositionsThrowInsteadOfReachingBeforeTheStorage)
{
    CountingBuffer b;
    EXPECT_THROW(b.buffer.SetAt(-1, 'x'), C_AccessError);
    EXPECT_THROW(b.buffer.WriteTo("ab", 2, -2), C_AccessError);
    EXPECT_THROW(b.buffer.Fill('x', 4, -1), C_AccessError);
    EXPECT_THROW(b.buffer.Move(-3, 0, 4), C_AccessError);
    EXPECT_THROW(b.buffer.Move(0, -3, 4), C_AccessError);
    EXPECT_EQ(b.buffer.Size(), 64);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(b.buffer[i], i);
}

TEST(Buffer, IndexingIsCheckedAndGivesUnsignedBytes)
{
    CountingBuffer b;
    // 0xE4 reads back as 228, not as a negative char.
    b.buffer.SetAt(63, 0xE4);
    EXPECT_EQ(b.buffer[63], 0xE4);
    EXPECT_THROW(b.buffer[64], C_AccessError);
    EXPECT_THROW(b.buffer[-1], C_AccessError);
    EXPECT_THROW(C_Buffer()[0], C_AccessError);
}

TEST(Buffer, FaultsCarryTheirLocationAndMessage)
{
    CountingBuffer b;
    try {
        b.buffer[64];
        FAIL() << "no exception";
    } catch (const C_AccessError& e) {
        // The text starts with the file and line prefix, and the message follows after a colon and
        // a newline.
        std::string text(e.Text());
        EXPECT_EQ(text.rfind("Datei C_Buffer.cpp, Zeile ", 0), 0u) << text;
        EXPECT_NE(text.find(":\nUngültiger Array-Index."), std::string::npos) << text;
    }
    char dst[8];
    try {
        b.buffer.ReadFrom(dst, 8, 60);
        FAIL() << "no exception";
    } catch (const C_AccessError& e) {
        std::string text(e.Text());
        EXPECT_NE(text.find(":\nVersuchtes Lesen über Puffergrenze."), std::string::npos) << text;
    }
}
