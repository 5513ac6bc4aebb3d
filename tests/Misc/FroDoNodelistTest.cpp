/*
 * Checks CFroDoNodelist, which looks up a FidoNet address in the B-tree index NODELIST.FDX and
 * reads the raw nodelist line the index points to. The FroDoIndex fixture builds both files with
 * FdxIndex and RawNodelist. lookup opens a fresh reader on every call, so each check sees only
 * what is on disk. Parameterised suites try every listed address and several unlisted ones, and a
 * set of damaged indexes that must all end as not found.
 */
#include "FroDoNodelist.h"

#include "NodelistFixtures.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fixture::FdxBlock;
using fixture::FdxEntry;
using fixture::FdxIndex;

// A two-level index over a raw nodelist: the root holds 2:240/5 and 2:240/20,
// its three subtrees the keys before, between and after them. Every node's
// system name is its address spelled out, so a hit shows which line was read.
class FroDoIndex : public testing::Test {
protected:
    FroDoIndex()
    {
        auto line = [&](const std::string& keyword, const std::string& number, const std::string& system) {
            // Every line shares the fields after its system name. add returns the line's offset in
            // the raw nodelist, which the index entries below store.
            return raw.add(keyword, number, system + ",Hamburg,Hein_Bloed,49-40-1234,9600,CM,XA");
        };
        raw.addComment("Nodelist for Friday, August 2 -- Day number 214");
        int32_t zone1 = line("Zone", "1", "Node_1:1/1");
        int32_t node1 = line("", "1", "Node_2:240/1");
        int32_t node5 = line("Hub", "5", "Node_2:240/5");
        int32_t point1 = line("Point", "1", "Point_2:240/5.1");
        int32_t node7 = line("", "7", "Node_2:240/7");
        int32_t node20 = line("Pvt", "20", "Node_2:240/20");
        int32_t net241 = line("Host", "241", "Node_2:241/1");
        int32_t zone3 = line("Zone", "3", "Node_3:1/1");

        // Block 0 is the control block, so index blocks count from 1 and blocks[0] here is block
        // 1, the root. A block's first number is its first subtree, -1 in leaves, and an entry's
        // last number is the subtree after it. The root keys 2:240/5 and 2:240/20 thus lead to
        // blocks 2, 3 and 4.
        index.root = 1;
        index.blocks = {
            FdxBlock{2, {FdxEntry{2, 240, 5, 0, node5, 3}, FdxEntry{2, 240, 20, 0, node20, 4}}, {}},
            FdxBlock{-1, {FdxEntry{1, 1, 1, 0, zone1}, FdxEntry{2, 240, 1, 0, node1}}, {}},
            FdxBlock{-1, {FdxEntry{2, 240, 5, 1, point1}, FdxEntry{2, 240, 7, 0, node7}}, {}},
            FdxBlock{-1, {FdxEntry{2, 241, 1, 0, net241}, FdxEntry{3, 1, 1, 0, zone3}}, {}},
        };
    }

    // The index keeps FrontDoor's upper-case name, the nodelist a lower-case
    // one: both are found.
    void writeFiles(const std::string& indexBytes)
    {
        dir.write("NODELIST.FDX", indexBytes);
        dir.write("nodelist.214", raw.bytes());
    }

    // The system name found for `addr`, or "-" when the lookup fails.
    std::string lookup(const char* addr)
    {
        CFroDoNodelist reader;
        reader.SetPath(dir.dir().c_str());
        if (!reader.FindAddr(CFidoAddr(addr)))
            return "-";
        // The system name comes back with the nodelist's underscores turned into spaces:
        // Node_2:240/5 gives "Node 2:240/5".
        return std::string(reader.FidoNode().System());
    }

    TempDir dir;
    fixture::RawNodelist raw;
    FdxIndex index;
};

struct LookupCase {
    const char* addr;
    const char* system; // "-": not found
    const char* why;
};

class FroDoLookup : public FroDoIndex, public testing::WithParamInterface<LookupCase> {};

