/*
 * Binds one CMagic entry to the controls of a dialog. The constructor attaches the two handlers
 * and fills the controls through WriteData. The command handler routes OK and Cancel, and the
 * select handler routes Enter in the mailbox combo box. OnOK checks the text controls with
 * CMagic::BreaksLine before ReadData copies them into the entry, so the entry changes only on an
 * accepted OK. The destructor detaches the handlers in reverse order.
 */
#include "MagicDlg.h"

#include "IHelpWindow.h"
#include "IResourceId.h"
#include "Magic.h"
#include "WindowMessages.h"

namespace {

constexpr unsigned long dialogId = 39;

constexpr unsigned long mailboxBoxId = 120;
constexpr unsigned long fileNameFieldId = 124;
constexpr unsigned long passwordFieldId = 125;
constexpr unsigned long addressFieldId = 227;
constexpr unsigned long descriptionFieldId = 236;
constexpr unsigned long intervalFieldId = 293;
constexpr unsigned long inactiveBoxId = 294;

}  // namespace

CMagicDlg::CMagicDlg(CMagic& magic, const AliasMap* aliases, IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_address(addressFieldId, this), m_mailbox(mailboxBoxId, this), m_fileName(fileNameFieldId, this),
      m_password(passwordFieldId, this), m_description(descriptionFieldId, this),
      m_interval(intervalFieldId, this), m_inactive(inactiveBoxId, this), m_commandHandler(this),
      m_selectHandler(this), m_magic(magic), m_aliases(aliases)
{
    setAutoDeleteObject();
    m_commandHandler.handleEventsFor(this);
    m_selectHandler.handleEventsFor(this);
    centerOnParent();
    // Help is attached only when an owner is given and it has a help window.
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);
    WriteData();
}

CMagicDlg::~CMagicDlg()
{
    m_selectHandler.stopHandlingEventsFor(this);
    m_commandHandler.stopHandlingEventsFor(this);
}

void CMagicDlg::WriteData()
{
    const CFidoAddr& address = m_magic.FidoAddr();
    // An address whose zone is 0 is shown as an empty field rather than as the text of the zero
    // address.
    m_address.setText(address.Zone() ? address.AsString() : "");
    if (m_aliases) {
        // Map positions start at 1. The combo box lists the aliases in map order, so combo index i
        // matches map position i+1, which OnMailboxEnter relies on.
        for (unsigned long position = 1; position <= m_aliases->numberOfElements(); ++position)
            m_mailbox.addAsLast(m_aliases->elementAtPosition(position).System());
    }
    m_mailbox.setText(m_magic.Mailbox());
    m_fileName.setText(m_magic.FileName());
    m_password.setText(m_magic.Password());
    m_description.setText(m_magic.Description());
    // The interval as an unsigned 32-bit number; reading the field back wraps
    // it to the same interval, negative ones included.
    m_interval.setText(IString::format("%lu", static_cast<unsigned long>(static_cast<uint32_t>(m_magic.Interval()))));
    // The box is checked exactly when the inactive bit is set in the entry's flags.
    m_inactive.select((m_magic.Flags() & CMagic::inactive) != 0);
}

void CMagicDlg::ReadData()
{
    // The flags are replaced as a whole, so any flag bit other than inactive that the entry had is
    // cleared on OK.
    m_magic.SetFidoAddr(CFidoAddr(m_address.text()))
        .SetMailbox(m_mailbox.text())
        .SetFileName(m_fileName.text())
        .SetPassword(m_password.text())
        .SetDescription(m_description.text())
        .SetInterval(static_cast<int32_t>(m_interval.text().asInt()))
        .SetFlags(m_inactive.isSelected() ? CMagic::inactive : 0);
}

void CMagicDlg::OnOK()
{
    // The controls are checked in the order address, mailbox, file name, password, description,
    // interval; only the first offender gets the focus.
    if (IWindow* field = fieldBreakingLine()) {
        field->setFocus();
        return;
    }
    ReadData();
    dismiss(DID_OK);
    close();
}

void CMagicDlg::OnCancel()
{
    dismiss(DID_CANCEL);
    close();
}

void CMagicDlg::OnMailboxEnter()
{
    // The selection is 0-based and is notFound when no list item is selected. For example,
    // selection 0 reads map position 1. The bound check keeps the position inside the map.
    const long selected = m_mailbox.selection();
    if (selected == IComboBox::notFound || !m_aliases ||
        static_cast<unsigned long>(selected) >= m_aliases->numberOfElements())
        return;
    const CFidoAddr& address = m_aliases->elementAtPosition(static_cast<unsigned long>(selected) + 1).FidoAddr();
    m_address.setText(address.AsString());
}

IWindow* CMagicDlg::fieldBreakingLine()
{
    // The check box is left out because no text of it goes into the line.
    IWindow* fields[] = {&m_address, &m_mailbox, &m_fileName, &m_password, &m_description, &m_interval};
    for (IWindow* field : fields) {
        if (CMagic::BreaksLine(field->text()))
            return field;
    }
    return nullptr;
}

bool CMagicDlg::CCommandHandler::command(ICommandEvent& event)
{
    // Returning false leaves other command ids to further handling.
    switch (event.commandId()) {
    case DID_OK:
        m_dialog->OnOK();
        return true;
    case DID_CANCEL:
        m_dialog->OnCancel();
        return true;
    default:
        return false;
    }
}

bool CMagicDlg::CSelectHandler::enter(IControlEvent& event)
{
    // Enter in any other control is not consumed.
    if (event.controlId() != mailboxBoxId)
        return false;
    m_dialog->OnMailboxEnter();
    return true;
}
