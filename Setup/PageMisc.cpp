/*
 * Fills the page's controls from config in the constructor and through WriteData, and stores them
 * back through ReadData. Config keeps the netmail attributes, the netmail flags and the program's
 * options as separate bit sets, and each check box stands for one bit of one of them.
 */
#include "PageMisc.h"

#include "Config.h"

namespace {

constexpr unsigned long dialogId = 32;

constexpr long lowestPercentage = 1;
constexpr long highestPercentage = 100;

// Attribute bits of a netmail and bits of its FLAGS line.
constexpr unsigned short attrPrivate = 0x0001;
constexpr unsigned short attrCrash = 0x0002;
constexpr unsigned short attrKill = 0x0080;
constexpr unsigned short attrLocal = 0x0100;
constexpr unsigned short attrHold = 0x0200;
constexpr unsigned short attrFileRequest = 0x0800;
constexpr unsigned short flagDirect = 0x0001;
constexpr unsigned short flagImmediate = 0x0002;

}  // namespace

CPageMisc::CPageMisc(INotebook* notebook)
    : CSetupPage(dialogId, notebook, true, false), m_cpsPercentage(272, this), m_crash(104, this), m_hold(103, this),
      m_kill(290, this), m_direct(106, this), m_immediate(105, this), m_useFilesBBS(298, this), m_logFile(310, this),
      m_ticPassword(302, this), m_ticAka(303, this)
{
    m_cpsPercentage.setRange(lowestPercentage, highestPercentage);
    // The TIC address field gets the first own address as its base address; with no own address it
    // gets none.
    if (!config.MyAKA().isEmpty())
        m_ticAka.SetBaseAddress(config.MyAKA().firstElement());
    // The range and the base address are set before the controls are filled from config.
    WriteData();
}

void CPageMisc::WriteData()
{
    m_cpsPercentage.spinTo(config.CpsPercentage());
    const unsigned short attributes = config.NetmailAttr();
    m_crash.select((attributes & attrCrash) != 0);
    m_hold.select((attributes & attrHold) != 0);
    m_kill.select((attributes & attrKill) != 0);
    // The direct and immediate boxes read the netmail flags, a bit set apart from the attributes
    // above.
    m_direct.select((config.NetmailFlags() & flagDirect) != 0);
    m_immediate.select((config.NetmailFlags() & flagImmediate) != 0);
    m_useFilesBBS.select((config.Flags() & CConfig::defUseFilesBBS) != 0);
    m_ticPassword.setText(config.TicPassword());
    m_ticAka.setText(config.TicAKA().AsString());
    m_logFile.setText(config.LogFile());
}

void CPageMisc::ReadData()
{
    unsigned short attributes = attrPrivate | attrLocal | attrFileRequest;
    if (m_crash.isSelected())
        attributes |= attrCrash;
    if (m_hold.isSelected())
        attributes |= attrHold;
    if (m_kill.isSelected())
        attributes |= attrKill;
    config.SetNetmailAttr(attributes);

    // Apart from these two bits, config's option bits pass through unchanged.
    uint32_t flags = config.Flags() & ~(CConfig::defWriteLog | CConfig::defUseFilesBBS);
    if (m_useFilesBBS.isSelected())
        flags |= CConfig::defUseFilesBBS;
    config.SetFlags(flags);

    // The flags start empty, so direct and immediate are the only flags a request netmail can get.
    unsigned short netmailFlags = 0;
    if (m_direct.isSelected())
        netmailFlags |= flagDirect;
    if (m_immediate.isSelected())
        netmailFlags |= flagImmediate;
    config.SetNetmailFlags(netmailFlags);

    // The spin button's range of 1 to 100 bounds the value before the cast.
    config.SetCpsPercentage(static_cast<int32_t>(m_cpsPercentage.value()));
    // A stripped copy of the text is parsed; the field keeps its text as typed.
    config.SetTicAKA(CFidoAddr(IString(m_ticAka.text()).strip()));
    config.SetTicPassword(m_ticPassword.text());
    config.SetLogFile(m_logFile.text());
}
