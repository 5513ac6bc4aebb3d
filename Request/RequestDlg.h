#pragma once
// CRequestDlg: the modal dialog in which the user confirms a file request to
// one alias. It shows the system name and city, lets the user correct the
// sysop name, the address and the netmail attributes and flags of this one
// request, checks the address against the nodelist and then writes the
// request, reporting success or failure in a message box.
//
// It works on its own copy of the alias: what the user changes goes into the
// request and never back into the caller's alias. The request map stays the
// caller's; a written request or Discard empties it.

#include "Alias.h"
#include "ICommandHandler.h"
#include "IEntryField.h"
#include "IFrameWindow.h"
#include "IObserver.h"
#include "NetmailAttrBoxes.h"
#include "ISortedMap.h"
#include "IStaticText.h"
#include "IString.h"
#include "RequestItem.h"

class CRequestDlg : public IFrameWindow {
public:
    using RequestMap = ISortedMap<CRequestItem, IString>;

    // Built from its template with the desktop as parent and owner as owner,
    // centred on the desktop, showing the alias. The map is not owned.
    CRequestDlg(const CAlias& alias, RequestMap* items, IWindow* owner);
    ~CRequestDlg() override;

    // The alias copy into the controls.
    void WriteData();
    // The controls into the alias copy: sysop, address (read relative to the
    // first own address, as leaving the field reads it) and the netmail
    // attributes and flags of this request.
    void ReadData();
    // Completes the address as leaving the field does, checks it against the
    // nodelist (asking whether to go on when it is not listed), writes the
    // request and tells how that went; the dialog then ends with 1.
    void OnOk();
    // Ends the dialog with 2; the map keeps its requests.
    void OnCancel();
    // Empties the map, then ends the dialog with 2.
    void OnDiscard();
    // The address field lost the focus: completes a partial address from the
    // first own address and, when the address changed and a nodelist is
    // there, takes system name, sysop, city and phone from it.
    void OnAddress();

private:
    class CCommandHandler : public ICommandHandler {
    public:
        explicit CCommandHandler(CRequestDlg* dialog) : m_dialog(dialog) {}

    protected:
        bool command(ICommandEvent& event) override;

    private:
        CRequestDlg* m_dialog;
    };

    class CAddressObserver : public IObserver {
    public:
        explicit CAddressObserver(CRequestDlg* dialog) : m_dialog(dialog) {}

    protected:
        IObserver& dispatchNotificationEvent(const INotificationEvent& event) override;

    private:
        CRequestDlg* m_dialog;
    };

    // The address field's text read relative to the first own address.
    CFidoAddr typedAddress() const;

    IEntryField m_sysop;
    IEntryField m_address;
    CNetmailAttrBoxes m_netmailBoxes;
    IStaticText m_system;
    IStaticText m_city;
    CCommandHandler m_handler;
    CAddressObserver m_observer;
    CAlias m_alias;
    RequestMap* m_items;
};
