#pragma once
// CAliasListDlg: the modal dialog in which the user picks the systems whose
// file lists a global search looks through. It lists the caller's aliases by
// system name; OK removes every alias the user did not select from the
// caller's map, Cancel leaves the map alone. showModally returns 1 after OK
// and 2 after Cancel.

#include "Alias.h"
#include "ICommandHandler.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "IListBox.h"
#include "ISortedMap.h"

class CAliasListDlg : public IFrameWindow {
public:
    using AliasMap = ISortedMap<CAlias, CAlias>;

    static constexpr unsigned long dialogId = 48;
    static constexpr unsigned long listBoxId = 119;
    static constexpr unsigned long cmdSelectAll = 370;
    static constexpr unsigned long helpPanelId = 10048;

    // Built from its template with the desktop as parent and owner as owner,
    // centred, listing the aliases with none selected.
    CAliasListDlg(IWindow* owner, AliasMap* aliases);
    ~CAliasListDlg() override;

private:
    class CCommandHandler : public ICommandHandler {
    public:
        explicit CCommandHandler(CAliasListDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool command(ICommandEvent& event) override;

    private:
        CAliasListDlg* m_dialog;
    };

    class CHelpHandler : public IHandler {
    public:
        explicit CHelpHandler(IWindow* owner) : m_owner(owner) {}

    protected:
        bool dispatchHandlerEvent(IEvent& event) override;

    private:
        IWindow* m_owner;
    };

    void Fill();
    void KeepSelected();

    CCommandHandler m_commandHandler;
    CHelpHandler m_helpHandler;
    AliasMap* m_aliases;
    IListBox m_list;
};
