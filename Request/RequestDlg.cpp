/*
 * Runs the confirmation dialog for one file request. The constructor fills the controls from its
 * copy of the alias. A command handler routes OK, Cancel and Discard to the On methods, and an
 * observer calls OnAddress when the address field loses the focus. OnAddress completes the typed
 * address and takes system, sysop and city from the nodelist. OnOk repeats that step, reads the
 * controls back, asks about an unlisted node and hands map and alias to CreateRequest; every path
 * ends with dismiss and close.
 */
#include "RequestDlg.h"

#include "Config.h"
#include "CreateRequest.h"
#include "FidoNode.h"
#include "FileErrorText.h"
#include "IApplication.h"
#include "IHelpWindow.h"
#include "IMessageBox.h"
#include "Nodelist.h"
#include "WindowMessages.h"

namespace {

constexpr unsigned long dialogId = 20;

constexpr unsigned long systemTextId = 120;
constexpr unsigned long sysopFieldId = 121;
constexpr unsigned long cityTextId = 122;
constexpr unsigned long addressFieldId = 227;

constexpr unsigned long discardCommand = 253;

// String resource ids, loaded through resourceString only when they are shown.
constexpr unsigned long writtenText = 5027;
constexpr unsigned long notListedSystemText = 5029;
constexpr unsigned long unknownSysopText = 5030;
constexpr unsigned long nodelistTitle = 5039;
constexpr unsigned long notListedText = 5040;
constexpr unsigned long requestAnywayText = 5049;

// Every request goes out private, local and as a file request.

IString resourceString(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

// The address partial input is completed from: the first own address, the
// zero address when the settings hold none.
CFidoAddr baseAddress()
{
    const ISequence<CFidoAddr>& own = config.MyAKA();
    return own.isEmpty() ? CFidoAddr() : own.firstElement();
}

} // namespace

CRequestDlg::CRequestDlg(const CAlias& alias, RequestMap* items, IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_sysop(sysopFieldId, this), m_address(addressFieldId, this), m_netmailBoxes(this),
      m_system(systemTextId, this), m_city(cityTextId, this), m_handler(this),
      m_observer(this), m_alias(alias), m_items(items)
{
    centerOnParent();
    m_handler.handleEventsFor(this);
    m_observer.handleNotificationsFor(m_address);
    // Lets the entry field send the focus notification that the observer waits for.
    m_address.enableNotification();
    WriteData();
    // Help is associated only when an owner is given and has a help window.
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);
}

CRequestDlg::~CRequestDlg()
{
    m_observer.stopHandlingNotificationsFor(m_address);
    m_handler.stopHandlingEventsFor(this);
}

void CRequestDlg::WriteData()
{
    m_sysop.setText(m_alias.Sysop());
    m_address.setText(m_alias.FidoAddr().AsString());
    m_system.setText(m_alias.System());
    m_city.setText(m_alias.City());

    m_netmailBoxes.WriteData(m_alias);
}

void CRequestDlg::ReadData()
{
    m_alias.SetSysop(m_sysop.text());
    m_alias.SetFidoAddr(typedAddress());

    m_netmailBoxes.ReadData(m_alias);
}

void CRequestDlg::OnOk()
{
    // With the caret still in the address field (Enter pressed there) the
    // field has not been left: complete it now, so that the request goes to
    // the address the user meant and carries that node's data.
    OnAddress();
    ReadData();

    // Without a nodelist there is no check, and the request is written as typed.
    bool proceed = true;
    if (NodelistAvail()) {
        CFidoNode node;
        if (!FindFidoAddr(node, m_alias.FidoAddr())) {
            // A nodelist that cannot be read says nothing about the node.
            const CNodelistFault fault = NodelistFault();
            IMessageBox box(this);
            // An unreadable nodelist gets its own title and the file error text, while a readable
            // one that lacks the node gets the not-listed text; both end with the same question,
            // and only Yes writes the request.
            if (fault)
                box.setTitle(IResourceId(nodelistTitle));
            const IString question = (fault ? UnreadableFileText(fault.file, fault.error) + "\n\n"
                                            : resourceString(notListedText) + "\n")
                                     + resourceString(requestAnywayText);
            proceed = box.show(question, IMessageBox::yesNoButton | IMessageBox::queryIcon) == IMessageBox::yes;
        }
    }
    if (proceed) {
        IMessageBox box(this);
        IString reason;
        if (CreateRequest(m_items, m_alias, &reason)) {
            box.show(resourceString(writtenText), IMessageBox::okButton | IMessageBox::informationIcon);
        } else {
            box.show(RequestNotWrittenText(reason), IMessageBox::okButton | IMessageBox::errorIcon);
        }
    }
    // The dialog ends with DID_OK whether the request was written, declined by the user or failed;
    // the message boxes have already said which.
    dismiss(DID_OK);
    close();
}

void CRequestDlg::OnCancel()
{
    dismiss(DID_CANCEL);
    close();
}

void CRequestDlg::OnDiscard()
{
    // Without a map there is nothing to empty, and the dialog just cancels.
    if (m_items)
        m_items->removeAll();
    OnCancel();
}

void CRequestDlg::OnAddress()
{
    const CFidoAddr address = typedAddress();
    // The field shows the address as it was read, with the parts taken from baseAddress filled in.
    m_address.setText(address.AsString());
    // An unchanged address leaves the alias alone, so a sysop name the user edited survives
    // another focus change.
    if (address == m_alias.FidoAddr() || !NodelistAvail())
        return;

    CFidoNode node;
    if (FindFidoAddr(node, address)) {
        m_alias.SetPhone(node.Phone()).SetSystem(node.System()).SetSysop(node.Sysop()).SetCity(node.City());
    } else {
        // With an unreadable nodelist the system name gets the same text as the sysop rather than
        // the not-listed text; city and phone are cleared so that the previous node's data do not
        // go out with the new address.
        m_alias.SetSystem(resourceString(NodelistFault() ? unknownSysopText : notListedSystemText))
            .SetSysop(resourceString(unknownSysopText))
            .SetCity("")
            .SetPhone("");
    }
    // Stored last so that the next OnAddress compares against this address; the phone has no
    // control and lives only in the alias.
    m_alias.SetFidoAddr(address);
    m_system.setText(m_alias.System());
    m_city.setText(m_alias.City());
    m_sysop.setText(m_alias.Sysop());
}

CFidoAddr CRequestDlg::typedAddress() const
{
    IString text = m_address.text();
    CFidoAddr address;
    address.ParseString(text.strip(), baseAddress());
    return address;
}

bool CRequestDlg::CCommandHandler::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case DID_OK:
        m_dialog->OnOk();
        return true;
    case DID_CANCEL:
        m_dialog->OnCancel();
        return true;
    case discardCommand:
        m_dialog->OnDiscard();
        return true;
    default:
        return false;
    }
}

IObserver& CRequestDlg::CAddressObserver::dispatchNotificationEvent(const INotificationEvent& event)
{
    // Focus data 0 is the field losing the focus; gaining it does nothing.
    if (event.is(IWindow::focusId) && event.eventData().asUnsignedLong() == 0)
        m_dialog->OnAddress();
    return *this;
}
