/*
 * Fills the list with the request map's file names in cursor order. On OK, a second cursor walks
 * the map in the same order, so list row n stands for the map's n-th item. The ticked changes are
 * then applied to the items of the selected rows.
 */
#include "GlobalChangesDlg.h"

#include "ICheckBox.h"
#include "IHelpWindow.h"
#include "WindowMessages.h"

CGlobalChangesDlg::CGlobalChangesDlg(ISortedMap<CRequestItem, IString>* requests, IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), desktopWindow(), owner, dialogResource),
      m_requests(requests),
      m_list(listId, this),
      m_ticArea(ticAreaId, this)
{
    ICommandHandler::handleEventsFor(this);
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);
    ISortedMap<CRequestItem, IString>::Cursor cursor(*m_requests);
    forCursor(cursor) {
        m_list.addAsLast(cursor.element().FileName());
    }
    ICheckBox(setPasswordId, this).select();
    ICheckBox(setTicAreaId, this).select();
    centerOnParent();
    IWindow(passwordId, this).setFocus();
}

CGlobalChangesDlg::~CGlobalChangesDlg()
{
    ICommandHandler::stopHandlingEventsFor(this);
}

bool CGlobalChangesDlg::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case DID_OK:
        OnOK();
        return true;
    default:
        return false;
    }
}

void CGlobalChangesDlg::OnOK()
{
    const bool setPassword = ICheckBox(setPasswordId, this).isSelected();
    const bool setTicArea = ICheckBox(setTicAreaId, this).isSelected();
    // With neither box ticked the map is left alone, but the dialog still ends with OK.
    if (setPassword || setTicArea) {
        // Read once, so every selected item gets the same values.
        const IString password = IWindow(passwordId, this).text();
        const IString ticArea = m_ticArea.text();
        ISortedMap<CRequestItem, IString>::Cursor cursor(*m_requests);
        unsigned long index = 0;
        forCursor(cursor) {
            // The row index follows the cursor; the count check stops at the list's last row if
            // the map holds more items.
            if (index < m_list.count() && m_list.isSelected(index)) {
                // elementAt returns the map's own item, so the change is made in place.
                CRequestItem& item = m_requests->elementAt(cursor);
                if (setPassword)
                    item.SetPassword(password);
                if (setTicArea)
                    item.SetTicArea(ticArea);
            }
            ++index;
        }
    }
    dismiss(DID_OK);
    close();
}
