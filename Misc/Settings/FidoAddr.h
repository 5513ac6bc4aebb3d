#pragma once
// CFidoAddr: a FidoNet address (zone:net/node.point@domain) that prints itself
// and completes partial input from a known base address.

#include "IString.h"

#include <cstdint>
#include <string>

class CFidoAddr {
public:
    CFidoAddr();
    // The text read relative to the zero address.
    CFidoAddr(const char* text);
    CFidoAddr(unsigned short zone, unsigned short net, unsigned short node, unsigned short point,
              const char* domain);
    CFidoAddr(const CFidoAddr&) = default;
    virtual ~CFidoAddr();

    // Takes the numbers and the domain; the text last produced by AsString stays.
    CFidoAddr& operator=(const CFidoAddr& other);
    // Reads the text relative to the zero address: nothing of the old value survives.
    CFidoAddr& operator=(const char* text);

    CFidoAddr& SetZone(unsigned short zone);
    CFidoAddr& SetNet(unsigned short net);
    CFidoAddr& SetNode(unsigned short node);
    CFidoAddr& SetPoint(unsigned short point);
    CFidoAddr& SetDomain(const char* domain);

    unsigned short Zone() const { return m_zone; }
    unsigned short Net() const { return m_net; }
    unsigned short Node() const { return m_node; }
    unsigned short Point() const { return m_point; }
    const IString& Domain() const { return m_domain; }

    // Replaces the whole address by the text read relative to base: the parts the
    // text leaves out (a node alone, net/node, a point alone) come from base, except
    // the point, which never does. Never fails; a part that is no number counts as 0.
    CFidoAddr& ParseString(const char* text, const CFidoAddr& base);

    // "zone:net/node", ".point" when the point is not 0, "@domain" when there is one.
    // The text stays valid until the next AsString on this object or its destruction.
    const char* AsString() const;
    operator const char*() const { return AsString(); }

private:
    uint16_t m_zone;
    uint16_t m_net;
    uint16_t m_node;
    uint16_t m_point;
    IString m_domain;
    // Grows with the domain, so the text form is never cut off.
    mutable std::string m_text;
};

// Equal when the four numbers and the domain are equal, the domain's case included.
bool operator==(const CFidoAddr& a, const CFidoAddr& b);

// Numeric order of zone, net, node and point, then the domains without regard to
// the case of A to Z (so FidoNet and fidonet sort as the same key).
int compare(const CFidoAddr& a, const CFidoAddr& b);
// An address is its own key in sorted collections of addresses.
const CFidoAddr& key(const CFidoAddr& addr);
