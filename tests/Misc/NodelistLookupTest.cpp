/*
 * Tests FindFidoAddr and NodelistAvail, which read the nodelist of the type and directory set in
 * the global config. The fixture saves and restores both settings and writes node 2:240/7 into one
 * directory in the raw-plus-FDX form and in the NDX, DAT and DTP form, each under a different
 * system name, so the name found shows which reader ran. The tests cover the choice of reader, a
 * miss, the form of the path, an empty path, files that vanish, turn unreadable or change, cached
 * files being reused, and files reached through symbolic links. A lookup that fails on a present
 * but unreadable file records the path and errno for NodelistFault.
 */
#include "Nodelist.h"

#include "Config.h"
#include "FileAccessWatch.h"
#include "NodelistFixtures.h"
#include "OtherAccount.h"
#include "PlantedPipe.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace fixture;

// One directory holding 2:240/7 in all three formats, each under another
// system name, so that a lookup shows which reader the setting chose.
class ConfiguredNodelist : public testing::Test {
protected:
    // Both settings are restored in the destructor, so no test leaks its type or path into others.
    ConfiguredNodelist()
        : savedType(config.NodelistType()), savedPath(config.NodelistPath())
    {
        writeFiles("Door_Box", "SEVEN BOX");
        // dir() ends in a slash; path() gives the same directory without one.
        config.SetNodelistPath(dir.dir().c_str());
    }

    // The node's system name in the raw nodelist and in NODEX.DAT.
    void writeFiles(const std::string& doorSystem, const std::string& sevenSystem)
    {
        RawNodelist raw;
        // An empty keyword gives the line ",7,Door_Box,..."; line is the offset of "Door_Box",
        // which the FDX entry points at, and lookups report the underscore as a blank.
        int32_t line = raw.add("", "7", doorSystem + ",Kiel,Hein_Bloed,49-431-1,9600,CM,XA");
        FdxIndex fdx;
        // One index block with a single entry and no subtrees.
        fdx.blocks = {FdxBlock{-1, {FdxEntry{2, 240, 7, 0, line}}, {}}};
        dir.write("NODELIST.FDX", fdx.bytes());
        dir.write("NODELIST.214", raw.bytes());

        DtpFile dtp(2, 3);
        V7Record record;
        record.zone = 2;
        record.net = 240;
        record.node = 7;
        record.system = sevenSystem;
        record.sysop = "HEIN BLOED";
        record.city = "KIEL";
        // The DTP line carries the flags "CM,V34" while the raw line has "CM,XA", so the flags
        // found also show which files were read.
        record.trailer = DtpPointer(dtp.add(",7,Seven_Box,Kiel,Hein_Bloed,49-431-1,9600,CM,V34", false));
        DatFile dat;
        int32_t offset = dat.add(record);
        NdxIndex ndx;
        // One leaf block whose only key points at the record's DAT offset.
        ndx.blocks = {NdxBlock{true, -1, {NdxEntry{NodeKey(2, 240, 7), offset}}, {}}};
        dir.write("NODEX.NDX", ndx.bytes());
        dir.write("NODEX.DAT", dat.bytes());
        dir.write("NODEX.DTP", dtp.bytes());
    }

    ~ConfiguredNodelist() override
    {
        config.SetNodelistType(savedType);
        config.SetNodelistPath(savedPath);
    }

    int32_t savedType;
    IString savedPath;
    TempDir dir;
};

TEST_F(ConfiguredNodelist, TypeChoosesTheReader)
{
    struct Case {
        int32_t type;
        const char* system; // "-": nothing found
        const char* flags;
    };
    // Type 0 reads the raw nodelist through the FDX index, type 1 the DAT record without flags,
    // type 3 the DAT record plus the DTP line; 2 and 7 find nothing and report no nodelist.
    const Case cases[] = {
        {0, "Door Box", "CM,XA"},
        {1, "Seven Box", ""},
        {3, "Seven Box", "CM,V34"},
        {2, "-", ""},
        {7, "-", ""},
    };
    for (const Case& c : cases) {
        config.SetNodelistType(c.type);
        CFidoNode node;
        // Set beforehand, so a miss leaves "-" and the same expectation covers both outcomes.
        node.SetSystem("-");
        EXPECT_EQ(FindFidoAddr(node, CFidoAddr("2:240/7")), c.system[0] == '-' ? 0 : 1) << c.type;
        EXPECT_EQ(node.System(), c.system) << c.type;
        EXPECT_EQ(node.Flags(), c.flags) << c.type;
        EXPECT_EQ(NodelistAvail(), c.system[0] == '-' ? 0 : 1) << c.type;
    }
}

