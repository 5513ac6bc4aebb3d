/*
 * Tests CV7Nodelist, which finds nodes in a V7 nodelist: a B-tree index file of address keys, a
 * data file of records, and an index of sysop names. Fixture types build the bytes of each file,
 * so every test controls exactly what the reader sees on disk. V7Index builds a two-level tree
 * whose entries point at records whose system name spells their address; parameterised suites run
 * successful and failing lookups and many kinds of damaged index against it. V7Data checks how one
 * record's fields are decoded, and the last tests call the static unpack and adjustName helpers
 * directly.
 */
#include "V7Nodelist.h"

#include "NodelistFixtures.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fixture::NdxBlock;
using fixture::NdxEntry;
using fixture::NdxIndex;
using fixture::NodeKey;
using fixture::PointKey;
using fixture::V7Record;

// speedBy300 of 32 gives 32 * 300 = 9600 bps, which HitFillsTheNodeFromItsRecord expects.
V7Record Node(uint16_t zone, uint16_t net, uint16_t node, const std::string& system)
{
    V7Record record;
    record.zone = zone;
    record.net = net;
    record.node = node;
    // Without the point flag the reader must not take this value as a point number, as the check
    // at the end of HitFillsTheNodeFromItsRecord shows.
    record.hubOrPoint = 100; // a hub number, not a point
    record.speedBy300 = 32;
    record.phone = "49-40-1234";
    record.password = "SECRET";
    record.system = system;
    record.sysop = "HEIN BLOED";
    record.city = "HAMBURG";
    return record;
}

// A two-level NODEX.NDX: the root (an index block) holds 2:240/5 and 2:240/20,
// its three leaves the keys before, between and after them. The system name
// of every record spells its address, so a hit shows which record was read.
class V7Index : public testing::Test {
protected:
    V7Index()
    {
        // add returns the record's offset in the data file, which each index entry stores.
        int32_t zone1 = dat.add(Node(1, 1, 1, "NODE 1-1-1"));
        int32_t node1 = dat.add(Node(2, 240, 1, "NODE 2-240-1"));
        int32_t node5 = dat.add(Node(2, 240, 5, "NODE 2-240-5"));
        V7Record point = Node(2, 240, 5, "POINT 2-240-5-1");
        point.hubOrPoint = 1;
        point.nodeFlags = fixture::pointFlag;
        int32_t point1 = dat.add(point);
        int32_t node7 = dat.add(Node(2, 240, 7, "NODE 2-240-7"));
        int32_t node20 = dat.add(Node(2, 240, 20, "NODE 2-240-20"));
        int32_t net241 = dat.add(Node(2, 241, 1, "NODE 2-241-1"));
        int32_t zone3 = dat.add(Node(3, 1, 1, "NODE 3-1-1"));

        // Blocks are numbered from 1 in vector order, so block n is blocks[n - 1]: the root is
        // blocks[0] and the leaves are blocks 2, 3 and 4.
        index.root = 1;
        // In the root, the second field is the subtree for keys below its first key, and each
        // entry's third field is the subtree for keys between it and the next; so 2:240/7 is
        // searched in block 3.
        index.blocks = {
            NdxBlock{false, 2, {NdxEntry{NodeKey(2, 240, 5), node5, 3}, NdxEntry{NodeKey(2, 240, 20), node20, 4}}, {}},
            NdxBlock{true, -1, {NdxEntry{NodeKey(1, 1, 1), zone1}, NdxEntry{NodeKey(2, 240, 1), node1}}, {}},
            NdxBlock{true, -1, {NdxEntry{PointKey(2, 240, 5, 1), point1}, NdxEntry{NodeKey(2, 240, 7), node7}}, {}},
            NdxBlock{true, -1, {NdxEntry{NodeKey(2, 241, 1), net241}, NdxEntry{NodeKey(3, 1, 1), zone3}}, {}},
        };
        sysops.root = 1;
        // A single leaf with two keys; the second names the point's record, so a sysop hit can be
        // told from an address hit.
        sysops.blocks = {NdxBlock{true, -1, {NdxEntry{"BLOED HEIN", node7}, NdxEntry{"SMITH-JONES", point1}}, {}}};
    }

