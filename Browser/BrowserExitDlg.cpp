/*
 * Implements the exit dialog. The constructor fills the system and city texts from the dialog's
 * own copy of the alias. Each of the three commands dismisses with a code and then closes the
 * window. OK hands the map and alias to CreateRequest, and Discard empties the map.
 */
#include "BrowserExitDlg.h"

#include "CreateRequest.h"
#include "IApplication.h"
#include "IHelpWindow.h"
#include "IMessageBox.h"
#include "WindowMessages.h"

namespace {

constexpr unsigned long writtenText = 5027;

IString resourceString(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

} // namespace

CBrowserExitDlg::CBrowserExitDlg(const CAlias& alias, ISortedMap<CRequestItem, IString>* requests, IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_system(systemTextId, this), m_city(cityTextId, this), m_alias(alias), m_requests(requests)
{
    centerOnParent();
    // Registered here and removed in the destructor, so commands reach command() only while the
    // dialog lives.
    ICommandHandler::handleEventsFor(this);
    WriteData();
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);
}

CBrowserExitDlg::~CBrowserExitDlg()
{
    ICommandHandler::stopHandlingEventsFor(this);
}

void CBrowserExitDlg::WriteData()
{
    m_system.setText(m_alias.System());
    m_city.setText(m_alias.City());
}

bool CBrowserExitDlg::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case DID_OK:
        OnOk();
        return true;
    case DID_CANCEL:
        OnCancel();
        return true;
    case discardCommand:
        OnDiscard();
        return true;
    default:
        return false;
    }
}

void CBrowserExitDlg::OnOk()
{
    IMessageBox box(this);
    IString reason;
    // On failure CreateRequest fills reason, which is passed to RequestNotWrittenText for the
    // error text.
    if (CreateRequest(m_requests, m_alias, &reason)) {
        box.show(resourceString(writtenText), IMessageBox::okButton | IMessageBox::informationIcon);
        dismiss(DID_OK);
    } else {
        box.show(RequestNotWrittenText(reason), IMessageBox::okButton | IMessageBox::errorIcon);
        dismiss(DID_CANCEL);
    }
    close();
}

void CBrowserExitDlg::OnCancel()
{
    dismiss(DID_CANCEL);
    close();
}

void CBrowserExitDlg::OnDiscard()
{
    // The map is emptied before DID_OK, so the caller sees no marked files left.
    m_requests->removeAll();
    dismiss(DID_OK);
    close();
}
