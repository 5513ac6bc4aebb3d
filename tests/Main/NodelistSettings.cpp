/*
 * Prepares the global config for the node lookup tests: a copy is taken first and assigned back on
 * destruction. In between, the config points at nodelist and list directories inside a temporary
 * directory, and writeNodelist builds the index and raw nodelist there from the given nodes.
 */
#include "NodelistSettings.h"

#include "FidoAddr.h"
#include "NodelistFixtures.h"

#include <algorithm>
#include <filesystem>

namespace {

// Blanks of nodelist fields are written as underscores.
std::string Field(std::string text)
{
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

}  // namespace

NodelistSettings::NodelistSettings() : m_saved(config)
{
    std::filesystem::create_directory(dir / "nodelist");
    std::filesystem::create_directory(dir / "Lists");
    config.SetNodelistType(0);
    config.SetNodelistPath((dir.dir() + "nodelist/").c_str());
    config.SetBBSListPath(listDir().c_str());
    setOwnAddresses({"2:2480/100"});
    config.Region().removeAll();
    for (const char* region : {"Ort", "Nah", "Fern"})
        config.Region().addAsLast(region);
    // An empty nodelist is written so the files exist even for tests that never call
    // writeNodelist.
    writeNodelist({});
}

NodelistSettings::~NodelistSettings()
{
    config = m_saved;
}

void NodelistSettings::setOwnAddresses(const std::vector<const char*>& addresses)
{
    config.MyAKA().removeAll();
    for (const char* address : addresses)
        config.MyAKA().addAsLast(CFidoAddr(address));
}

void NodelistSettings::writeNodelist(const std::vector<ListedNode>& nodes)
{
    std::vector<ListedNode> sorted = nodes;
    // Index entries are written in ascending address order, whatever order the caller gives.
    std::sort(sorted.begin(), sorted.end(), [](const ListedNode& a, const ListedNode& b) {
        return compare(CFidoAddr(a.address), CFidoAddr(b.address)) < 0;
    });
    fixture::RawNodelist raw;
    fixture::FdxBlock block;
    for (const ListedNode& node : sorted) {
        const CFidoAddr address(node.address);
        // Each node's line holds system, city and sysop with blanks as underscores, so "Lister
        // BBS" becomes "Lister_BBS", then the phone, a fixed 9600 and the flags; the returned
        // offset lets the node's index entry point at that line.
        const int32_t offset = raw.add("", std::to_string(address.Node()),
                                       Field(node.system) + "," + Field(node.city) + "," + Field(node.sysop) +
                                           "," + node.phone + ",9600," + node.flags);
        block.entries.push_back(fixture::FdxEntry{address.Zone(), address.Net(), address.Node(), 0, offset});
    }
    fixture::FdxIndex fdx;
    fdx.blocks = {block};
    dir.write("nodelist/NODELIST.FDX", fdx.bytes());
    dir.write("nodelist/NODELIST.214", raw.bytes());
}