    // Upper- and lower-case names as other programs may leave them: both are found.
    void writeFiles(const std::string& indexBytes)
    {
        dir.write("NODEX.NDX", indexBytes);
        dir.write("nodex.dat", dat.bytes());
        dir.write("Sysop.Ndx", sysops.bytes());
    }

    // The system name found for `addr`, or "-" when the lookup fails.
    std::string lookup(const char* addr)
    {
        // A fresh reader per lookup, so nothing from an earlier search carries over.
        CV7Nodelist reader;
        reader.SetPath(dir.dir().c_str());
        if (!reader.FindAddr(CFidoAddr(addr)))
            return "-";
        // The stored upper-case system name comes back capitalised, which is why lookupCases
        // expect "Node 2-240-5".
        return std::string(reader.FidoNode().System());
    }

    TempDir dir;
    fixture::DatFile dat;
    NdxIndex index;
    NdxIndex sysops;
};

struct LookupCase {
    const char* addr;
    const char* system; // "-": not found
    const char* why;
};

// A point is found only by its own key; point 0 stands for the node itself; misses cover gaps
// inside a leaf and both ends of the key range.
const LookupCase lookupCases[] = {
    {"2:240/5", "Node 2-240-5", "first key of the root"},
    {"2:240/20", "Node 2-240-20", "last key of the root"},
    {"1:1/1", "Node 1-1-1", "first key of the leaf before the root's first"},
    {"2:240/1", "Node 2-240-1", "last key before the root's first"},
    {"2:240/5.1", "Point 2-240-5-1", "an 8-byte point key sorts after its boss's 6-byte key"},
    {"2:240/7", "Node 2-240-7", "between the root's keys"},
    {"2:240/7.0", "Node 2-240-7", "point 0 is the node itself"},
    {"2:241/1", "Node 2-241-1", "after the root's last key"},
    {"3:1/1", "Node 3-1-1", "the largest key"},
    {"2:240/5.2", "-", "a point not in the index, though its boss is"},
    {"2:240/7.1", "-", "a point of a listed node that has no points"},
    {"2:240/6", "-", "between two keys of a leaf"},
    {"0:0/0", "-", "before every key"},
    {"4:1/1", "-", "after every key"},
};

// Each case gets a fresh fixture, so its own TempDir and tree.
class V7Lookup : public V7Index, public testing::WithParamInterface<LookupCase> {};

