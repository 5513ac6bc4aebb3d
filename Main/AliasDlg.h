#pragma once
// CAliasDlg: the modal dialog in which the user creates or edits one alias:
// the remote system's address, names, phone and packet password, its file
// list and the archive member to unpack from it, the pattern of new files,
// request limits, speed and tariff region, and the netmail attributes of its
// requests. Two aids fill fields in: a file dialog for the list, and a
// nodelist look-up that takes system name, sysop, city and phone from the
// entry of the address. Opened with a list name but no address, the dialog
// guesses the address from the list's name.
//
// The alias stays the caller's and changes only on OK. The packet password
// is shown masked and goes nowhere but into the alias.

#include "Alias.h"
#include "BpsComboBox.h"
#include "FidoAddrEntryField.h"

#include "ICheckBox.h"
#include "IComboBox.h"
#include "ICommandHandler.h"
#include "IEntryField.h"
#include "IFrameWindow.h"
#include "NetmailAttrBoxes.h"

class CFidoNode;

class CAliasDlg : public IFrameWindow {
public:
    // Built from its template with the desktop as parent, centred on it,
    // showing alias, which must outlive the dialog. Shown modally it ends
    // with 1 after OK (the alias updated) and 2 after Cancel.
    CAliasDlg(IWindow* owner, CAlias* alias);
    ~CAliasDlg() override;

    // Shows the dialog for alias, modal to owner, and returns how it ended.
    static unsigned long Edit(CAlias& alias, IWindow* owner);

    // The alias into the controls.
    void WriteData();
    // The controls into the alias; the netmail attributes, flags and alias
    // flags are built anew from the check boxes.
    void ReadData();
    // Checks the input, then stores it and ends the dialog with 1.
    void OnOK();
    // Ends the dialog with 2; the alias is unchanged.
    void OnCancel();
    // Lets the user choose the list in a file dialog opened on the list directory.
    void OnBrowse();
    // Fills system name, sysop, city and phone from the nodelist entry of the address.
    void OnLookup();

private:
    class CCommandHandler : public ICommandHandler {
    public:
        explicit CCommandHandler(CAliasDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool command(ICommandEvent& event) override;

    private:
        CAliasDlg* m_dialog;
    };

    // True when the dialog may close; otherwise the user has been told what
    // is wrong, and the field in question has the focus.
    bool checkData();
    // Shows a refused input's message with the focus on its field.
    void refuse(unsigned long textId, IWindow& field);
    // Puts a list name into its field, relative to the list directory when
    // the list lies there.
    void setListName(const char* name);
    // Tries the addresses that the list name may stand for, while the address
    // field is empty, and takes the first one the nodelist knows.
    void guessAddress();
    // Takes address and its node's data when the nodelist lists it.
    bool tryAddress(const CFidoAddr& address);
    void showNode(const CFidoNode& node);

    CCommandHandler m_handler;
    CFidoAddrEntryField m_address;
    IEntryField m_system;
    IEntryField m_sysop;
    IEntryField m_city;
    IEntryField m_comment;
    IEntryField m_listName;
    IEntryField m_pktPwd;
    IEntryField m_phone;
    IEntryField m_newFilePattern;
    IEntryField m_maxReqSize;
    IEntryField m_maxReqCount;
    IEntryField m_arcFile;
    CNetmailAttrBoxes m_netmailBoxes;
    ICheckBox m_secInbound;
    ICheckBox m_secOutbound;
    CBpsComboBox m_maxBps;
    IComboBox m_phoneZone;
    CAlias* m_alias;
};
