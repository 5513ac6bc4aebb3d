#pragma once
// CNodeLookupDlg: the small modal dialog in which the user types a FidoNet
// address and sees its nodelist entry: system name, sysop, city, phone and
// the nodelist flags. It looks the address it opens with up at once, and
// again each time the user asks, each look-up replacing everything shown.

#include "FidoAddrEntryField.h"

#include "ICommandHandler.h"
#include "IFrameWindow.h"
#include "IStaticText.h"

class CNodeLookupDlg : public IFrameWindow {
public:
    // Built from its template with the desktop as parent, showing address
    // and its entry. Shown modally it ends with 0.
    CNodeLookupDlg(IWindow* owner, const CFidoAddr& address);
    ~CNodeLookupDlg() override;

    // Completes the typed address from the primary own address, shows the
    // completed address and its entry (or that the nodelist lacks it), and
    // selects the address for the next one to be typed over it.
    void OnLookup();
    void OnClose();

private:
    class CCommandHandler : public ICommandHandler {
    public:
        explicit CCommandHandler(CNodeLookupDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool command(ICommandEvent& event) override;

    private:
        CNodeLookupDlg* m_dialog;
    };

    CCommandHandler m_handler;
    CFidoAddrEntryField m_address;
    IStaticText m_system;
    IStaticText m_sysop;
    IStaticText m_city;
    IStaticText m_phone;
    IStaticText m_flags;
};