TEST_F(ConfiguredNodelist, MissLeavesTheNodeAsItWas)
{
    config.SetNodelistType(1);
    CFidoNode node;
    // On a miss FindFidoAddr returns 0 and changes none of the node's fields.
    node.SetSystem("kept").SetAddr(CFidoAddr("1:2/3"));
    EXPECT_EQ(FindFidoAddr(node, CFidoAddr("2:240/8")), 0);
    EXPECT_EQ(node.System(), "kept");
    EXPECT_STREQ(node.Addr().AsString(), "1:2/3");
}

TEST_F(ConfiguredNodelist, PathWithOrWithoutSlashFindsTheSameFiles)
{
    config.SetNodelistType(0);
    for (const std::string& path : {dir.dir(), dir.path().string()}) {
        config.SetNodelistPath(path.c_str());
        CFidoNode node;
        EXPECT_EQ(FindFidoAddr(node, CFidoAddr("2:240/7")), 1) << path;
        EXPECT_EQ(NodelistAvail(), 1) << path;
    }
}

TEST_F(ConfiguredNodelist, EmptyPathIsNoNodelist)
{
    // With an empty path every type reports no nodelist and finds nothing.
    config.SetNodelistPath("");
    for (int32_t type : {0, 1, 3}) {
        config.SetNodelistType(type);
        CFidoNode node;
        EXPECT_EQ(NodelistAvail(), 0) << type;
        EXPECT_EQ(FindFidoAddr(node, CFidoAddr("2:240/7")), 0) << type;
    }
}

TEST_F(ConfiguredNodelist, EveryCallSeesTheIndexAsItIsNow)
{
    config.SetNodelistType(1);
    CFidoNode node;
    ASSERT_EQ(FindFidoAddr(node, CFidoAddr("2:240/7")), 1);

    // Once the index is gone both calls report absence, so nothing read by the earlier call stands
    // in for it.
    std::filesystem::remove(dir / "NODEX.NDX");
    EXPECT_EQ(NodelistAvail(), 0);
    EXPECT_EQ(FindFidoAddr(node, CFidoAddr("2:240/7")), 0);
}

// A file the lookup needs that is there but cannot be read is named as the
// lookup's fault, with the open's errno, and the index still counts as there;
// a missing file is no fault. A lookup that finds the node again has none.
TEST_F(ConfiguredNodelist, AFileThatIsThereButCannotBeReadIsTheLookupsFault)
{
    enum Kind { pipe, folder, missing };
    struct Case {
        int32_t type;
        const char* file;
        Kind kind;
        int error;  // 0: no fault
    };
    const Case cases[] = {
        {0, "NODELIST.FDX", pipe, ENXIO},
        {0, "NODELIST.FDX", folder, EISDIR},
        {0, "NODELIST.214", pipe, ENXIO},
        {1, "NODEX.NDX", folder, EISDIR},
        {1, "NODEX.DAT", pipe, ENXIO},
        {3, "NODEX.NDX", pipe, ENXIO},
        {3, "NODEX.DAT", folder, EISDIR},
        {0, "NODELIST.214", missing, 0},
        {1, "NODEX.DAT", missing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " of type " + std::to_string(c.type));
        writeFiles("Door_Box", "SEVEN BOX");
        config.SetNodelistType(c.type);
        CFidoNode node;
        ASSERT_EQ(FindFidoAddr(node, CFidoAddr("2:240/7")), 1);

        // Replaces the file with a named pipe or a directory, or leaves it missing.
        std::filesystem::remove(dir / c.file);
        std::unique_ptr<PlantedPipe> planted;
        if (c.kind == pipe)
            planted = std::make_unique<PlantedPipe>(dir / c.file);
        else if (c.kind == folder)
            std::filesystem::create_directory(dir / c.file);
        EXPECT_EQ(FindFidoAddr(node, CFidoAddr("2:240/7")), 0);
        const CNodelistFault fault = NodelistFault();
        EXPECT_EQ(fault.error, c.error);
        // The path is the directory with its slash plus the file name; without a fault it is
        // empty.
        EXPECT_EQ(fault.file, IString(c.error ? (dir.dir() + c.file).c_str() : ""));
        if (c.error) {
            EXPECT_EQ(NodelistAvail(), 1) << "the user's nodelist is there, only not readable";
        }
        // A lookup must not have waited on the planted pipe.
        EXPECT_FALSE(planted && planted->waited());

        // remove_all also clears a planted directory; once the files are back, the lookup succeeds
        // and clears the fault.
        std::filesystem::remove_all(dir / c.file);
        writeFiles("Door_Box", "SEVEN BOX");
        EXPECT_EQ(FindFidoAddr(node, CFidoAddr("2:240/7")), 1);
        EXPECT_FALSE(NodelistFault());
    }
}

