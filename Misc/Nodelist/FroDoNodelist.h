#pragma once
// CFroDoNodelist: finds nodes in FrontDoor's nodelist index NODELIST.FDX, a
// B-tree of 741-byte blocks keyed by address, and reads the node's fields from
// the raw nodelist line that the index entry points at.

#include "KeptFile.h"
#include "Nodelist.h"

#include <cstdint>

class CFroDoNodelist : public CNodelist {
public:
    // The search key: an address as the index orders it.
    struct TFdAddr {
        uint16_t zone;
        uint16_t net;
        uint16_t node;
        uint16_t point;
    };

    CFroDoNodelist();
    ~CFroDoNodelist() override;

    int NodelistExists() override;
    // On success the current node holds the address and the fields of its raw line.
    int FindAddr(const CFidoAddr& addr) override;
    // FrontDoor's sysop index is not searched: no sysop is ever found.
    int FindSysop(const char* name) override;

private:
    int findAddr(const TFdAddr* key);

    CKeptFile m_index;  // kept open between lookups
};
