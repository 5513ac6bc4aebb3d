/*
 * Edits a list of region names in a list box and writes the rows back into the caller's sequence
 * only when OK is pressed. A command handler on the frame routes the add, change, delete and OK
 * buttons, and a select handler on the list shows the selected row in the name field.
 */
#include "RegionsDlg.h"

#include "IHelpWindow.h"
#include "WindowMessages.h"

#include <algorithm>

namespace {

constexpr unsigned long dialogId = 49;
constexpr unsigned long nameFieldId = 316;
constexpr unsigned long listId = 119;

constexpr unsigned long addCommand = 271;
constexpr unsigned long changeCommand = 238;
constexpr unsigned long deleteCommand = 241;

constexpr unsigned long nameLimit = 60;

}  // namespace

CRegionsDlg::CRegionsDlg(ISequence<IString>& regions, IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_regions(regions), m_name(nameFieldId, this), m_list(listId, this), m_commands(this), m_select(this)
{
    m_name.setLimit(nameLimit);
    // Buttons reach the frame as commands, and list selections reach m_select.
    m_commands.handleEventsFor(this);
    m_select.handleEventsFor(&m_list);
    // The list must send notifications for the select handler to be called.
    m_list.enableNotification();
    // The dialog uses the owner's help window when there is one.
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);
    centerOnParent();
    WriteData();
}

CRegionsDlg::~CRegionsDlg()
{
    // The handlers are detached before the windows and the handlers themselves go away.
    m_select.stopHandlingEventsFor(&m_list);
    m_commands.stopHandlingEventsFor(this);
}

void CRegionsDlg::WriteData()
{
    m_list.removeAll();
    ISequence<IString>::Cursor region(m_regions);
    for (region.setToFirst(); region.isValid(); region.setToNext())
        m_list.addAsLast(region.element());
    if (m_list.count() != 0)
        m_list.select(0);
}

void CRegionsDlg::ReadData()
{
    // The whole sequence is replaced by the rows in list order.
    m_regions.removeAll();
    for (unsigned long row = 0; row < m_list.count(); ++row)
        m_regions.addAsLast(m_list.itemText(row));
}

void CRegionsDlg::OnAdd()
{
    const IString name = m_name.text();
    // Duplicate names are added as further rows.
    if (name.length() != 0)
        m_list.addAsLast(name);
}

void CRegionsDlg::OnChange()
{
    const IString name = m_name.text();
    const long row = m_list.selection();
    if (name.length() == 0 || row == IListBox::notFound)
        return;
    m_list.setItemText(static_cast<unsigned long>(row), name);
    m_list.select(static_cast<unsigned long>(row));
}

void CRegionsDlg::OnDelete()
{
    const long row = m_list.selection();
    if (row == IListBox::notFound)
        return;
    m_list.remove(static_cast<unsigned long>(row));
    // The row that took the deleted row's place is selected, or the new last row. For example,
    // deleting row 2 of 3 selects min(2, 1) = 1.
    if (m_list.count() != 0)
        m_list.select(std::min(static_cast<unsigned long>(row), m_list.count() - 1));
}

void CRegionsDlg::OnSelect()
{
    const long row = m_list.selection();
    if (row != IListBox::notFound)
        m_name.setText(m_list.itemText(static_cast<unsigned long>(row)));
}

bool CRegionsDlg::CCommandHandler::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case addCommand:
        m_dialog->OnAdd();
        return true;
    case changeCommand:
        m_dialog->OnChange();
        return true;
    case deleteCommand:
        m_dialog->OnDelete();
        return true;
    case DID_OK:
        // The dialog's default processing then ends it with OK.
        m_dialog->ReadData();
        // Cancel is not handled here, so the sequence is left as it was.
        return false;
    default:
        return false;
    }
}

bool CRegionsDlg::CSelectHandler::selected(IControlEvent&)
{
    m_dialog->OnSelect();
    return true;
}
