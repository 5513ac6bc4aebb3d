#pragma once
// CFileFoundDlg: shown when a file the user marks is already in the local
// file index. It tells where the local file is, its size (read from the file
// when the index cannot hold it) and date, and lets the user either request
// the file anyway (result 1) or copy or move the local file to a target
// directory or path, optionally entering it into the target's FILES.BBS and,
// for a move, taking it out of the source's FILES.BBS (result 2, as for
// Cancel).
//
// The user's files are guarded: a target that exists already (the source
// itself among them) is refused, a local name that is not a plain file name
// is refused, and a move removes the source only after the copy has the
// source's size and the FILES.BBS entries asked for are written.

#include "ICommandHandler.h"
#include "IFrameWindow.h"
#include "ISelectHandler.h"
#include "Roster.h"

class CFileFoundDlg : public IFrameWindow {
public:
    static constexpr unsigned long dialogId = 51;
    static constexpr unsigned long targetId = 383;
    static constexpr unsigned long nameId = 289;
    static constexpr unsigned long directoryId = 384;
    static constexpr unsigned long sizeId = 242;
    static constexpr unsigned long dateId = 385;
    static constexpr unsigned long updateId = 389;
    static constexpr unsigned long moveId = 241;
    static constexpr unsigned long copyId = 382;
    static constexpr unsigned long requestId = 386;
    static constexpr unsigned long newDescriptionId = 391;
    static constexpr unsigned long keepDescriptionId = 392;

    CFileFoundDlg(const CRoster::Result& found, const char* description, IWindow* owner);
    ~CFileFoundDlg() override;

private:
    class CommandHandler : public ICommandHandler {
    public:
        explicit CommandHandler(CFileFoundDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool command(ICommandEvent& event) override;

    private:
        CFileFoundDlg* m_dialog;
    };
    class SelectHandler : public ISelectHandler {
    public:
        explicit SelectHandler(CFileFoundDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool selected(IControlEvent& event) override;

    private:
        CFileFoundDlg* m_dialog;
    };

    void OnSelect(unsigned long controlId);
    void OnOK();
    // Copies or moves the local file as the controls say; true when done,
    // else errorText tells why.
    bool copyOrMove(IString& errorText);
    void enableTarget(bool enabled);

    CommandHandler m_commandHandler;
    SelectHandler m_selectHandler;
    CRoster::Result m_found;
    IString m_description;
};
