/*
 * Builds and runs the alias-picking dialog. The constructor attaches a command handler and a help
 * handler and fills the list box from the map. On OK, the command handler trims the map to the
 * selected items before dismissing the dialog. The help handler shows its panel through the
 * owner's help window.
 */
#include "AliasListDlg.h"

#include "IHelpWindow.h"
#include "WindowMessages.h"

CAliasListDlg::CAliasListDlg(IWindow* owner, AliasMap* aliases)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_commandHandler(this), m_helpHandler(owner), m_aliases(aliases), m_list(listBoxId, this)
{
    // These handlers stay attached until the destructor detaches them.
    m_helpHandler.handleEventsFor(this);
    m_commandHandler.handleEventsFor(this);
    centerOnParent();
    Fill();
    // Only an owner that has a help window gets this dialog associated with it.
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);
}

CAliasListDlg::~CAliasListDlg()
{
    m_commandHandler.stopHandlingEventsFor(this);
    m_helpHandler.stopHandlingEventsFor(this);
}

// Item i stands for the map element at position i + 1.
void CAliasListDlg::Fill()
{
    for (unsigned long position = 1; position <= m_aliases->numberOfElements(); ++position)
        m_list.addAsLast(m_aliases->elementAtPosition(position).System());
}

// From the last item to the first, so that the positions still to be
// examined stay where they were.
void CAliasListDlg::KeepSelected()
{
    // item-- > 0 visits count-1 down to 0 without wrapping around; an empty list removes nothing.
    for (unsigned long item = m_list.count(); item-- > 0;)
        if (!m_list.isSelected(item))
            m_aliases->removeAtPosition(item + 1);
}

bool CAliasListDlg::CCommandHandler::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case DID_OK:
        // The map must be trimmed before the dialog is dismissed, while the list's selection can
        // still be read.
        m_dialog->KeepSelected();
        m_dialog->dismiss(DID_OK);
        m_dialog->close();
        return true;
    case cmdSelectAll:
        m_dialog->m_list.selectAll();
        return true;
    default:
        // Other commands, including Cancel, go on to the default handling.
        return false;
    }
}

bool CAliasListDlg::CHelpHandler::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() != WM_HELP)
        return false;
    if (IHelpWindow* help = m_owner ? IHelpWindow::helpWindow(m_owner) : nullptr)
        help->show(IResourceId(helpPanelId));
    return true;
}
