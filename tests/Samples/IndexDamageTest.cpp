/*
 * Builds a real index of 201 entries, then probes damaged copies of it: every byte of each part
 * flipped in turn, the file cut to every shorter length, and chosen 32-bit fields overwritten.
 * Probe sends each copy through lookups, prefix searches, steps both ways and a full walk. Its
 * result tells whether the file was refused, the walk reported damage, or how many entries were
 * met. SetUp must run first, since the tests start from m_good and the file it writes.
 */
#include "C_IndexNodeSpace.h"
#include "C_IndexTree.h"
#include "TempDir.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// FILES.VSK comes from outside: whatever its bytes, reading it must end, stay
// inside its blocks and report what it could not read.

namespace {

constexpr long headerLength = 64;
constexpr long blockLength = 6412;
constexpr int entries = 201;

C_IndexKey Key(const std::string& name, uint32_t size)
{
    C_IndexKey key;
    std::strncpy(key.name, name.c_str(), 15);
    key.size = size;
    return key;
}

std::string Name(int i)
{
    // Numbering from 1000 keeps every name five bytes long, so names sort in the order of i: k1000
    // to k1200. The prefix k11 therefore matches k1100 to k1199.
    return "k" + std::to_string(1000 + i);
}

// Walk callback: adds one to the long that user points to and returns 0.
int Count(long, const C_IndexKey&, void* user)
{
    ++*static_cast<long*>(user);
    return 0;
}

// Every kind of read on the index at path; the number of entries a walk met,
// -1 when the walk reported a damaged tree, -2 when the file was refused.
long Probe(const std::string& path)
{
    C_IndexNodeSpace space;
    if (!space.Open(path.c_str(), C_IsamNodeSpaceBase::readOnly) || !space.IsIndex())
        return -2;
    C_IndexTree tree(&space);
    long ref;
    C_IndexKey key;
    tree.Find(&ref, Key(Name(5), 5));
    tree.FindPrefix(&ref, &key, "");
    tree.FindPrefix(&ref, &key, "k11");
    tree.Next(&ref, &key, 150, Key(Name(150), 150));
    tree.Prev(&ref, &key, 100, Key(Name(100), 100));
    tree.Next(&ref, &key, 99, Key(Name(99), 99));
    tree.Prev(&ref, &key, 0, Key(Name(0), 0));
    long seen = 0;
    const int walk = tree.ForEach(Count, &seen);
    // Any return of ForEach other than -1 yields the count, so a walk that stopped early shows as
    // a smaller number.
    return walk == -1 ? -1 : seen;
}

class IndexDamageTest : public testing::Test {
protected:
    void SetUp() override
    {
        C_IndexNodeSpace space;
        ASSERT_EQ(space.Open(path().c_str(), C_IsamNodeSpaceBase::createFile), 1);
        C_IndexTree tree(&space);
        for (int i = 0; i < entries; ++i)
            ASSERT_EQ(tree.Insert(i, Key(Name(i), uint32_t(i))), 1);
        tree.ClearPath();
        ASSERT_EQ(space.Close(), 1);
        m_good = m_dir.read("FILES.VSK");
        // The 201 entries fill three blocks after the 64-byte header, and fileParts and the
        // offsets in the cases below depend on that.
        ASSERT_EQ(m_good.size(), size_t(headerLength + 3 * blockLength));
    }
    std::string path() const { return (m_dir / "FILES.VSK").string(); }
    long probe(const std::string& bytes)
    {
        m_dir.write("FILES.VSK", bytes);
        return Probe(path());
    }
    void patch32(std::string& bytes, long offset, int32_t value)
    {
        // Stores value low byte first: byte i gets bits 8*i to 8*i+7, so 201 becomes C9 00 00 00.
        for (int i = 0; i < 4; ++i)
            bytes[size_t(offset + i)] = char(uint32_t(value) >> (8 * i));
    }

