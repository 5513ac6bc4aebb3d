#pragma once
// CPageUser: the notebook page with the user's name and the main own address
// (the first of config's own addresses), typed in full.

#include "SetupPage.h"

#include "IEntryField.h"

class CPageUser : public CSetupPage {
public:
    explicit CPageUser(INotebook* notebook);

    void WriteData() override;
    // Stores the name as typed. The address replaces the main address; a text
    // that is no complete address with a zone is refused and the main
    // address stays as it was; a message says so unless the user left the
    // field as the page showed it.
    void ReadData() override;

private:
    IEntryField m_name;
    IEntryField m_address;
    IString m_shownAddress;
};
