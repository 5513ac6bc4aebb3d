#pragma once
// CPagePaths1: the notebook page with the directories the program works with:
// the remote systems' file lists and the unpacked ones, the nodelist indexes,
// netmail, and the mailer's inbound and outbound, plain and secure. Each field
// tidies its directory when it is left and offers to create a missing one;
// a directory typed and stored without leaving its field is stored ending in
// "/" all the same.

#include "SetupPage.h"

#include "PathEntryField.h"

class CPagePaths1 : public CSetupPage {
public:
    explicit CPagePaths1(INotebook* notebook);

    void WriteData() override;
    void ReadData() override;

private:
    CPathEntryField m_bbsList;
    CPathEntryField m_tempList;
    CPathEntryField m_nodelist;
    CPathEntryField m_netmail;
    CPathEntryField m_inbound;
    CPathEntryField m_outbound;
    CPathEntryField m_secureInbound;
    CPathEntryField m_secureOutbound;
};
