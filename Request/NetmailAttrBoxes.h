#pragma once
// CNetmailAttrBoxes: the crash, hold, kill, direct and immediate check boxes
// that the alias and request dialogs share, moved between the boxes and an
// alias's netmail attributes and flags.

#include "Alias.h"
#include "ICheckBox.h"

class CNetmailAttrBoxes {
public:
    // Private, local and file request: what every request message carries
    // besides the boxes' choices.
    static const unsigned short requestAttributes;

    explicit CNetmailAttrBoxes(IWindow* dialog);

    void WriteData(const CAlias& alias);
    // Replaces the alias's attributes by the request attributes plus the
    // chosen ones, and its netmail flags by the chosen flags.
    void ReadData(CAlias& alias);

private:
    ICheckBox m_crash;
    ICheckBox m_hold;
    ICheckBox m_kill;
    ICheckBox m_direct;
    ICheckBox m_immediate;
};
