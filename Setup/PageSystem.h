#pragma once
// CPageSystem: the notebook page with the mailer that takes the requests, the
// kind of nodelist index, the own modem rate and how the mailer is woken (a
// flag file, or a named event).

#include "SetupPage.h"

#include "BpsComboBox.h"
#include "IComboBox.h"
#include "IEntryField.h"
#include "IRadioButton.h"

class CPageSystem : public CSetupPage {
public:
    explicit CPageSystem(INotebook* notebook);

    // A stored mailer or nodelist kind that the boxes do not list leaves the
    // box without a selection, and then storing keeps the stored value.
    void WriteData() override;
    void ReadData() override;

private:
    IComboBox m_mailer;
    IComboBox m_nodelist;
    CBpsComboBox m_bps;
    IEntryField m_semaphore;
    IRadioButton m_flagFile;
    IRadioButton m_systemSemaphore;
};
