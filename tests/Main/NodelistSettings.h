#pragma once
// Settings for the tests of the dialogs that look nodes up: the own address
// 2:2480/100, tariff regions, a list directory and a FrontDoor
// nodelist (NODELIST.FDX and its raw nodelist) in a temporary directory,
// written by the core library's fixture writers. The settings are restored
// afterwards. Test fixtures take it as a second base.

#include "Config.h"
#include "TempDir.h"

#include <string>
#include <vector>

struct ListedNode {
    const char* address;  // zone:net/node
    std::string system, city, sysop, phone, flags;
};

class NodelistSettings {
protected:
    NodelistSettings();
    ~NodelistSettings();
    NodelistSettings(const NodelistSettings&) = delete;
    NodelistSettings& operator=(const NodelistSettings&) = delete;

    // Replaces the nodelist by one that lists exactly these nodes.
    void writeNodelist(const std::vector<ListedNode>& nodes);
    void setOwnAddresses(const std::vector<const char*>& addresses);
    // The list directory, ending in "/".
    std::string listDir() const { return dir.dir() + "Lists/"; }

    TempDir dir;

private:
    CConfig m_saved;
};
