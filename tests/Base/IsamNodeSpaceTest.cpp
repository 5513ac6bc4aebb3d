/*
 * Tests C_IsamNodeSpaceBase, which keeps fixed-length blocks behind a 64-byte header in one file:
 * createFile truncates and writes the header, AddNode places a block at the file end or reuses a
 * freed one, RemoveNode threads a freed block onto a free list kept in the header, and ReadNode
 * and WriteNode go through a cache of cacheSlots blocks whose changes reach the file on eviction
 * or Close. The fixture checks the disk layout by decoding little-endian header words: root at
 * byte 20, free-list head and tail at 24 and 28, block length at 32.
 */
#include "C_IsamNodeSpaceBase.h"
#include "FileGrowthLimit.h"
#include "TempDir.h"

#include <cstdint>
#include <dirent.h>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr long blockLength = 16;
// Blocks start right behind the header, so the first block's offset equals the header length.
constexpr long firstBlock = C_IsamNodeSpaceBase::headerLength;

// A node space with small blocks and a signature, as a user class fills its
// header before it creates a file.
class SmallSpace : public C_IsamNodeSpaceBase {
public:
    explicit SmallSpace(long length = blockLength)
    {
        header()[0] = 'T';
        // The header is prepared before Open; with createFile it is written, block length at byte
        // 32, into the new file.
        setHeader32(blockLengthField, int32_t(length));
    }
    int32_t FreeHead() const { return header32(freeHeadField); }
    int32_t FreeTail() const { return header32(freeTailField); }
};

// A block filled with one byte value.
std::string Block(char fill)
{
    return std::string(blockLength, fill);
}

int32_t LE32(const std::string& bytes, long offset)
{
    uint32_t v = 0;
    // Assembles the bytes from offset + 3 down to offset, so the file's little-endian word reads
    // as a host integer on any byte order.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(bytes.at(size_t(offset + i)));
    return int32_t(v);
}

int OpenDescriptors()
{
    int count = 0;
    // Counts the entries of /proc/self/fd, a Linux facility; the count includes "." and ".." and
    // the stream's own descriptor, which cancel out when two counts are compared.
    DIR* dir = opendir("/proc/self/fd");
    while (readdir(dir))
        ++count;
    closedir(dir);
    return count;
}

class IsamNodeSpaceTest : public testing::Test {
protected:
    std::string path() const { return (m_dir / "space.dat").string(); }
    std::string fileBytes() const { return m_dir.read("space.dat"); }
    std::string blockInFile(long offset) const { return fileBytes().substr(size_t(offset), blockLength); }

    long add(char fill)
    {
        // -2 is no offset a placed block can have, so a call that left it unset shows in the
        // returned value.
        long offset = -2;
        EXPECT_EQ(m_space.AddNode(&offset, Block(fill).data()), 1);
        return offset;
    }
    std::string read(long offset)
    {
        std::string block(blockLength, '\0');
        EXPECT_EQ(m_space.ReadNode(offset, block.data()), 1);
        return block;
    }

    TempDir m_dir;
    SmallSpace m_space;
};

TEST_F(IsamNodeSpaceTest, CreatingTruncatesAndPlacesBlocksBehindTheHeader)
{
    m_dir.write("space.dat", std::string(500, 'x'));
    ASSERT_EQ(m_space.Open(path().c_str(), C_IsamNodeSpaceBase::createFile), 1);
    std::string bytes = fileBytes();
    // The 500 old bytes are gone: a fresh file is just the 64-byte header.
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(bytes[0], 'T');
    // The root starts as -1, meaning no block.
    EXPECT_EQ(LE32(bytes, 20), -1);
    EXPECT_EQ(LE32(bytes, 32), blockLength);

    EXPECT_EQ(add('a'), firstBlock);
    EXPECT_EQ(add('b'), firstBlock + blockLength);
    // Placed blocks are on disk at once.
    EXPECT_EQ(blockInFile(firstBlock + blockLength), Block('b'));
}

