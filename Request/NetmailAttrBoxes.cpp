/*
 * Ties five check boxes of a dialog to an alias's netmail settings: crash, hold and kill to its
 * attribute word, direct and immediate to its flags word. WriteData selects the boxes whose bits
 * are set and leaves the rest as they are; ReadData rebuilds both words from the boxes.
 */
#include "NetmailAttrBoxes.h"

#include "Netmail.h"

namespace {

// Control ids of the boxes in the dialog window that the constructor gets.
constexpr unsigned long crashBoxId = 104;
constexpr unsigned long holdBoxId = 103;
constexpr unsigned long immediateBoxId = 105;
constexpr unsigned long directBoxId = 106;
constexpr unsigned long killBoxId = 290;

}  // namespace

const unsigned short CNetmailAttrBoxes::requestAttributes = CNetmail::pvt | CNetmail::loc | CNetmail::freq;

CNetmailAttrBoxes::CNetmailAttrBoxes(IWindow* dialog)
    : m_crash(crashBoxId, dialog), m_hold(holdBoxId, dialog), m_kill(killBoxId, dialog),
      m_direct(directBoxId, dialog), m_immediate(immediateBoxId, dialog)
{
}

void CNetmailAttrBoxes::WriteData(const CAlias& alias)
{
    const unsigned short attributes = alias.NetAttr();
    const unsigned short flags = alias.NetFlags();
    if (attributes & CNetmail::crash)
        m_crash.select();
    if (attributes & CNetmail::hold)
        m_hold.select();
    if (attributes & CNetmail::kill)
        m_kill.select();
    if (flags & CNetmail::direct)
        m_direct.select();
    if (flags & CNetmail::immediate)
        m_immediate.select();
}

void CNetmailAttrBoxes::ReadData(CAlias& alias)
{
    // Starts from the request bits, so with no box selected the alias gets pvt, loc and freq only,
    // and flags 0.
    unsigned short attributes = requestAttributes;
    if (m_crash.isSelected())
        attributes |= CNetmail::crash;
    if (m_hold.isSelected())
        attributes |= CNetmail::hold;
    if (m_kill.isSelected())
        attributes |= CNetmail::kill;
    alias.SetNetAttr(attributes);

    unsigned short flags = 0;
    if (m_direct.isSelected())
        flags |= CNetmail::direct;
    if (m_immediate.isSelected())
        flags |= CNetmail::immediate;
    alias.SetNetFlags(flags);
}
