/*
 * Exercises the B-tree index of C_IndexTree over a C_IndexNodeSpace file. It checks the tree
 * through its calls and through the bytes the file holds once closed. Each test keeps a Stored
 * copy of every entry it inserts, so a ForEach walk can be compared with the same entries sorted
 * by name, size and ref. Byte checks read little-endian 32-bit fields at fixed offsets: the root's
 * offset at 20 in the header, and in a node the entry count at +4, the first child or -1 at +8 and
 * the first key at +12. ClearPath is called before each Close.
 */
#include "C_IndexNodeSpace.h"
#include "C_IndexTree.h"
#include "TempDir.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Block and header sizes the file layout is checked against; node offsets are headerLength plus a
// multiple of blockLength, e.g. the third block starts at 64 + 2 * 6412 = 12888.
constexpr long blockLength = 6412;
constexpr long headerLength = 64;

// One inserted entry as the test expects to see it; order() ranks by name, then size, then ref,
// which is the order a ForEach walk must produce, so entries with equal name and size are kept
// apart by ref.
struct Stored {
    std::string name;
    uint32_t size;
    long ref;

    auto order() const { return std::tie(name, size, ref); }
    bool operator<(const Stored& other) const { return order() < other.order(); }
    bool operator==(const Stored& other) const { return order() == other.order(); }
};

// Builds a key whose name holds at most the first 15 bytes of name; longer names are cut to those
// 15 bytes.
C_IndexKey Key(const std::string& name, uint32_t size)
{
    C_IndexKey key;
    std::memcpy(key.name, name.data(), std::min<size_t>(name.size(), 15));
    key.size = size;
    return key;
}

// ForEach callback that appends each entry to the vector passed as user; returning 0 lets the walk
// go on.
int Collect(long ref, const C_IndexKey& key, void* user)
{
    static_cast<std::vector<Stored>*>(user)->push_back({key.name, key.size, ref});
    return 0;
}

// Reads the little-endian signed 32-bit value at offset, from the highest byte down: bytes 40 00
// 00 00 give 64 and FF FF FF FF give -1. at() throws std::out_of_range when the file is shorter
// than offset + 4.
int32_t LE32(const std::string& bytes, long offset)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(bytes.at(size_t(offset + i)));
    return int32_t(v);
}

class IndexTreeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts from a fresh empty index file in its own TempDir; a fatal failure here
        // skips the test body.
        ASSERT_EQ(m_space.Open(path().c_str(), C_IsamNodeSpaceBase::createFile), 1);
    }
    std::string path() const { return (m_dir / "FILES.VSK").string(); }

    // The entry is recorded only after Insert has returned 1, so m_stored never holds a refused
    // entry.
    void insert(const Stored& s)
    {
        ASSERT_EQ(m_tree.Insert(s.ref, Key(s.name, s.size)), 1) << s.name;
        m_stored.push_back(s);
    }
    // Every entry in tree order; ForEach must return 0, since Collect never stops it.
    std::vector<Stored> walk()
    {
        std::vector<Stored> seen;
        EXPECT_EQ(m_tree.ForEach(Collect, &seen), 0);
        return seen;
    }
    std::vector<Stored> sorted() const
    {
        std::vector<Stored> all = m_stored;
        std::sort(all.begin(), all.end());
        return all;
    }
    // The file after the index is closed.
    std::string closedFile()
    {
        // The tree's path is cleared before the space closes; the test then reads the bytes Close
        // left in FILES.VSK.
        m_tree.ClearPath();
        EXPECT_EQ(m_space.Close(), 1);
        return m_dir.read("FILES.VSK");
    }

    TempDir m_dir;
    C_IndexNodeSpace m_space;
    C_IndexTree m_tree{&m_space};
    std::vector<Stored> m_stored;
};

