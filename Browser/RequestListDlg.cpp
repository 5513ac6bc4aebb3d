/*
 * Edits a list of file requests on a working copy, m_working, that is written back to the caller's
 * map only in OnOK and after a request sent with OK. The list box shows the copy's file names in
 * the copy's own order, so list index i is collection position i + 1; add, edit and delete change
 * both at matching places. Every change ends in showTotals, which recounts the count and the total
 * size and updates the description, the sizes and the estimated time and cost under the chosen
 * tariff. Three nested handlers forward commands, selections and keys to the On methods.
 */
#include "RequestListDlg.h"

#include "Config.h"
#include "GlobalChangesDlg.h"
#include "RequestDlg.h"
#include "RequestItemDlg.h"
#include "StringFunctions.h"
#include "TariffChoice.h"
#include "TransferEstimate.h"

#include "IHelpWindow.h"
#include "IKeyboardEvent.h"
#include "IMultiLineEdit.h"
#include "IStaticText.h"
#include "ITime.h"
#include "LocalTime.h"
#include "WindowMessages.h"

#include <algorithm>

namespace {

bool IsWeekend(const std::tm& now)
{
    return now.tm_wday == 0 || now.tm_wday == 6;
}

}  // namespace

CRequestListDlg::CRequestListDlg(RequestMap* requests, const CAlias& alias, IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), desktopWindow(), owner, dialogResource),
      m_commandHandler(this),
      m_selectHandler(this),
      m_keyHandler(this),
      m_requests(requests),
      m_working(*requests),
      m_alias(alias),
      m_tariffs(config.PhoneCharge()),
      m_list(listId, this),
      m_tariffBox(tariffId, this)
{
    m_commandHandler.handleEventsFor(this);
    m_selectHandler.handleEventsFor(this);
    m_keyHandler.handleEventsFor(&m_list);
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);
    // The tariffs come first: fill ends in showEstimate, which needs a tariff selection.
    fillTariffs();
    fill();
    centerOnParent();
    m_list.setFocus();
}

CRequestListDlg::~CRequestListDlg()
{
    m_keyHandler.stopHandlingEventsFor(&m_list);
    m_selectHandler.stopHandlingEventsFor(this);
    m_commandHandler.stopHandlingEventsFor(this);
}

void CRequestListDlg::fillTariffs()
{
    ISortedMap<CPhoneCharge, IString>::Cursor cursor(m_tariffs);
    forCursor(cursor) {
        m_tariffBox.addAsLast(cursor.element().Description());
    }
    if (m_tariffs.isEmpty())
        return;
    const std::tm now = LocalTimeNow();
    const ITime timeOfDay(now.tm_hour, now.tm_min, now.tm_sec);
    const unsigned long chosen = PreselectedTariff(m_tariffs, m_alias.PhoneZone(), timeOfDay, IsWeekend(now));
    // PreselectedTariff counts from 1 with 0 meaning none, while the box counts from 0. A result
    // of 3 selects entry 2, and 0 selects the first entry.
    m_tariffBox.select(chosen > 0 ? chosen - 1 : 0);
}

void CRequestListDlg::fill()
{
    m_list.removeAll();
    RequestMap::Cursor cursor(m_working);
    forCursor(cursor) {
        // Names are added in the copy's order, which indexOf and selectedItem rely on.
        m_list.addAsLast(cursor.element().FileName());
    }
    if (m_list.count() == 0)
        IMultiLineEdit(descriptionId, this).setText("");
    else
        m_list.select(0);
    showTotals();
    enableButtons(m_list.count() > 0);
}

void CRequestListDlg::showTotals()
{
    m_total = 0;
    RequestMap::Cursor cursor(m_working);
    forCursor(cursor) {
        m_total += cursor.element().FileSize();
    }
    IStaticText(countId, this).setText(IString(m_working.numberOfElements()));
    OnSelect();
    showEstimate();
}

void CRequestListDlg::showSizes()
{
    const CRequestItem* item = selectedItem();
    const long selected = item ? item->FileSize() : 0;
    char selectedText[FormatSizeBufferSize];
    char totalText[FormatSizeBufferSize];
    FormatSize(selectedText, static_cast<unsigned long>(std::max(selected, 0L)));
    // A negative total is shown as 0.
    FormatSize(totalText, static_cast<unsigned long>(std::max(m_total, int64_t{0})));
    IStaticText(sizesId, this).setText(IString(selectedText) + " / " + totalText);
}

void CRequestListDlg::showEstimate()
{
    const long chosen = m_tariffBox.selection();
    if (chosen == IComboBox::notFound)
        return;
    const CPhoneCharge& tariff = m_tariffs.elementAtPosition(static_cast<unsigned long>(chosen) + 1);
    // The transfer runs at the lower of the two speeds.
    const int64_t speed = std::min<int64_t>(config.MyBPS(), m_alias.MaxBPS());
    const int64_t tenths = TransferTenths(m_total, CharactersPerSecond(speed, config.CpsPercentage()));
    const int64_t units = ChargeUnits(tenths, tariff.UnitLength());
    IStaticText(timeId, this).setText(TransferTimeText(tenths));
    // A negative unit count shows the unknown-cost text instead of an amount.
    IStaticText(costId, this).setText(units < 0 ? IString(unknownCost) : CostText(units * tariff.UnitCost()));
}

void CRequestListDlg::enableButtons(bool enabled)
{
    // Add and Send stay enabled even when the list is empty.
    for (unsigned long id : {editId, deleteId, bulkChangeId})
        IWindow(id, this).enable(enabled);
}

