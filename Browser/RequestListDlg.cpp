#include "RequestListDlg.h"

#include "Config.h"
#include "RequestDlg.h"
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
    m_tariffBox.select(chosen > 0 ? chosen - 1 : 0);
}

void CRequestListDlg::fill()
{
    m_list.removeAll();
    RequestMap::Cursor cursor(m_working);
    forCursor(cursor) {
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
    showSizes();
    showEstimate();
}

void CRequestListDlg::showSizes()
{
    const long index = m_list.selection();
    const long selected =
        index == IListBox::notFound ? 0 : m_working.elementAtPosition(static_cast<unsigned long>(index) + 1).FileSize();
    char selectedText[FormatSizeBufferSize];
    char totalText[FormatSizeBufferSize];
    FormatSize(selectedText, static_cast<unsigned long>(std::max(selected, 0L)));
    FormatSize(totalText, static_cast<unsigned long>(std::max(m_total, int64_t{0})));
    IStaticText(sizesId, this).setText(IString(selectedText) + " / " + totalText);
}

void CRequestListDlg::showEstimate()
{
    const long chosen = m_tariffBox.selection();
    if (chosen == IComboBox::notFound)
        return;
    const CPhoneCharge& tariff = m_tariffs.elementAtPosition(static_cast<unsigned long>(chosen) + 1);
    const int64_t speed = std::min<int64_t>(config.MyBPS(), m_alias.MaxBPS());
    const int64_t tenths = TransferTenths(m_total, CharactersPerSecond(speed, config.CpsPercentage()));
    const int64_t units = ChargeUnits(tenths, tariff.UnitLength());
    IStaticText(timeId, this).setText(TransferTimeText(tenths));
    IStaticText(costId, this).setText(units < 0 ? IString(unknownCost) : CostText(units * tariff.UnitCost()));
}

void CRequestListDlg::enableButtons(bool enabled)
{
    for (unsigned long id : {editId, deleteId, bulkChangeId})
        IWindow(id, this).enable(enabled);
}

void CRequestListDlg::OnSelect()
{
    const long index = m_list.selection();
    if (index == IListBox::notFound || static_cast<unsigned long>(index) >= m_working.numberOfElements())
        return;
    IMultiLineEdit(descriptionId, this)
        .setText(m_working.elementAtPosition(static_cast<unsigned long>(index) + 1).Description());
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
        // The list may already have moved the selection there by itself,
        // without a notice: show the entry in any case.
        m_list.select(std::min(static_cast<unsigned long>(index), m_list.count() - 1));
        OnSelect();
    }
    showTotals();
}

void CRequestListDlg::OnSend()
{
    if (m_working.isEmpty())
        return;
    CRequestDlg request(m_alias, &m_working, this);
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
    case deleteId:
        m_dialog->OnDelete();
        return true;
    case sendId:
        m_dialog->OnSend();
        return true;
    case DID_OK:
        m_dialog->OnOK();
        return true;
    default:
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
    if (event.controlId() != tariffId)
        return false;
    m_dialog->showEstimate();
    return true;
}

bool CRequestListDlg::ListKeyHandler::virtualKeyPress(IKeyboardEvent& event)
{
    if (event.virtualKey() != IKeyboardEvent::deleteKey)
        return false;
    m_dialog->OnDelete();
    return true;
}