TEST_P(V7Lookup, FindsEveryListedAddressAndNothingElse)
{
    writeFiles(index.bytes());
    EXPECT_EQ(lookup(GetParam().addr), GetParam().system) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(TwoLevelTree, V7Lookup, testing::ValuesIn(lookupCases));

TEST_F(V7Index, HitFillsTheNodeFromItsRecord)
{
    writeFiles(index.bytes());
    CV7Nodelist reader;
    // dir.path() has no trailing separator, so the reader must add one when it builds file names.
    reader.SetPath(dir.path().c_str()); // without the trailing "/"

    // A hit returns exactly 1.
    ASSERT_EQ(reader.FindAddr(CFidoAddr("2:240/5.1")), 1);
    const CFidoNode& point = reader.FidoNode();
    EXPECT_STREQ(point.Addr().AsString(), "2:240/5.1");
    EXPECT_EQ(point.Sysop(), "Hein Bloed");
    EXPECT_EQ(point.City(), "Hamburg");
    EXPECT_EQ(point.Phone(), "49-40-1234");
    // 32 * 300.
    EXPECT_EQ(point.Bps(), 9600);
    // The plain V7 reader leaves the flags empty.
    EXPECT_EQ(point.Flags(), "");

    ASSERT_EQ(reader.FindAddr(CFidoAddr("2:240/5")), 1);
    EXPECT_STREQ(reader.FidoNode().Addr().AsString(), "2:240/5") << "the hub number is no point";
}

TEST_F(V7Index, SysopLookupIgnoresCaseAndMatchesTheKeyAsPrefix)
{
    writeFiles(index.bytes());
    CV7Nodelist reader;
    reader.SetPath(dir.dir().c_str());

    // The lower-case query still matches the upper-case stored key.
    ASSERT_EQ(reader.FindSysop("bloed hein"), 1);
    EXPECT_EQ(reader.FidoNode().System(), "Node 2-240-7");
    // A query that begins with the stored key matches; the next lines show that the reverse does
    // not, since "Smith" is shorter than "SMITH-JONES", and that a name after every key misses.
    ASSERT_EQ(reader.FindSysop("Smith-Jones Anna"), 1) << "a name that begins with the stored key";
    EXPECT_EQ(reader.FidoNode().System(), "Point 2-240-5-1");
    EXPECT_EQ(reader.FindSysop("Smith"), 0);
    EXPECT_EQ(reader.FindSysop("Zander"), 0);
}

TEST_F(V7Index, NodelistExistsNeedsIndexAndData)
{
    CV7Nodelist reader;
    reader.SetPath(dir.dir().c_str());
    // With only the index present the nodelist does not count as existing; the data file below
    // uses yet another spelling of its name.
    dir.write("nodex.ndx", index.bytes());
    EXPECT_EQ(reader.NodelistExists(), 0);

    dir.write("NodeX.Dat", dat.bytes());
    EXPECT_EQ(reader.NodelistExists(), 1);

    // With an empty path both checks fail, even though the files still lie in the directory.
    reader.SetPath("");
    EXPECT_EQ(reader.NodelistExists(), 0) << "an empty path is no nodelist";
    EXPECT_EQ(reader.FindAddr(CFidoAddr("2:240/5")), 0);
}

// Damaged indexes end in "not found"; none may read out of bounds or loop.
// The searched 2:240/7 is the second entry of block 3.
struct Damage {
    const char* what;
    void (*change)(NdxIndex& index);
    // Cuts the serialised index, leaving the damaged bytes that the reader must handle.
    size_t cutTo; // file length after writing, 0 for the whole file
};

class V7Damage : public V7Index, public testing::WithParamInterface<Damage> {};

// Each entry damages one part of the fixture's tree; in the mutual-pointer case block 3 becomes an
// index block whose subtrees both name block 1, the root, so a reader following them would loop
// between the two.
const Damage damages[] = {
    {"a control record cut short", [](NdxIndex&) {}, 20},
    {"an empty index (root -1)", [](NdxIndex& i) { i.root = -1; }, 0},
    {"a root past the end of the file", [](NdxIndex& i) { i.root = 9; }, 0},
    {"block size 0", [](NdxIndex& i) { i.blockSize = 0; }, 0},
    {"a leaf count larger than 512 bytes hold", [](NdxIndex& i) { i.blocks[2].count = 63; }, 0},
    {"an index count larger than 512 bytes hold", [](NdxIndex& i) { i.blocks[0].count = 42; }, 0},
    {"a negative count", [](NdxIndex& i) { i.blocks[2].count = -1; }, 0},
    {"a key past the block", [](NdxIndex& i) { i.blocks[2].entries[1].keyOffset = 510; }, 0},
    {"a key longer than 63 bytes", [](NdxIndex& i) { i.blocks[2].entries[1].keyLength = 64; }, 0},
    {"a subtree past the end of the file", [](NdxIndex& i) { i.blocks[0].entries[0].subtree = 1000; }, 0},
    {"a huge subtree number", [](NdxIndex& i) { i.blocks[0].entries[0].subtree = 0x7FFFFFFF; }, 0},
    {"a negative subtree in an index block", [](NdxIndex& i) { i.blocks[0].entries[0].subtree = -7; }, 0},
    {"a subtree pointing at its own block", [](NdxIndex& i) { i.blocks[0].entries[0].subtree = 1; }, 0},
    {"two blocks pointing at each other",
     [](NdxIndex& i) { i.blocks[2] = NdxBlock{false, 1, {NdxEntry{NodeKey(2, 240, 9), 0, 1}}, {}}; }, 0},
    {"a negative record offset", [](NdxIndex& i) { i.blocks[2].entries[1].record = -22; }, 0},
    {"a record offset past the data file", [](NdxIndex& i) { i.blocks[2].entries[1].record = 1 << 30; }, 0},
    {"the searched block cut short", [](NdxIndex&) {}, 3 * fixture::ndxBlockSize + 300},
};

TEST_P(V7Damage, EndsAsNotFound)
{
    // The change is applied before serialising, so the damaged tree is what gets written.
    GetParam().change(index);
    std::string bytes = index.bytes();
    // 3 * ndxBlockSize + 300 in the last case ends the file 300 bytes into block 3, the block that
    // holds the searched key.
    if (GetParam().cutTo != 0)
        bytes.resize(GetParam().cutTo);
    writeFiles(bytes);

    EXPECT_EQ(lookup("2:240/7"), "-") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Index, V7Damage, testing::ValuesIn(damages));

// Records are read from a data file of one record, through a one-entry index.
class V7Data : public testing::Test {
protected:
    // The node loaded for `record`, and whether the lookup succeeded.
    bool load(const V7Record& record, size_t cutTo = 0)
    {
        // cutTo, when not 0, shortens the data file to that many bytes.
        std::string bytes = record.bytes();
        if (cutTo != 0)
            bytes.resize(cutTo);
        NdxIndex index;
        // One leaf entry keyed by the record's own address, pointing at offset 0, the only record.
        index.blocks = {NdxBlock{true, -1, {NdxEntry{NodeKey(record.zone, record.net, record.node), 0}}, {}}};
        dir.write("NODEX.NDX", index.bytes());
        dir.write("NODEX.DAT", bytes);
        reader.SetPath(dir.dir().c_str());
        return reader.FindAddr(CFidoAddr(record.zone, record.net, record.node, 0, "")) == 1;
    }

    TempDir dir;
    CV7Nodelist reader;
};

TEST_F(V7Data, SpeedIsTheByteTimes300)
{
    // The speed is the byte times 300 with no cap: 128 gives 38400 and 255 gives 76500.
    for (auto [byte, bps] : {std::pair{0, 0L}, {32, 9600L}, {128, 38400L}, {255, 76500L}}) {
        V7Record record = Node(2, 240, 5, "X");
        record.speedBy300 = uint8_t(byte);
        ASSERT_TRUE(load(record));
        EXPECT_EQ(reader.FidoNode().Bps(), bps) << "speed byte " << byte;
    }
}

TEST_F(V7Data, NamesAreCutFromOneTextAndCapitalised)
{
    // The three names lie back to back in one text; lengths 5, 11 and 4 cut it into "ALPHA",
    // "SMITH-JONES" and "KIEL", leaving the trailing "ER" unread.
    V7Record record = Node(2, 240, 5, "ALPHASMITH-JONESKIELER");
    record.sysop = "";
    record.city = "";
    record.systemLength = 5;
    record.sysopLength = 11;
    record.cityLength = 4;
    ASSERT_TRUE(load(record));

    EXPECT_EQ(reader.FidoNode().System(), "Alpha");
    EXPECT_EQ(reader.FidoNode().Sysop(), "Smith-Jones");
    EXPECT_EQ(reader.FidoNode().City(), "Kiel");
}

TEST_F(V7Data, LongFieldsAreReadWhole)
{
    V7Record record = Node(2, 240, 5, std::string(100, 'A'));
    record.sysop = std::string(100, 'B');
    // 300 characters packed three to a two-byte word give those 200 bytes.
    record.city = "C" + std::string(98, ' ') + "D"; // 200 packed bytes in all
    // Phone and password lengths run up to 255 and must come back uncut.
    record.phone = std::string(200, '7');
    record.password = std::string(255, 'P');
    ASSERT_TRUE(load(record));

    // Capitalised: only the first letter stays upper-case.
    EXPECT_EQ(std::string(reader.FidoNode().System()), "A" + std::string(99, 'a'));
    EXPECT_EQ(std::string(reader.FidoNode().Sysop()), "B" + std::string(99, 'b'));
    EXPECT_EQ(std::string(reader.FidoNode().City()), "C" + std::string(98, ' ') + "D");
    EXPECT_EQ(std::string(reader.FidoNode().Phone()), std::string(200, '7'));
}

TEST_F(V7Data, LengthsBeyondTheFileGiveWhatWasRead)
{
    V7Record record = Node(2, 240, 5, "ALPHA");
    record.phone = "";
    record.password = "";
    // Every length reaches past the end of the record, and the reader returns whatever bytes the
    // file holds.
    record.packedLength = 255;
    record.systemLength = 255;
    record.sysopLength = 255;
    record.cityLength = 255;
    ASSERT_TRUE(load(record));
    // The first five characters are still the system name; more may follow because its stated
    // length runs on.
    EXPECT_EQ(reader.FidoNode().System().subString(1, 5), "Alpha");

    // The packed names follow the phone and password, so 510 more bytes before them move their
    // start past the end of the file and the system name reads empty.
    record.phoneLength = 255;
    record.passwordLength = 255;
    ASSERT_TRUE(load(record));
    EXPECT_EQ(reader.FidoNode().System(), "");
}

TEST_F(V7Data, FixedPartCutShortIsNotFound)
{
    // A record cut to 21 bytes makes the lookup fail instead of giving a half-filled node.
    EXPECT_FALSE(load(Node(2, 240, 5, "ALPHA"), 21));
}

TEST(V7Unpack, KnownWordAndWholeAlphabet)
{
    // "ABC" = 2 * 1600 + 12 * 40 + 10 = 3690 = 0x0E6A.
    const char word[] = {0x6A, 0x0E};
    // Three characters and the terminator.
    char text[4];
    CV7Nodelist::unpack(text, word, 2);
    EXPECT_STREQ(text, "ABC");

    const std::string alphabet = " EANROSTILCHBDMUGPKYWFVJXZQ-'0123456789";
    // The 39 characters are a multiple of three, so every packed word is full.
    std::string packed = fixture::Pack(alphabet);
    char all[64];
    CV7Nodelist::unpack(all, packed.data(), int(packed.size()));
    EXPECT_EQ(std::string(all), alphabet);

    // Three bytes hold one whole word and an odd byte that is dropped, so only three characters
    // come back.
    CV7Nodelist::unpack(all, packed.data(), 3);
    EXPECT_EQ(std::string(all), " EA") << "an odd last byte is no word";
}

TEST(V7AdjustName, LowersLettersThatFollowAWordCharacter)
{
    // A letter is lowered when it follows a letter, digit or apostrophe, and kept after a blank or
    // hyphen.
    const std::pair<const char*, const char*> cases[] = {
        {"SMITH-JONES", "Smith-Jones"},
        {"HEIN BLOED", "Hein Bloed"},
        {"O'HARE", "O'hare"},
        {"ALREADY Mixed", "Already Mixed"},
        {"-A", "-A"},
        {"2ND", "2nd"},
        {"", ""},
    };
    for (auto [in, out] : cases) {
        char text[32];
        // adjustName works on a writable char buffer, so each literal is copied first.
        std::snprintf(text, sizeof text, "%s", in);
        EXPECT_STREQ(CV7Nodelist::adjustName(text), out) << in;
    }
}

} // namespace
