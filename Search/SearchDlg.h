#pragma once
// CSearchDlg: the modal dialog in which the user edits a search request
// before a browser searches its list: five terms, how they combine, how they
// are matched, and the options. It works on the caller's request in place:
// OK stores what the controls hold, Cancel leaves the request as it was.

#include "ICheckBox.h"
#include "ICommandHandler.h"
#include "IEntryField.h"
#include "IFrameWindow.h"
#include "IRadioButton.h"
#include "SearchInfo.h"

class CSearchDlg : public IFrameWindow {
public:
    static constexpr unsigned long dialogId = 11;

    // Built from its template with the desktop as parent and owner as owner,
    // centred, showing the request, the caret in the first term with its text
    // selected. showModally returns 1 after OK and 2 after Cancel.
    CSearchDlg(IWindow* owner, CSearchInfo* info);
    ~CSearchDlg() override;

    // The request into the controls.
    void WriteData();
    // The controls into the request: the terms that are not empty move to
    // the front slots; approximate matching allows two errors; the flags come
    // from the controls alone (so the soundex flag goes).
    void ReadData();

private:
    class CCommandHandler : public ICommandHandler {
    public:
        explicit CCommandHandler(CSearchDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool command(ICommandEvent& event) override;

    private:
        CSearchDlg* m_dialog;
    };

    IEntryField m_terms[CSearchInfo::termCount];
    ICheckBox m_and;
    ICheckBox m_or;
    ICheckBox m_nand;
    ICheckBox m_nor;
    ICheckBox m_andNot;
    ICheckBox m_ignoreCase;
    ICheckBox m_entireText;
    ICheckBox m_fileNames;
    ICheckBox m_fullItems;
    IRadioButton m_regularExpression;
    IRadioButton m_approximate;
    IRadioButton m_plain;
    CCommandHandler m_handler;
    CSearchInfo* m_info;
};