// Keys sort by zone, net, node and then point, so 2:240/5.1 lies in block 3 before 2:240/7. A
// lookup for 2:240/7 goes from the root to block 3 because 5 < 7 < 20.
const LookupCase lookupCases[] = {
    {"2:240/5", "Node 2:240/5", "first key of the root"},
    {"2:240/20", "Node 2:240/20", "last key of the root"},
    {"1:1/1", "Node 1:1/1", "first key of the subtree before the root's first"},
    {"2:240/1", "Node 2:240/1", "last key before the root's first"},
    {"2:240/5.1", "Point 2:240/5.1", "a point sorts after its boss node"},
    {"2:240/7", "Node 2:240/7", "between the root's keys"},
    {"2:241/1", "Node 2:241/1", "after the root's last key"},
    {"3:1/1", "Node 3:1/1", "the largest key"},
    {"2:240/5.2", "-", "a point not in the index, though its boss is"},
    {"2:240/7.1", "-", "a point of a listed node that has no points"},
    {"2:240/6", "-", "between two keys of a leaf"},
    {"0:0/0", "-", "before every key"},
    {"4:1/1", "-", "after every key"},
};

TEST_P(FroDoLookup, FindsEveryListedAddressAndNothingElse)
{
    writeFiles(index.bytes());
    EXPECT_EQ(lookup(GetParam().addr), GetParam().system) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(TwoLevelTree, FroDoLookup, testing::ValuesIn(lookupCases));

TEST_F(FroDoIndex, HitFillsTheNodeFromTheRawLine)
{
    writeFiles(index.bytes());
    CFroDoNodelist reader;
    reader.SetPath(dir.path().c_str()); // without the trailing "/"

    ASSERT_EQ(reader.FindAddr(CFidoAddr("2:240/5.1")), 1);

    const CFidoNode& node = reader.FidoNode();
    EXPECT_STREQ(node.Addr().AsString(), "2:240/5.1");
    // Sysop Hein_Bloed also has its underscore turned into a space.
    EXPECT_EQ(node.System(), "Point 2:240/5.1");
    EXPECT_EQ(node.City(), "Hamburg");
    EXPECT_EQ(node.Sysop(), "Hein Bloed");
    EXPECT_EQ(node.Phone(), "49-40-1234");
    EXPECT_EQ(node.Bps(), 9600);
    EXPECT_EQ(node.Flags(), "CM,XA");
}

TEST_F(FroDoIndex, MissLeavesTheCurrentNodeAlone)
{
    writeFiles(index.bytes());
    CFroDoNodelist reader;
    reader.SetPath(dir.dir().c_str());
    ASSERT_EQ(reader.FindAddr(CFidoAddr("2:240/7")), 1);

    // A miss returns 0 and leaves the node from the last hit in place.
    EXPECT_EQ(reader.FindAddr(CFidoAddr("2:240/6")), 0);
    EXPECT_EQ(reader.FidoNode().System(), "Node 2:240/7");
}

TEST_F(FroDoIndex, ReadsTheNodelistNamedInTheControlBlock)
{
    // The control block names the extension 123, so NODELIST.123 is read instead of nodelist.214.
    // Its one changed system name shows which file answered.
    index.extension = "123";
    writeFiles(index.bytes());
    std::string older = raw.bytes();
    // 12 is the length of "Node_2:240/7".
    older.replace(older.find("Node_2:240/7"), 12, "Oldy_2:240/7");
    dir.write("NODELIST.123", older);

    EXPECT_EQ(lookup("2:240/7"), "Oldy 2:240/7");
}

TEST_F(FroDoIndex, NodelistExistsWhenTheIndexDoes)
{
    CFroDoNodelist reader;
    reader.SetPath(dir.dir().c_str());
    EXPECT_EQ(reader.NodelistExists(), 0);

    dir.write("nodelist.fdx", index.bytes());
    EXPECT_EQ(reader.NodelistExists(), 1);
    EXPECT_EQ(reader.FindSysop("Hein Bloed"), 0) << "the sysop index is never searched";

    reader.SetPath("");
    EXPECT_EQ(reader.NodelistExists(), 0) << "an empty path is no nodelist";
}

TEST_F(FroDoIndex, EmptyPathIsNotTheCurrentDirectory)
{
    writeFiles(index.bytes());
    CFroDoNodelist reader;
    reader.SetPath("");
    EXPECT_EQ(reader.Path(), "");
    // An empty path finds nothing even though dir holds both files.
    EXPECT_EQ(reader.FindAddr(CFidoAddr("2:240/5")), 0);
}

// Damaged indexes end in "not found"; none may read out of bounds or loop.
// The searched 2:240/7 is the second entry of block 3.
struct Damage {
    const char* what;
    void (*change)(FdxIndex& index);
    // Cutting the bytes short stands for a file truncated on disk.
    size_t cutTo; // file length after writing, 0 for the whole file
};

class FroDoDamage : public FroDoIndex, public testing::WithParamInterface<Damage> {};

const Damage damages[] = {
    {"an empty index (root -1)", [](FdxIndex& i) { i.root = -1; }, 0},
    {"a root at the control block", [](FdxIndex& i) { i.root = 0; }, 0},
    {"a root past the end of the file", [](FdxIndex& i) { i.root = 9; }, 0},
    {"a block marked 255", [](FdxIndex& i) { i.blocks[2].count = 255; }, 0},
    {"a block with no entries", [](FdxIndex& i) { i.blocks[2].count = 0; }, 0},
    {"a count larger than a block holds", [](FdxIndex& i) { i.blocks[2].count = 33; }, 0},
    {"a subtree past the end of the file", [](FdxIndex& i) { i.blocks[0].entries[0].subtree = 1000; }, 0},
    {"a huge subtree number", [](FdxIndex& i) { i.blocks[0].entries[0].subtree = 0x7FFFFFFF; }, 0},
    {"a subtree pointing at its own block", [](FdxIndex& i) { i.blocks[0].entries[0].subtree = 1; }, 0},
    {"two blocks pointing at each other",
     [](FdxIndex& i) {
         // The root sends 2:240/7 to block 3. Block 3 now holds only 2:240/9, which is larger, so
         // its first subtree leads back to block 1, and a search that follows pointers blindly
         // would cycle 1, 3, 1 forever.
         i.blocks[0].entries[0].subtree = 3;
         i.blocks[2] = FdxBlock{1, {FdxEntry{2, 240, 9, 0, 0, 1}}, {}};
     },
     0},
    {"a nodelist extension that is no number", [](FdxIndex& i) { i.extension = "/.."; }, 0},
    {"a negative nodelist offset", [](FdxIndex& i) { i.blocks[2].entries[1].offset = -5; }, 0},
    {"a nodelist offset past its end", [](FdxIndex& i) { i.blocks[2].entries[1].offset = 1 << 30; }, 0},
    {"a control block cut short", [](FdxIndex&) {}, 740},
    {"the searched block cut short", [](FdxIndex&) {}, 3 * fixture::fdxBlockSize + 500},
};

TEST_P(FroDoDamage, EndsAsNotFound)
{
    GetParam().change(index);
    std::string bytes = index.bytes();
    if (GetParam().cutTo != 0)
        bytes.resize(GetParam().cutTo);
    writeFiles(bytes);

    // Each damage is looked up with 2:240/7, which the undamaged index finds, so "-" can only come
    // from the damage.
    EXPECT_EQ(lookup("2:240/7"), "-") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Index, FroDoDamage, testing::ValuesIn(damages));

TEST_F(FroDoIndex, MissingNodelistFileIsNotFound)
{
    // Only the index is written, so the raw line it points to cannot be read.
    dir.write("NODELIST.FDX", index.bytes());
    EXPECT_EQ(lookup("2:240/7"), "-");
}

} // namespace
