#pragma once
// CFidoNode: one nodelist entry as a lookup returns it.

#include "FidoAddr.h"
#include "IString.h"

#include <cstdint>

class CFidoNode {
public:
    CFidoNode();
    CFidoNode(const CFidoNode&) = default;
    CFidoNode& operator=(const CFidoNode&) = default;
    virtual ~CFidoNode();

    CFidoNode& SetAddr(const CFidoAddr& addr);
    CFidoNode& SetSystem(const char* system);
    CFidoNode& SetSysop(const char* sysop);
    CFidoNode& SetCity(const char* city);
    CFidoNode& SetSite(const char* site);
    CFidoNode& SetPhone(const char* phone);
    CFidoNode& SetFlags(const char* flags);
    CFidoNode& SetBps(long bps);

    const CFidoAddr& Addr() const { return m_addr; }
    const IString& System() const { return m_system; }
    const IString& Sysop() const { return m_sysop; }
    const IString& City() const { return m_city; }
    // No nodelist reader fills it; it stays empty unless copied from another node.
    const IString& Site() const { return m_site; }
    const IString& Phone() const { return m_phone; }
    // The nodelist flags as one text.
    const IString& Flags() const { return m_flags; }
    long Bps() const { return m_bps; }

private:
    CFidoAddr m_addr;
    IString m_system;
    IString m_sysop;
    IString m_city;
    IString m_site;
    IString m_phone;
    IString m_flags;
    int32_t m_bps;
};
