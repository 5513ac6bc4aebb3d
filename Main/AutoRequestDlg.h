#pragma once
// CAutoRequestDlg: the auto-request list. A modal dialog that shows the
// entries of MAGIC.DAT, adds, edits and deletes them, and requests every
// entry that is due, one request per mailbox. OK writes the list back to
// MAGIC.DAT, keeping the previous file as MAGIC.BAK; Cancel leaves the file
// as it was, also the dates of a request run.
//
// The caller constructs it, shows it modally (1 after OK, 2 after Cancel) and
// destroys it. The list box's item handles point to the entries, which the
// dialog owns.

#include "Alias.h"
#include "ColumnListBox.h"
#include "ICommandHandler.h"
#include "IDate.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "ISelectHandler.h"
#include "ISortedMap.h"

class CMagic;

class CAutoRequestDlg : public IFrameWindow {
public:
    using AliasMap = ISortedMap<CAlias, CAlias>;

    // Builds the dialog and loads MAGIC.DAT from the program directory. The
    // alias map is read only and must outlive the dialog.
    CAutoRequestDlg(const AliasMap* aliases, IWindow* owner);
    ~CAutoRequestDlg() override;

    // Loads MAGIC.DAT into the list and selects the first entry. A file that
    // cannot be opened leaves the list empty.
    void WriteData();
    // Writes the list to MAGIC.DAT in list order, the previous file becoming
    // MAGIC.BAK. False when the file could not be written: MAGIC.DAT and
    // MAGIC.BAK are then as they were.
    bool ReadData();
    // Inserts the entry (the list takes it over) behind the last entry of the
    // same address, or at the top when there is none. False when the list
    // refused it; the caller still owns it then.
    bool addMagic(CMagic* magic);

    // A new entry through the entry dialog.
    void OnAddItem();
    // The selected entry through the entry dialog; it then moves into its
    // address group.
    void OnEditItem();
    // Deletes the selected entry without asking; the entry now at its place
    // (or the last one) becomes selected.
    void OnDeleteItem();
    // Requests every due entry, in list order, one request per mailbox. An
    // entry whose request was written counts as requested on this day; the
    // entries of a request that failed stay due, and a message box names its
    // mailbox and tells why. False when a request failed.
    bool OnRequest(const IDate& today = IDate::today());
    // Saves the list and ends the dialog with 1, also when the file could not
    // be written.
    void OnOK();
    // Ends the dialog with 2 without saving.
    void OnCancel();
    // The window goes: every entry is freed.
    void OnDestroy();

private:
    class CCommandHandler : public ICommandHandler {
    public:
        explicit CCommandHandler(CAutoRequestDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool command(ICommandEvent& event) override;

    private:
        CAutoRequestDlg* m_dialog;
    };

    class CSelectHandler : public ISelectHandler {
    public:
        explicit CSelectHandler(CAutoRequestDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool enter(IControlEvent& event) override;

    private:
        CAutoRequestDlg* m_dialog;
    };

    class CDestroyHandler : public IHandler {
    public:
        explicit CDestroyHandler(CAutoRequestDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool dispatchHandlerEvent(IEvent& event) override;

    private:
        CAutoRequestDlg* m_dialog;
    };

    CMagic* entry(unsigned long index) const;
    // The list's text of an entry: status, file name, mailbox, description.
    static IString itemText(const CMagic& magic);

    CCommandHandler m_commandHandler;
    CDestroyHandler m_destroyHandler;
    CColumnListBox m_list;
    CSelectHandler m_selectHandler;
    const AliasMap* m_aliases;
};
