/*
 * Stores the fields of one nodelist entry; each setter returns the node so that calls can be
 * chained.
 */
#include "FidoNode.h"

CFidoNode::CFidoNode() : m_bps(0) {}

CFidoNode::~CFidoNode() = default;

CFidoNode& CFidoNode::SetAddr(const CFidoAddr& addr)
{
    m_addr = addr;
    return *this;
}

CFidoNode& CFidoNode::SetSystem(const char* system)
{
    m_system = system;
    return *this;
}

CFidoNode& CFidoNode::SetSysop(const char* sysop)
{
    m_sysop = sysop;
    return *this;
}

CFidoNode& CFidoNode::SetCity(const char* city)
{
    m_city = city;
    return *this;
}

CFidoNode& CFidoNode::SetSite(const char* site)
{
    m_site = site;
    return *this;
}

CFidoNode& CFidoNode::SetPhone(const char* phone)
{
    m_phone = phone;
    return *this;
}

CFidoNode& CFidoNode::SetFlags(const char* flags)
{
    m_flags = flags;
    return *this;
}

// Kept in a 32-bit field; Bps widens it back to long.
CFidoNode& CFidoNode::SetBps(long bps)
{
    m_bps = static_cast<int32_t>(bps);
    return *this;
}
