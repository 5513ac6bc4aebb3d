#pragma once
// CListPage: a notebook page around one list box whose rows each own a copy
// of the setting they show (kept in the row's item handle). The page frees
// the copies when rows go and when the page is destroyed, stores them into
// config when the window goes (ReadData), shows the selected row in the
// page's fields (OnSelect) and deletes the selected row on its delete
// button's command.

#include "SetupPage.h"

#include "IListBox.h"
#include "ISelectHandler.h"
#include "ISortedMap.h"

#include <algorithm>
#include <memory>

template <class Row>
class CListPage : public CSetupPage {
public:
    ~CListPage() override;

    // Removes the selected row and selects its neighbour.
    void OnDelete();
    // The fields show the selected row.
    virtual void OnSelect() = 0;

protected:
    CListPage(unsigned long dialogId, INotebook* notebook, unsigned long listId);

    // The delete button; other commands are the page's own.
    bool OnCommand(unsigned long commandId) override;
    void OnDestroy() override;

    Row* rowAt(unsigned long row) const { return reinterpret_cast<Row*>(m_list.itemHandle(row)); }
    // The first row showing text, or IListBox::notFound.
    long rowWithText(const IString& text) const;
    // Puts a row showing text at place; the row owns value from then on.
    void insertRow(unsigned long place, const IString& text, std::unique_ptr<Row> value);
    void addRow(const IString& text, std::unique_ptr<Row> value);
    void removeRow(unsigned long row);
    void removeAllRows();
    // The rows become copies of the settings, each shown by its description,
    // and the first is selected.
    void showRows(const ISortedMap<Row, IString>& settings);
    // The settings become the rows' values, taken in row order.
    void storeRows(ISortedMap<Row, IString>& settings) const;

    IListBox m_list;

private:
    class CSelectHandler : public ISelectHandler {
    public:
        explicit CSelectHandler(CListPage* page) : m_page(page) {}

    protected:
        bool selected(IControlEvent&) override
        {
            m_page->OnSelect();
            return true;
        }

    private:
        CListPage* m_page;
    };

    static constexpr unsigned long deleteCommand = 241;

    CSelectHandler m_select;
};

template <class Row>
CListPage<Row>::CListPage(unsigned long dialogId, INotebook* notebook, unsigned long listId)
    : CSetupPage(dialogId, notebook, true, false), m_list(listId, this), m_select(this)
{
    m_select.handleEventsFor(&m_list);
    m_list.enableNotification();
}

template <class Row>
CListPage<Row>::~CListPage()
{
    m_select.stopHandlingEventsFor(&m_list);
    if (m_list.isValid())
        removeAllRows();
}

template <class Row>
void CListPage<Row>::OnDestroy()
{
    this->ReadData();
    removeAllRows();
}

template <class Row>
bool CListPage<Row>::OnCommand(unsigned long commandId)
{
    if (commandId != deleteCommand)
        return CSetupPage::OnCommand(commandId);
    OnDelete();
    return true;
}

template <class Row>
long CListPage<Row>::rowWithText(const IString& text) const
{
    for (unsigned long row = 0; row < m_list.count(); ++row) {
        if (m_list.itemText(row) == text)
            return static_cast<long>(row);
    }
    return IListBox::notFound;
}

template <class Row>
void CListPage<Row>::insertRow(unsigned long place, const IString& text, std::unique_ptr<Row> value)
{
    const unsigned long row = m_list.add(place, text);
    m_list.setItemHandle(row, reinterpret_cast<unsigned long>(value.release()));
}

template <class Row>
void CListPage<Row>::addRow(const IString& text, std::unique_ptr<Row> value)
{
    const unsigned long row = m_list.addAsLast(text);
    m_list.setItemHandle(row, reinterpret_cast<unsigned long>(value.release()));
}

template <class Row>
void CListPage<Row>::removeRow(unsigned long row)
{
    std::unique_ptr<Row> value(rowAt(row));
    m_list.remove(row);
}

template <class Row>
void CListPage<Row>::removeAllRows()
{
    for (unsigned long row = m_list.count(); row-- > 0;)
        removeRow(row);
}

template <class Row>
void CListPage<Row>::showRows(const ISortedMap<Row, IString>& settings)
{
    removeAllRows();
    typename ISortedMap<Row, IString>::Cursor setting(settings);
    for (setting.setToFirst(); setting.isValid(); setting.setToNext())
        addRow(setting.element().Description(), std::make_unique<Row>(setting.element()));
    if (m_list.count() != 0)
        m_list.select(0);
}

template <class Row>
void CListPage<Row>::storeRows(ISortedMap<Row, IString>& settings) const
{
    settings.removeAll();
    for (unsigned long row = 0; row < m_list.count(); ++row)
        settings.add(*rowAt(row));
}

template <class Row>
void CListPage<Row>::OnDelete()
{
    const long selected = m_list.selection();
    if (selected == IListBox::notFound)
        return;
    removeRow(static_cast<unsigned long>(selected));
    if (m_list.count() != 0)
        m_list.select(std::min(static_cast<unsigned long>(selected), m_list.count() - 1));
}
