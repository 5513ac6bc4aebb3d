// FindFidoAddr and NodelistAvail: the reader of the configured nodelist type,
// made for one call, so that every lookup sees the index as it is now.

#include "Nodelist.h"

#include "Config.h"
#include "FroDoNodelist.h"
#include "V7Nodelist.h"
#include "V7plusNodelist.h"

#include <memory>

namespace {

// Values of the setting NodelistType; any other means that there is no nodelist.
constexpr int32_t frontDoorType = 0;
constexpr int32_t version7Type = 1;
constexpr int32_t version7plusType = 3;

// The reader for the configured type, pointed at the configured directory;
// null when no nodelist is configured.
std::unique_ptr<CNodelist> ConfiguredNodelist()
{
    std::unique_ptr<CNodelist> reader;
    switch (config.NodelistType()) {
    case frontDoorType:
        reader = std::make_unique<CFroDoNodelist>();
        break;
    case version7Type:
        reader = std::make_unique<CV7Nodelist>();
        break;
    case version7plusType:
        reader = std::make_unique<CV7plusNodelist>();
        break;
    default:
        return nullptr;
    }
    reader->SetPath(config.NodelistPath());
    return reader;
}

} // namespace

int FindFidoAddr(CFidoNode& node, const CFidoAddr& addr)
{
    std::unique_ptr<CNodelist> reader = ConfiguredNodelist();
    if (!reader || !reader->FindAddr(addr))
        return 0;
    node = reader->FidoNode();
    return 1;
}

int NodelistAvail()
{
    std::unique_ptr<CNodelist> reader = ConfiguredNodelist();
    return reader && reader->NodelistExists() ? 1 : 0;
}
