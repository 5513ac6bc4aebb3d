/*
 * Runs the node look-up dialog. The constructor wires the command handler, sets the entry field's
 * base to the first own address, shows the starting address and looks it up at once. The OK
 * command repeats the look-up with whatever is typed; Cancel dismisses and closes.
 */
#include "NodeLookupDlg.h"

#include "Config.h"
#include "FidoNode.h"
#include "FileErrorText.h"
#include "Nodelist.h"

#include "IApplication.h"
#include "IHelpWindow.h"
#include "IMessageBox.h"
#include "WindowMessages.h"

namespace {

constexpr unsigned long dialogId = 10;

constexpr unsigned long addressFieldId = 227;
constexpr unsigned long systemTextId = 120;
constexpr unsigned long sysopTextId = 121;
constexpr unsigned long cityTextId = 122;
constexpr unsigned long phoneTextId = 126;
constexpr unsigned long flagsTextId = 286;

constexpr unsigned long notListedText = 5029;
constexpr unsigned long unknownText = 5030;
constexpr unsigned long nodelistTitle = 5039;

// What the dialog ends with; its caller does not look at it.
constexpr unsigned long closedResult = 0;

}  // namespace

CNodeLookupDlg::CNodeLookupDlg(IWindow* owner, const CFidoAddr& address)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_handler(this),
      m_address(addressFieldId, this),
      m_system(systemTextId, this),
      m_sysop(sysopTextId, this),
      m_city(cityTextId, this),
      m_phone(phoneTextId, this),
      m_flags(flagsTextId, this)
{
    // The handler must be attached before any command can arrive, and it is detached again in the
    // destructor.
    m_handler.handleEventsFor(this);
    // Help is linked only when there is an owner and it has a help window.
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);
    // With no own address the base stays as the field built it, so typed input is read without
    // completion.
    if (!config.MyAKA().isEmpty())
        m_address.SetBaseAddress(config.MyAKA().firstElement());
    m_address.setText(address.AsString());
    OnLookup();
}

CNodeLookupDlg::~CNodeLookupDlg()
{
    m_handler.stopHandlingEventsFor(this);
}

void CNodeLookupDlg::OnLookup()
{
    // The address is read relative to the base and written back completed, so 123 with base
    // 2:240/1 shows as 2:240/123 whether or not it is found.
    const CFidoAddr address = m_address.Address();
    CFidoNode node;
    const bool found = FindFidoAddr(node, address);
    m_address.setText(address.AsString());
    if (found) {
        m_phone.setText(node.Phone());
        m_system.setText(node.System());
        m_sysop.setText(node.Sysop());
        m_city.setText(node.City());
        m_flags.setText(node.Flags());
    } else {
        // A nodelist that cannot be read says nothing about the node.
        const CNodelistFault fault = NodelistFault();
        const IString notListed =
            IApplication::current().userResourceLibrary().loadString(fault ? unknownText : notListedText);
        for (IStaticText* text : {&m_phone, &m_system, &m_sysop, &m_city, &m_flags})
            text->setText(notListed);
        // Only a fault gets a message box naming the file and its error.
        if (fault)
            IMessageBox(this).setTitle(IResourceId(nodelistTitle))
                .show(UnreadableFileText(fault.file, fault.error), IMessageBox::okButton | IMessageBox::warningIcon);
    }
    // Focus plus selection lets the next address be typed straight over the last one.
    m_address.setFocus();
    m_address.selectRange();
}

void CNodeLookupDlg::OnClose()
{
    // The result is dismissed before the frame closes.
    dismiss(closedResult);
    close();
}

bool CNodeLookupDlg::CCommandHandler::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    // OK looks up again instead of ending the dialog.
    case DID_OK:
        m_dialog->OnLookup();
        return true;
    case DID_CANCEL:
        m_dialog->OnClose();
        return true;
    default:
        // Unknown commands go on to other handlers.
        return false;
    }
}
