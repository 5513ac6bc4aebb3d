// FindFidoAddr and NodelistAvail: the reader of the configured nodelist type.
// One reader is kept for all calls while the type and directory stay the same,
// so that its files stay open and what it read of them stays in memory; it
// notices when a file changes, so every lookup sees the index as it is now.
// Calls from different threads take turns; each thread asks about its own
// last lookup's fault.

#include "Nodelist.h"

#include "Config.h"
#include "FroDoNodelist.h"
#include "V7Nodelist.h"
#include "V7plusNodelist.h"

#include <memory>
#include <mutex>

namespace {

std::unique_ptr<CNodelist> MakeNodelist(int32_t type)
{
    switch (type) {
    case CConfig::nodelistFrontDoor:
        return std::make_unique<CFroDoNodelist>();
    case CConfig::nodelistVersion7:
        return std::make_unique<CV7Nodelist>();
    case CConfig::nodelistVersion7plus:
        return std::make_unique<CV7plusNodelist>();
    default:
        return nullptr;
    }
}

std::mutex lookups;
thread_local CNodelistFault lastFault;

// The reader for the configured type, pointed at the configured directory;
// null when no nodelist is configured. Only with `lookups` held.
CNodelist* ConfiguredNodelist()
{
    static std::unique_ptr<CNodelist> reader;
    static int32_t readerType;
    static IString readerPath;
    const int32_t type = config.NodelistType();
    const IString& path = config.NodelistPath();
    if (!reader || type != readerType || path != readerPath) {
        reader = MakeNodelist(type);
        readerType = type;
        readerPath = path;
        if (reader)
            reader->SetPath(path);
    }
    return reader.get();
}

} // namespace

int FindFidoAddr(CFidoNode& node, const CFidoAddr& addr)
{
    const std::lock_guard lock(lookups);
    CNodelist* reader = ConfiguredNodelist();
    lastFault = CNodelistFault();
    if (!reader)
        return 0;
    const int found = reader->FindAddr(addr);
    const CNodelistFault fault = reader->TakeFault();
    if (!found) {
        lastFault = fault;
        return 0;
    }
    node = reader->FidoNode();
    return 1;
}

CNodelistFault NodelistFault()
{
    return lastFault;
}

int NodelistAvail()
{
    const std::lock_guard lock(lookups);
    CNodelist* reader = ConfiguredNodelist();
    return reader && reader->NodelistExists() ? 1 : 0;
}