TEST_F(IndexTreeTest, EmptyTreeFindsNothingAndGrowsARootLeaf)
{
    // ref starts at 7 so the checks below can tell that the failed lookups on the empty tree left
    // it unchanged.
    long ref = 7;
    C_IndexKey found;
    EXPECT_EQ(m_tree.Find(&ref, Key("a", 1)), 0);
    EXPECT_EQ(m_tree.FindPrefix(&ref, &found, ""), 0);
    EXPECT_EQ(m_tree.ForEach(Collect, &m_stored), 0);
    EXPECT_EQ(ref, 7);

    insert({"readme.txt", 10, 0});
    // The first insert makes a root leaf in the first block, right after the header.
    EXPECT_EQ(m_space.Root(), headerLength);
    EXPECT_EQ(m_tree.Find(&ref, Key("readme.txt", 10)), 1);
    EXPECT_EQ(ref, 0);
    EXPECT_EQ(m_tree.Remove(), 0);

    std::string bytes = closedFile();
    // One header and one block: the single leaf holds one entry (+4) and has no child (+8 is -1).
    ASSERT_EQ(bytes.size(), size_t(headerLength + blockLength));
    EXPECT_EQ(LE32(bytes, 20), headerLength);
    EXPECT_EQ(LE32(bytes, headerLength + 4), 1);
    EXPECT_EQ(LE32(bytes, headerLength + 8), -1);
}