unsigned long CRequestListDlg::indexOf(const IString& fileName) const
{
    RequestMap::Cursor cursor(m_working);
    m_working.locateElementWithKey(fileName, cursor);
    // The key must be present in the copy: the 1-based position minus 1 is the list index at which
    // that name belongs.
    return m_working.position(cursor) - 1;
}

const CRequestItem* CRequestListDlg::selectedItem() const
{
    // The list may tell of a selection while it and the copy are being
    // changed together, one after the other; what is shown once both are
    // done sets it right.
    const long index = m_list.selection();
    if (index == IListBox::notFound || static_cast<unsigned long>(index) >= m_working.numberOfElements())
        return nullptr;
    return &m_working.elementAtPosition(static_cast<unsigned long>(index) + 1);
}

void CRequestListDlg::OnSelect()
{
    if (const CRequestItem* item = selectedItem())
        IMultiLineEdit(descriptionId, this).setText(item->Description());
    showSizes();
}

void CRequestListDlg::OnDelete()
{
    const long index = m_list.selection();
    if (index == IListBox::notFound)
        return;
    m_working.removeAtPosition(static_cast<unsigned long>(index) + 1);
    m_list.remove(static_cast<unsigned long>(index));
    if (m_list.count() == 0) {
        IMultiLineEdit(descriptionId, this).setText("");
        enableButtons(false);
    } else {
        // The same index is selected again, or the new last entry. Deleting index 4 of 5 leaves 4
        // entries and selects min(4, 3) = 3.
        m_list.select(std::min(static_cast<unsigned long>(index), m_list.count() - 1));
    }
    showTotals();
}

void CRequestListDlg::OnAdd()
{
    CRequestItem item;
    CRequestItemDlg dialog(&item, this);
    // Cancel, or a name already in the list, drops the new item without a message.
    if (dialog.showModally() != DID_OK || m_working.containsElementWithKey(item.FileName()))
        return;
    m_working.add(item);
    // The name is inserted where the copy placed the item, which keeps the list and the copy
    // aligned.
    m_list.add(indexOf(item.FileName()), item.FileName());
    if (m_list.count() == 1) {
        m_list.select(0);
        enableButtons(true);
    }
    showTotals();
}

void CRequestListDlg::OnEdit()
{
    const long index = m_list.selection();
    if (index == IListBox::notFound)
        return;
    const unsigned long position = static_cast<unsigned long>(index) + 1;
    CRequestItem item = m_working.elementAtPosition(position);
    const IString formerName = item.FileName();
    CRequestItemDlg dialog(&item, this);
    if (dialog.showModally() != DID_OK)
        return;
    // A rename onto another item's name discards the edit. Keeping the same name passes.
    if (item.FileName() != formerName && m_working.containsElementWithKey(item.FileName()))
        return;
    // The item is removed and added again because its name, its key, may have changed. The list
    // entry moves to the item's new place and is selected there.
    m_working.removeAtPosition(position);
    m_working.add(item);
    m_list.remove(static_cast<unsigned long>(index));
    const unsigned long newIndex = indexOf(item.FileName());
    m_list.add(newIndex, item.FileName());
    m_list.select(newIndex);
    showTotals();
}

void CRequestListDlg::OnBulkChange()
{
    // The bulk-change dialog edits the working copy, not the caller's map.
    CGlobalChangesDlg dialog(&m_working, this);
    dialog.showModally();
}

void CRequestListDlg::OnSend()
{
    if (m_working.isEmpty())
        return;
    CRequestDlg request(m_alias, &m_working, this);
    // Only a request sent with OK updates the caller's map. The list is rebuilt either way.
    if (request.showModally() == DID_OK)
        *m_requests = m_working;
    fill();
}

void CRequestListDlg::OnOK()
{
    *m_requests = m_working;
    dismiss(DID_OK);
    close();
}

bool CRequestListDlg::CommandHandler::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case addId:
        m_dialog->OnAdd();
        return true;
    case editId:
        m_dialog->OnEdit();
        return true;
    case deleteId:
        m_dialog->OnDelete();
        return true;
    case bulkChangeId:
        m_dialog->OnBulkChange();
        return true;
    case sendId:
        m_dialog->OnSend();
        return true;
    case DID_OK:
        m_dialog->OnOK();
        return true;
    default:
        // Other commands, Cancel among them, return false and go to the default handling.
        return false;
    }
}

bool CRequestListDlg::SelectHandler::selected(IControlEvent& event)
{
    if (event.controlId() != listId)
        return false;
    m_dialog->OnSelect();
    return true;
}

bool CRequestListDlg::SelectHandler::enter(IControlEvent& event)
{
    switch (event.controlId()) {
    case listId:
        m_dialog->OnEdit();
        return true;
    // The estimate is recomputed for the newly chosen tariff.
    case tariffId:
        m_dialog->showEstimate();
        return true;
    default:
        return false;
    }
}

bool CRequestListDlg::ListKeyHandler::virtualKeyPress(IKeyboardEvent& event)
{
    switch (event.virtualKey()) {
    // These keys work only on the list box, the one window this handler serves.
    case IKeyboardEvent::deleteKey:
        m_dialog->OnDelete();
        return true;
    case IKeyboardEvent::insert:
        m_dialog->OnAdd();
        return true;
    case IKeyboardEvent::newLine:
    case IKeyboardEvent::enter:
        m_dialog->OnEdit();
        return true;
    default:
        return false;
    }
}
