#pragma once
// CMagicDlg: the modal dialog that edits one entry of the auto-request list in
// place: address, mailbox, file name, password, description, interval and
// whether the entry is switched off. The mailbox combo box lists the system
// names of all aliases; confirming one of them takes over its address.
//
// Made on the heap; it deletes itself when it closes.

#include "Alias.h"
#include "ICheckBox.h"
#include "IComboBox.h"
#include "ICommandHandler.h"
#include "IEntryField.h"
#include "IFrameWindow.h"
#include "ISelectHandler.h"
#include "ISortedMap.h"

class CMagic;

class CMagicDlg : public IFrameWindow {
public:
    using AliasMap = ISortedMap<CAlias, CAlias>;

    // Built from its template with the desktop as parent, centred on it and
    // showing the entry. Neither the entry nor the map is owned; both must
    // outlive the dialog.
    CMagicDlg(CMagic& magic, const AliasMap* aliases, IWindow* owner);
    ~CMagicDlg() override;

    // The entry into the controls.
    void WriteData();
    // The controls into the entry: address, mailbox, file name, password,
    // description, interval and the switched-off flag. The reserved text, the
    // TIC area and the last request stay.
    void ReadData();
    // Stores the controls and ends the dialog with 1. A field whose text
    // would break the entry's line in MAGIC.DAT apart is refused instead: the
    // dialog stays open with the caret in that field.
    void OnOK();
    // Ends the dialog with 2; the entry stays as it was.
    void OnCancel();
    // The user confirmed a mailbox of the list: its alias's address goes into
    // the address field.
    void OnMailboxEnter();

private:
    class CCommandHandler : public ICommandHandler {
    public:
        explicit CCommandHandler(CMagicDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool command(ICommandEvent& event) override;

    private:
        CMagicDlg* m_dialog;
    };

    class CSelectHandler : public ISelectHandler {
    public:
        explicit CSelectHandler(CMagicDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool enter(IControlEvent& event) override;

    private:
        CMagicDlg* m_dialog;
    };

    // The first control whose text cannot stand in MAGIC.DAT, or nullptr.
    IWindow* fieldBreakingLine();

    IEntryField m_address;
    IComboBox m_mailbox;
    IEntryField m_fileName;
    IEntryField m_password;
    IEntryField m_description;
    IEntryField m_interval;
    ICheckBox m_inactive;
    CCommandHandler m_commandHandler;
    CSelectHandler m_selectHandler;
    CMagic& m_magic;
    const AliasMap* m_aliases;
};
