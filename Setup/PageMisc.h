#pragma once
// CPageMisc: the notebook page with the remaining options: the share of the
// modem rate expected as throughput, the attributes and flags of request
// netmails, whether requested files go into the inbound's FILES.BBS, the
// request log's file, and the password and sender address of TIC files.

#include "SetupPage.h"

#include "FidoAddrEntryField.h"
#include "ICheckBox.h"
#include "IEntryField.h"
#include "INumericSpinButton.h"

class CPageMisc : public CSetupPage {
public:
    explicit CPageMisc(INotebook* notebook);

    void WriteData() override;
    // A request netmail is always private, local and a file request; of its
    // other attributes only crash, hold and kill-when-sent are kept, as the
    // boxes show them. The log option bit is cleared.
    void ReadData() override;

private:
    INumericSpinButton m_cpsPercentage;
    ICheckBox m_crash;
    ICheckBox m_hold;
    ICheckBox m_kill;
    ICheckBox m_direct;
    ICheckBox m_immediate;
    ICheckBox m_useFilesBBS;
    IEntryField m_logFile;
    IEntryField m_ticPassword;
    CFidoAddrEntryField m_ticAka;
};