    TempDir m_dir;
    std::string m_good;
};

// The parts of the file: the header and each of its three blocks. Each part
// is a test of its own, so that its thousands of reads on a busy machine
// share no single test's time limit with the others.
struct FilePart {
    const char* name;
    long offset;
    long length;
};

const FilePart fileParts[] = {
    {"Header", 0, headerLength},
    {"FirstBlock", headerLength, blockLength},
    {"SecondBlock", headerLength + blockLength, blockLength},
    {"ThirdBlock", headerLength + 2 * blockLength, blockLength},
};

void PrintTo(const FilePart& part, std::ostream* out)
{
    *out << part.name;
}

class IndexDamageInPart : public IndexDamageTest, public testing::WithParamInterface<FilePart> {};

// The variants are made in place, so that thousands of them cost no more
// than the reads.
TEST_P(IndexDamageInPart, EveryChangedByteIsReadSafely)
{
    const FilePart& part = GetParam();
    EXPECT_EQ(probe(m_good), entries);
    const int handle = open(path().c_str(), O_WRONLY);
    ASSERT_GE(handle, 0);
    for (size_t i = size_t(part.offset); i < size_t(part.offset + part.length); ++i) {
        // Flipping all eight bits changes the byte whatever it held. The good byte is written back
        // before the next one, so only one byte differs at a time.
        const char changed = char(m_good[i] ^ 0xFF);
        ASSERT_EQ(pwrite(handle, &changed, 1, off_t(i)), 1);
        const long seen = Probe(path());
        // The cases below hold a block to at most 200 entries, so 600 bounds a walk over three
        // blocks.
        ASSERT_LE(seen, long(3 * 200)) << "byte " << i;
        ASSERT_EQ(pwrite(handle, &m_good[i], 1, off_t(i)), 1);
    }
    close(handle);
}

TEST_P(IndexDamageInPart, EveryTruncatedIndexIsReadSafely)
{
    const FilePart& part = GetParam();
    const int handle = open(path().c_str(), O_WRONLY);
    ASSERT_GE(handle, 0);
    // Lengths run down from one byte short of the part's end to its start, so earlier parts stay
    // whole.
    for (long length = part.offset + part.length - 1; length >= part.offset; --length) {
        ASSERT_EQ(ftruncate(handle, off_t(length)), 0);
        const long seen = Probe(path());
        ASSERT_TRUE(seen == -2 || seen == -1 || seen == 0) << "length " << length << ": " << seen;
    }
    close(handle);
}

INSTANTIATE_TEST_SUITE_P(Parts, IndexDamageInPart, testing::ValuesIn(fileParts),
                         [](const testing::TestParamInfo<FilePart>& info) { return std::string(info.param.name); });

TEST_F(IndexDamageTest, CyclesAndForeignBlocksAreReportedByTheWalk)
{
    // The first block follows the header, and the third serves as the root. In a block, offset 0
    // takes the value 1 for freed and offset 4 holds the count.
    const long left = headerLength, root = headerLength + 2 * blockLength;
    struct Case {
        const char* why;
        long offset;
        int32_t value;
    } cases[] = {
        {"a leaf leads back to the root", left + 8, int32_t(root)},
        {"the root names itself as a child", root + 8, int32_t(root)},
        {"a child inside the header", root + 8, 20},
        {"a child not on a block boundary", root + 8, int32_t(left + 1)},
        {"a child beyond the file", root + 8, int32_t(root + blockLength)},
        {"a negative child", root + 12 + 28, -7},
        {"a block marked as freed", left, 1},
        {"a count above 200", left + 4, 201},
        {"a count of 0", left + 4, 0},
        {"a negative count", left + 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string bytes = m_good;
        patch32(bytes, c.offset, c.value);
        EXPECT_EQ(probe(bytes), -1);
    }
}

TEST_F(IndexDamageTest, AForeignHeaderIsRefused)
{
    struct Case {
        const char* why;
        long offset;
        int32_t value;
    } cases[] = {
        {"another block length", 32, 6400},
        {"a block length too large to cache", 32, 0x7FFFFFFF},
        {"another version", 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string bytes = m_good;
        patch32(bytes, c.offset, c.value);
        EXPECT_EQ(probe(bytes), -2);
    }
}

} // namespace