TEST_F(ConfiguredNodelist, RepeatedLookupsKeepTheFilesUntilTheyChange)
{
    struct Case {
        int32_t type;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {0, "Door Box", "Door Kiste"},
        {1, "Seven Box", "Seven Kiste"},
        {3, "Seven Box", "Seven Kiste"},
    };
    for (const Case& c : cases) {
        writeFiles("Door_Box", "SEVEN BOX");
        config.SetNodelistType(c.type);
        CFidoNode node;
        ASSERT_EQ(FindFidoAddr(node, CFidoAddr("2:240/7")), 1) << c.type;
        // Started after the first lookup, so only the four later lookups, including misses, and
        // the NodelistAvail calls must open or read nothing.
        FileAccessWatch watch(dir.path());
        for (const char* addr : {"2:240/7", "2:240/8", "2:240/7.1", "2:240/7"}) {
            FindFidoAddr(node, CFidoAddr(addr));
            NodelistAvail();
        }
        EXPECT_EQ(node.System(), c.before) << c.type;
        EXPECT_TRUE(watch.take().empty()) << c.type << ": a file was opened or read again";

        // New content with new names: the next lookup must notice the change and report the new
        // system.
        writeFiles("Door_Kiste", "SEVEN KISTE");
        ASSERT_EQ(FindFidoAddr(node, CFidoAddr("2:240/7")), 1) << c.type;
        EXPECT_EQ(node.System(), c.after) << c.type;
    }
}

// The nodelist directory may hold links to the files a nodelist compiler
// keeps elsewhere, the user's own or, in a folder shared with the mailer's
// group, those of the account the compiler runs as: a lookup reads through
// them whoever made them.
TEST_F(ConfiguredNodelist, LinkedIndexAndNodelistFilesFindTheNode)
{
    // All five files move aside and links in their place lead to them.
    const char* const names[] = {"NODELIST.FDX", "NODELIST.214", "NODEX.NDX", "NODEX.DAT", "NODEX.DTP"};
    std::filesystem::create_directory(dir / "elsewhere");
    for (const char* name : names)
        std::filesystem::rename(dir / name, dir / "elsewhere" / name);
    const bool byOtherAccount[] = {false, true};
    for (const bool other : byOtherAccount) {
        SCOPED_TRACE(other ? "the other account's links in a shared folder" : "the user's links");
        if (other) {
            // GTEST_SKIP ends the whole test here, after the round with the user's own links has
            // run.
            if (!CanMakeForeignLinks())
                GTEST_SKIP() << "the other account's links were not tested: only root can act as another account";
            ASSERT_TRUE(ShareWithOtherAccount(dir.path()));
        }
        for (const char* name : names) {
            // Clears the previous round's links before the new ones are made.
            std::filesystem::remove(dir / name);
            if (other)
                ASSERT_TRUE(LinkAsOtherAccount((dir / "elsewhere" / name).string(), dir / name));
            else
                std::filesystem::create_symlink(dir / "elsewhere" / name, dir / name);
        }
        const struct {
            int32_t type;
            const char* system;
        } cases[] = {{0, "Door Box"}, {1, "Seven Box"}, {3, "Seven Box"}};
        // Every reader must find the node through the links.
        for (const auto& c : cases) {
            config.SetNodelistType(c.type);
            CFidoNode node;
            EXPECT_EQ(FindFidoAddr(node, CFidoAddr("2:240/7")), 1) << c.type;
            EXPECT_STREQ(node.System(), c.system) << c.type;
        }
    }
}

} // namespace
