/*
 * Holds the own addresses only as text rows of the list box. WriteData fills them from
 * config.MyAKA, and ReadData parses them back into it, so edits live in the rows until the page
 * stores. The select handler copies a picked row into the address field, and OnCommand routes the
 * add and delete buttons.
 */
#include "PageAddr.h"

#include "AddressText.h"
#include "Config.h"
#include "IMessageBox.h"

namespace {

constexpr unsigned long dialogId = 30;
constexpr unsigned long listId = 119;
constexpr unsigned long addressFieldId = 227;

constexpr unsigned long addCommand = 271;
constexpr unsigned long deleteCommand = 241;

constexpr unsigned long invalidInputTitle = 5041;
constexpr unsigned long invalidAddressText = 5042;

}  // namespace

CPageAddr::CPageAddr(INotebook* notebook)
    : CSetupPage(dialogId, notebook, true, true), m_list(listId, this), m_address(addressFieldId, this),
      m_select(this)
{
    m_select.handleEventsFor(&m_list);
    m_list.enableNotification();
    // The base for completing partial input is the first own address present when the page is
    // built; later list changes do not move it.
    if (!config.MyAKA().isEmpty())
        m_address.SetBaseAddress(config.MyAKA().firstElement());
    WriteData();
}

CPageAddr::~CPageAddr()
{
    m_select.stopHandlingEventsFor(&m_list);
}

void CPageAddr::WriteData()
{
    m_list.removeAll();
    ISequence<CFidoAddr>::Cursor own(config.MyAKA());
    for (own.setToFirst(); own.isValid(); own.setToNext())
        m_list.addAsLast(own.element().AsString());
    if (m_list.count() != 0)
        m_list.select(0);
}

void CPageAddr::ReadData()
{
    ISequence<CFidoAddr>& own = config.MyAKA();
    const bool hasMain = !own.isEmpty() && own.firstElement().Zone() != 0;
    // The main address and its text are taken before removeAll clears the sequence. The text lets
    // a row equal to the main address be skipped, so it is not stored twice.
    const CFidoAddr main = hasMain ? own.firstElement() : CFidoAddr();
    const IString mainText = main.AsString();

    // When hasMain is false, the first row with a zone becomes the sequence's first element and so
    // the new main address.
    own.removeAll();
    if (hasMain)
        own.addAsLast(main);
    for (unsigned long row = 0; row < m_list.count(); ++row) {
        // Each row is parsed anew from its text; a row that parses to zone 0 is dropped.
        const CFidoAddr address(m_list.itemText(row));
        if (address.Zone() == 0 || (hasMain && mainText == address.AsString()))
            continue;
        own.addAsLast(address);
    }
}

void CPageAddr::OnAdd()
{
    const IString typed = m_address.text();
    // The typed text is compared exactly with the shown row text.
    for (unsigned long row = 0; row < m_list.count(); ++row) {
        if (m_list.itemText(row) == typed)
            return;
    }
    const CFidoAddr address = m_address.Address();
    const IString stripped = IString(typed).strip();
    // An empty typed text skips the syntax check, so only the completed address's zone decides it.
    // A non-empty text must also pass IsAddressText.
    if ((stripped.length() != 0 && !IsAddressText(stripped)) || address.Zone() == 0) {
        IMessageBox box(this);
        box.setTitle(Text(invalidInputTitle));
        box.show(Text(invalidAddressText), IMessageBox::okButton | IMessageBox::informationIcon);
        return;
    }
    // The row shows the completed address's text, not what was typed.
    m_list.addAsLast(address.AsString());
}

void CPageAddr::OnDelete()
{
    // Walking backwards keeps the indices of rows not yet visited valid as rows are removed.
    for (unsigned long row = m_list.count(); row-- > 0;) {
        if (m_list.isSelected(row))
            m_list.remove(row);
    }
}

void CPageAddr::OnSelect()
{
    const long row = m_list.selection();
    if (row != IListBox::notFound)
        m_address.setText(m_list.itemText(static_cast<unsigned long>(row)));
}

bool CPageAddr::OnCommand(unsigned long commandId)
{
    switch (commandId) {
    case addCommand:
        OnAdd();
        return true;
    case deleteCommand:
        OnDelete();
        return true;
    default:
        // Commands other than add and delete are reported as not handled here.
        return false;
    }
}

bool CPageAddr::CSelectHandler::selected(IControlEvent&)
{
    m_page->OnSelect();
    return true;
}