// A full leaf of the names k000, k002, ... k398 takes one more name at
// each kind of place; the two halves keep 100 entries and the middle one
// of the 201 goes up into a new root.
TEST_F(IndexTreeTest, SplittingAFullLeafAtEveryKindOfPlace)
{
    // middle is the key expected in the new root after the 201st insert.
    struct Case {
        const char* name;
        const char* why;
        const char* middle;
    } cases[] = {
        {"a", "below every entry", "k198"},
        {"k101", "in the lower half", "k198"},
        {"k197", "just below the middle", "k198"},
        {"k199", "exactly at the middle place", "k199"},
        {"k201", "just above the middle", "k200"},
        {"k301", "in the upper half", "k200"},
        {"z", "above every entry", "k200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        C_IndexNodeSpace space;
        ASSERT_EQ(space.Open((dir / "FILES.VSK").c_str(), C_IsamNodeSpaceBase::createFile), 1);
        C_IndexTree tree(&space);
        std::vector<Stored> all;
        // 200 keys k000 to k398 fill one leaf exactly. With "a" added, the sorted 201 keys put
        // k198 at index 100, the middle; "k199" itself lands at index 100; "z" puts k200 there.
        for (int i = 0; i < 200; ++i) {
            char name[8];
            std::snprintf(name, sizeof name, "k%03d", 2 * i);
            all.push_back({name, 1, i});
            ASSERT_EQ(tree.Insert(i, Key(name, 1)), 1);
        }
        all.push_back({c.name, 1, 200});
        ASSERT_EQ(tree.Insert(200, Key(c.name, 1)), 1);

        std::vector<Stored> seen;
        EXPECT_EQ(tree.ForEach(Collect, &seen), 0);
        std::sort(all.begin(), all.end());
        EXPECT_EQ(seen, all);
        tree.ClearPath();
        ASSERT_EQ(space.Close(), 1);

        std::string bytes = dir.read("FILES.VSK");
        // The two halves keep the first two blocks and the new root is written as the third; its
        // one entry has the left leaf at +8, the middle key at +12 and the right leaf at +40.
        const long left = headerLength, right = headerLength + blockLength, root = headerLength + 2 * blockLength;
        ASSERT_EQ(bytes.size(), size_t(headerLength + 3 * blockLength));
        EXPECT_EQ(LE32(bytes, 20), root);
        EXPECT_EQ(LE32(bytes, left + 4), 100);
        EXPECT_EQ(LE32(bytes, right + 4), 100);
        EXPECT_EQ(LE32(bytes, root + 4), 1);
        EXPECT_EQ(LE32(bytes, root + 8), left);
        EXPECT_EQ(std::string(bytes.c_str() + root + 12), c.middle);
        EXPECT_EQ(LE32(bytes, root + 12 + 28), right);
        EXPECT_EQ(LE32(bytes, left + 8), -1);
        EXPECT_EQ(LE32(bytes, right + 8), -1);
    }
}

// Many names, many of them repeated with other sizes or the same size, in
// random order: a tree three levels deep, whose inner nodes split too.
TEST_F(IndexTreeTest, RandomInsertsAreFoundAndWalkedInKeyOrder)
{
    // A fixed seed makes the 30000 keys the same on every run.
    std::mt19937 random(34);
    const char alphabet[] = "ab.z9\x84";
    // Sizes on both sides of 0x80000000 check that sizes are ordered as unsigned values, as Stored
    // compares them.
    const uint32_t sizes[] = {0, 1, 2, 0x7FFFFFFF, 0x80000000u, 3000000000u, 0xFFFFFFFFu};
    for (long ref = 0; ref < 30000; ++ref) {
        std::string name;
        const int length = 1 + int(random() % 8);
        for (int i = 0; i < length; ++i)
            name += alphabet[random() % (sizeof alphabet - 1)];
        insert({name, sizes[random() % 7], ref});
    }
    // The same key and ref again is refused; another ref is a new entry.
    EXPECT_EQ(m_tree.Insert(m_stored[10].ref, Key(m_stored[10].name, m_stored[10].size)), 0);
    insert({m_stored[10].name, m_stored[10].size, long(m_stored.size())});

    const std::vector<Stored> expected = sorted();
    EXPECT_EQ(walk(), expected);

    // Names and sizes repeat, so Find may return any ref with the key; it only has to lead back to
    // a stored entry with the same name and size.
    for (const Stored& s : m_stored) {
        long ref = -1;
        ASSERT_EQ(m_tree.Find(&ref, Key(s.name, s.size)), 1) << s.name << " " << s.size;
        ASSERT_TRUE(ref >= 0 && ref < long(m_stored.size()));
        EXPECT_EQ(m_stored[size_t(ref)].name, s.name);
        EXPECT_EQ(m_stored[size_t(ref)].size, s.size);
    }
    long ref;
    EXPECT_EQ(m_tree.Find(&ref, Key("ab", 12345)), 0);

    // Whole walks, forwards and backwards, one neighbour at a time.
    for (size_t i = 0; i < expected.size(); ++i) {
        const Stored& s = expected[i];
        C_IndexKey key;
        long next = -1;
        // Next and Prev step from the exact key and ref, and return 0 past the last and before the
        // first entry.
        int more = m_tree.Next(&next, &key, s.ref, Key(s.name, s.size));
        ASSERT_EQ(more, i + 1 < expected.size() ? 1 : 0) << i;
        if (more) {
            EXPECT_EQ((Stored{key.name, key.size, next}), expected[i + 1]) << i;
        }
        more = m_tree.Prev(&next, &key, s.ref, Key(s.name, s.size));
        ASSERT_EQ(more, i > 0 ? 1 : 0) << i;
        if (more) {
            EXPECT_EQ((Stored{key.name, key.size, next}), expected[i - 1]) << i;
        }
    }
    C_IndexKey key;
    // A key paired with a ref that is not in the tree has no next entry.
    EXPECT_EQ(m_tree.Next(&ref, &key, 99999, Key(expected[0].name, expected[0].size)), 0);

    // Each prefix must be found exactly when some stored name starts with it; the empty prefix
    // matches every name.
    for (const char* prefix : {"", "a", "ab", "z.", "\x84", "zzzzzzz", "b9a.", "q"}) {
        SCOPED_TRACE(prefix);
        const bool present = std::any_of(m_stored.begin(), m_stored.end(),
                                         [&](const Stored& s) { return s.name.rfind(prefix, 0) == 0; });
        C_IndexKey found;
        ASSERT_EQ(m_tree.FindPrefix(&ref, &found, prefix), present ? 1 : 0);
        if (present) {
            EXPECT_EQ(std::string(found.name).rfind(prefix, 0), 0u);
            EXPECT_TRUE(std::count(expected.begin(), expected.end(), Stored{found.name, found.size, ref}));
        }
    }

    // What the file holds after Close is the same tree; more blocks than a
    // root over 201 leaves means the inner nodes split too.
    EXPECT_GT(closedFile().size(), size_t(headerLength + 203 * blockLength));
    // Reopened read-only, the file must give the same walk as the tree that wrote it.
    C_IndexNodeSpace reopened;
    ASSERT_EQ(reopened.Open(path().c_str(), C_IsamNodeSpaceBase::readOnly), 1);
    C_IndexTree tree(&reopened);
    std::vector<Stored> seen;
    EXPECT_EQ(tree.ForEach(Collect, &seen), 0);
    EXPECT_EQ(seen, expected);
}

TEST_F(IndexTreeTest, ForEachStopsAtTheFirstNonZeroResult)
{
    for (long ref = 0; ref < 500; ++ref)
        insert({"f" + std::to_string(ref), 1, ref});
    int calls = 0;
    // The tenth call returns 42, which ForEach must hand back after exactly ten calls.
    auto stopAtTen = [](long, const C_IndexKey&, void* user) { return ++*static_cast<int*>(user) == 10 ? 42 : 0; };
    EXPECT_EQ(m_tree.ForEach(stopAtTen, &calls), 42);
    EXPECT_EQ(calls, 10);
}

} // namespace