TEST_F(IsamNodeSpaceTest, OpenRefusesFilesThatAreNoNodeSpace)
{
    // Zeros with block length 16 make the smallest file Open accepts; each case below breaks one
    // part of it.
    std::string valid(64, '\0');
    valid[32] = char(blockLength);
    struct Case {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"shorter than the header", valid.substr(0, 63)},
        {"block length 0", std::string(64, '\0')},
        {"block length too small for the free-list words", std::string(32, '\0') + "\x04" + std::string(31, '\0')},
        {"block length negative", std::string(32, '\0') + "\xff\xff\xff\xff" + std::string(28, '\0')},
        {"block length beyond what the cache may hold", std::string(32, '\0') + "\x00\x00\x00\x40" + std::string(28, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        m_dir.write("space.dat", c.bytes);
        // Each refusal returns 0 and leaves the space closed, so the next case can open again.
        EXPECT_EQ(m_space.Open(path().c_str(), 0), 0);
        EXPECT_FALSE(m_space.IsOpen());
    }
    m_dir.write("space.dat", valid);
    EXPECT_EQ(m_space.Open(path().c_str(), 0), 1);
}

TEST_F(IsamNodeSpaceTest, ChangedBlocksReachTheFileAtClose)
{
    ASSERT_EQ(m_space.Open(path().c_str(), C_IsamNodeSpaceBase::createFile), 1);
    long a = add('a');
    m_space.SetRoot(a);
    // WriteNode changes only the cached copy: the file keeps 'a', and the root at byte 20 stays -1
    // until Close writes block and header.
    ASSERT_EQ(m_space.WriteNode(a, Block('z').data()), 1);
    EXPECT_EQ(read(a), Block('z'));
    EXPECT_EQ(blockInFile(a), Block('a'));
    EXPECT_EQ(LE32(fileBytes(), 20), -1);

    ASSERT_EQ(m_space.Close(), 1);
    EXPECT_EQ(blockInFile(a), Block('z'));
    EXPECT_EQ(LE32(fileBytes(), 20), a);

    SmallSpace again;
    ASSERT_EQ(again.Open(path().c_str(), C_IsamNodeSpaceBase::readOnly), 1);
    // The header written at Close carries the root to a new reader.
    EXPECT_EQ(again.Root(), a);
}

TEST_F(IsamNodeSpaceTest, FreedBlocksAreReusedInTheOrderTheyWereFreed)
{
    ASSERT_EQ(m_space.Open(path().c_str(), C_IsamNodeSpaceBase::createFile), 1);
    long a = add('a');
    long b = add('b');
    long c = add('c');
    ASSERT_EQ(m_space.RemoveNode(a), 1);
    ASSERT_EQ(m_space.RemoveNode(b), 1);
    EXPECT_EQ(m_space.FreeHead(), a);
    EXPECT_EQ(m_space.FreeTail(), b);
    // A freed block holds 1 in its first word and the offset of the next free block in its second,
    // -1 for none; a is the head and b the tail, so a links to b.
    EXPECT_EQ(LE32(blockInFile(a), 0), 1);
    EXPECT_EQ(LE32(blockInFile(a), 4), b);
    EXPECT_EQ(LE32(blockInFile(b), 0), 1);
    EXPECT_EQ(LE32(blockInFile(b), 4), -1);
    // The head and tail words at 24 and 28 reach the file with Flush.
    ASSERT_EQ(m_space.Flush(), 1);
    EXPECT_EQ(LE32(fileBytes(), 24), a);
    EXPECT_EQ(LE32(fileBytes(), 28), b);

    // Reuse takes from the head, first freed first; only with the list empty does AddNode grow the
    // file, so f lands one block past c.
    EXPECT_EQ(add('d'), a);
    EXPECT_EQ(m_space.FreeHead(), b);
    EXPECT_EQ(add('e'), b);
    EXPECT_EQ(m_space.FreeHead(), -1);
    EXPECT_EQ(m_space.FreeTail(), -1);
    EXPECT_EQ(add('f'), c + blockLength);
    EXPECT_EQ(read(a), Block('d'));
}

TEST_F(IsamNodeSpaceTest, RemovingABlockOutsideTheFileFails)
{
    ASSERT_EQ(m_space.Open(path().c_str(), C_IsamNodeSpaceBase::createFile), 1);
    long a = add('a');
    // The offsets are negative, inside the header, off a block boundary and one block past the end
    // of the file; none is freed, so the list stays empty.
    for (long offset : {-1L, 0L, 63L, a + 1, a + blockLength}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(m_space.RemoveNode(offset), 0);
    }
    EXPECT_EQ(m_space.FreeHead(), -1);
}

// Twenty cached blocks, each changed once in the given slot order; the 21st
// block evicts one of them, whose change is then written to the file.
class CacheEvictionTest : public IsamNodeSpaceTest {
protected:
    void fillCache()
    {
        // Each added block is written at once, so every slot's block holds 'a' + i in the file;
        // later changes write '#' into the cache only.
        ASSERT_EQ(m_space.Open(path().c_str(), C_IsamNodeSpaceBase::createFile), 1);
        for (int i = 0; i < C_IsamNodeSpaceBase::cacheSlots; ++i)
            m_blocks[i] = add(char('a' + i));
    }
    void change(int slot) { ASSERT_EQ(m_space.WriteNode(m_blocks[slot], Block('#').data()), 1); }
    void touch(int slot) { read(m_blocks[slot]); }
    // The slots whose change reached the file.
    std::vector<int> written()
    {
        std::vector<int> slots;
        for (int i = 0; i < C_IsamNodeSpaceBase::cacheSlots; ++i)
            if (blockInFile(m_blocks[i]) == Block('#'))
                slots.push_back(i);
        return slots;
    }

    long m_blocks[C_IsamNodeSpaceBase::cacheSlots] = {};
};

TEST_F(CacheEvictionTest, OldestSlotGoesWhenStampsRiseInSlotOrder)
{
    fillCache();
    // Stamps rise in slot order, so slot 0 holds the lowest and is evicted.
    for (int i = 0; i < 20; ++i)
        change(i);
    EXPECT_TRUE(written().empty());
    add('+');
    EXPECT_EQ(written(), std::vector<int>{0});
}

// Stamps within 10 of the candidate's do not displace it: the first slot
// more than 10 below slot 0 is slot 11.
TEST_F(CacheEvictionTest, AStampMustBeMoreThanTenBelowTheCandidate)
{
    fillCache();
    // Reverse order gives slot 19 the lowest stamp s and slot 0 s + 19. Scanning from slot 0,
    // slots 1 to 10 are at most 10 below it; slot 11, at s + 8, is 11 below and becomes the
    // candidate, and no later slot is more than 10 below s + 8, so slot 11 goes though slot 19 is
    // older.
    for (int i = 19; i >= 0; --i)
        change(i);
    add('+');
    EXPECT_EQ(written(), std::vector<int>{11});
}

TEST_F(CacheEvictionTest, ACleanSlotUnusedForOver150TicksGoesFirst)
{
    fillCache();
    change(15);
    for (int i = 0; i < 20; ++i)
        if (i != 5 && i != 15)
            touch(i);
    touch(5);
    // After slot 5's last read come nine rounds of 18 reads, 162 in all, which puts it past the
    // limit of 150; slot 15 was changed before any of them and is older still.
    for (int round = 0; round < 9; ++round)
        for (int i = 0; i < 20; ++i)
            if (i != 5 && i != 15)
                touch(i);
    // Slot 15 is older, but slot 5 is stale and clean.
    add('+');
    // Evicting the clean slot 5 writes nothing; slot 15's change stays cached until Close.
    EXPECT_TRUE(written().empty());
    ASSERT_EQ(m_space.Close(), 1);
    EXPECT_EQ(written(), std::vector<int>{15});
}

TEST_F(IsamNodeSpaceTest, ReadOnlyCloseClosesTheFileAndReportsALostChange)
{
    ASSERT_EQ(m_space.Open(path().c_str(), C_IsamNodeSpaceBase::createFile), 1);
    long a = add('a');
    ASSERT_EQ(m_space.Close(), 1);

    const int before = OpenDescriptors();
    SmallSpace reader;
    ASSERT_EQ(reader.Open(path().c_str(), C_IsamNodeSpaceBase::readOnly), 1);
    EXPECT_EQ(reader.Close(), 1);
    // A read-only Close must release the file's descriptor, so the count returns to its earlier
    // value.
    EXPECT_EQ(OpenDescriptors(), before);

    ASSERT_EQ(reader.Open(path().c_str(), C_IsamNodeSpaceBase::readOnly), 1);
    std::string block(blockLength, '\0');
    ASSERT_EQ(reader.ReadNode(a, block.data()), 1);
    // The change is cached; writing it back to a read-only file fails.
    ASSERT_EQ(reader.WriteNode(a, Block('z').data()), 1);
    // Close tries to write back the cached change, fails on the read-only file and returns 0, yet
    // still closes it and leaves its bytes as they were.
    EXPECT_EQ(reader.Close(), 0);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_EQ(blockInFile(a), Block('a'));
}

// A block that could not be placed is missing from the file however well the
// header and the cached blocks are written afterwards, so the close says so.
TEST_F(IsamNodeSpaceTest, AFailedWriteIsReportedAgainAtClose)
{
    ASSERT_EQ(m_space.Open(path().c_str(), C_IsamNodeSpaceBase::createFile), 1);
    const long a = add('a');
    m_space.SetRoot(a);
    EXPECT_EQ(m_space.WriteFailed(), 0);
    {
        // While full exists the file does not grow past the first block, as its size afterwards
        // shows; placing 'b' would need a second block.
        FileGrowthLimit full(firstBlock + blockLength);
        long offset = -2;
        EXPECT_EQ(m_space.AddNode(&offset, Block('b').data()), 0);
        EXPECT_EQ(m_space.WriteFailed(), 1);
        // Writes inside the file still succeed.
        EXPECT_EQ(m_space.WriteNode(a, Block('z').data()), 1);
        // The failure recorded by AddNode makes Close return 0 although every later write
        // succeeded.
        EXPECT_EQ(m_space.Close(), 0);
    }
    EXPECT_EQ(fileBytes().size(), size_t(firstBlock + blockLength));

    ASSERT_EQ(m_space.Open(path().c_str(), 0), 1);
    // Opening again clears the recorded failure.
    EXPECT_EQ(m_space.WriteFailed(), 0);
    EXPECT_EQ(m_space.Close(), 1);
}

TEST_F(IsamNodeSpaceTest, BlocksBeyondTheFileCannotBeRead)
{
    ASSERT_EQ(m_space.Open(path().c_str(), C_IsamNodeSpaceBase::createFile), 1);
    long a = add('a');
    std::string block(blockLength, '\0');
    // The same offsets RemoveNode rejects: each read fails and returns 0.
    for (long offset : {-1L, 0L, 63L, a + 1, a + blockLength}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(m_space.ReadNode(offset, block.data()), 0);
    }
}

} // namespace
