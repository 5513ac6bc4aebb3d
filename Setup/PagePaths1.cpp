/*
 * Shows config's directories in path fields and stores each one back through directoryText. Every
 * directory goes through the same tidying, whether or not its field was left.
 */
#include "PagePaths1.h"

#include "Config.h"

namespace {

constexpr unsigned long dialogId = 26;

// A directory as the settings keep it: without blanks around it and ending in
// "/", so that a file name can be appended; an empty text stays empty.
IString directoryText(IString text)
{
    text.strip();
    // IString positions start at 1, so text[text.length()] is the last character. For example,
    // "mail/in " becomes "mail/in", then "mail/in/"; "mail/in/" gets no second slash, and a text
    // of blanks ends up empty.
    if (text.length() != 0 && text[text.length()] != '/')
        text += "/";
    return text;
}

}  // namespace

CPagePaths1::CPagePaths1(INotebook* notebook)
    : CSetupPage(dialogId, notebook, false, false), m_bbsList(260, this, 0), m_tempList(261, this, 0),
      m_nodelist(262, this, 0), m_netmail(263, this, 0), m_inbound(264, this, 0), m_outbound(265, this, 0),
      m_secureInbound(228, this, 0), m_secureOutbound(229, this, 0)
{
    // The fields show config's directories as stored, with no tidying on the way in.
    WriteData();
}

void CPagePaths1::WriteData()
{
    m_bbsList.setText(config.BBSListPath());
    m_tempList.setText(config.TempListPath());
    m_nodelist.setText(config.NodelistPath());
    m_netmail.setText(config.NetmailPath());
    m_inbound.setText(config.Inbound());
    m_outbound.setText(config.Outbound());
    m_secureInbound.setText(config.SecureInbound());
    m_secureOutbound.setText(config.SecureOutbound());
}

// Each field's text is tidied before it is stored, so a directory that was typed but never left
// still ends in "/".
void CPagePaths1::ReadData()
{
    config.SetBBSListPath(directoryText(m_bbsList.text()));
    config.SetTempListPath(directoryText(m_tempList.text()));
    config.SetNodelistPath(directoryText(m_nodelist.text()));
    config.SetNetmailPath(directoryText(m_netmail.text()));
    config.SetInbound(directoryText(m_inbound.text()));
    config.SetOutbound(directoryText(m_outbound.text()));
    config.SetSecureInbound(directoryText(m_secureInbound.text()));
    config.SetSecureOutbound(directoryText(m_secureOutbound.text()));
}
