#pragma once
// CArcListDlg: the archive-content picker. A modal dialog that lists the members
// of one archive, each as its date and name sorted by name, and hands the name the
// user chooses back to the caller. The archive is read on the dialog's own thread;
// with the auto-unpack setting an archive of a single member is taken at once.

#include "ArchiveItem.h"
#include "ChildFrameHelpHandler.h"
#include "ColumnListBox.h"
#include "FileType.h"
#include "IPushButton.h"
#include "ISortedMap.h"
#include "ThreadDlg.h"

#include <memory>

class CArcListDlgHandler;

class CArcListDlg : public CThreadDlg {
public:
    static constexpr unsigned long dialogId = 22;
    static constexpr unsigned long listBoxId = 119;
    static constexpr unsigned long helpPanelId = 10022;

    // The archive at path, read by the reader for kind; the chosen name goes into
    // *result. Created on the heap with automatic deletion and shown with
    // showModally, which returns 1 when a name stands in *result and 2 when the
    // user cancelled.
    CArcListDlg(const char* path, TFileType kind, IString* result, IWindow* owner);
    // Stops the reader and waits for it before the members it fills go.
    ~CArcListDlg() override;

    // The thread body: lists the archive into the sorted members.
    int Run() override;
    // On the user-interface thread once the reader has ended: fills the list,
    // selects its first line and enables OK; with the auto-unpack setting a single
    // member is taken at once. Otherwise the dialog stays open.
    void OnThreadDone() override;
    // A close request; once it has ended the dialog, a late end of the reader
    // leaves the result string alone.
    int OnClose() override;
    // Stores the selected member's name (empty when none is selected) and ends
    // the dialog with 1.
    void OnOK();
    // Asks the reader to stop without waiting and ends the dialog with 2.
    void OnCancel();

protected:
    bool command(ICommandEvent& event) override;

private:
    friend class CArcListDlgHandler;

    // Ends the dialog with result.
    void end(int result);

    std::unique_ptr<CArcListDlgHandler> m_handler;
    CChildFrameHelpHandler m_childFrameHelp;
    CColumnListBox m_listBox;
    IPushButton m_okButton;
    IString* m_result;
    bool m_ended = false;
    // Written by the reader only; read on the user-interface thread once the
    // reader has ended.
    int m_opened = 0;
    IString m_path;
    TFileType m_kind;
    ISortedMap<CArchiveItem, IString> m_members{100};
};
