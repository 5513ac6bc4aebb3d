/*
 * Edits a copy of the caller's bookmark set. The list box shows the bookmarks sorted by name and
 * keeps each one's line in the item handle, which links a row back to its key in the working set.
 * Adds, deletes and selections change the copy and the list together. OK and Goto copy the copy
 * back into the caller's set, while Cancel leaves that set as it was. m_result is the located
 * position after Goto and 0 otherwise; the nested handlers pass commands and list events to the On
 * methods.
 */
#include "BookmarkDlg.h"

#include "IApplication.h"
#include "IEntryField.h"
#include "IHelpWindow.h"
#include "WindowMessages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned long defaultNameString = 5068;
constexpr unsigned long defaultNameSize = 80;

}  // namespace

CBookmarkDlg::CBookmarkDlg(ISortedMap<CBookmark, long>* bookmarks, const CBookmark& current, IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), desktopWindow(), owner, dialogResource),
      m_commandHandler(this),
      m_selectHandler(this),
      m_bookmarks(bookmarks),
      m_working(*bookmarks),
      m_current(current),
      m_list(listId, this)
{
    // Buttons start disabled; fill enables them once the list has rows.
    enableButtons(false);
    // An unnamed bookmark gets a name from a resource format holding the 1-based line number;
    // snprintf cuts it to 79 characters.
    if (m_current.Text.length() == 0) {
        const IString format = IApplication::current().userResourceLibrary().loadString(defaultNameString);
        char name[defaultNameSize];
        std::snprintf(name, sizeof name, format, static_cast<unsigned long>(m_current.Line) + 1);
        m_current.Text = name;
    }
    IEntryField(textId, this).setLimit(textLimit);
    m_commandHandler.handleEventsFor(this);
    m_selectHandler.handleEventsFor(this);
    if (IHelpWindow* help = IHelpWindow::helpWindow(owner))
        help->associateWindow(this);
    fill();
    centerOnParent();
    m_list.setFocus();
}

CBookmarkDlg::~CBookmarkDlg()
{
    m_commandHandler.stopHandlingEventsFor(this);
    m_selectHandler.stopHandlingEventsFor(this);
}

void CBookmarkDlg::fill()
{
    m_list.removeAll();
    ISortedMap<CBookmark, long>::Cursor cursor(m_working);
    forCursor(cursor) {
        insertEntry(cursor.element());
    }
    showCurrent();
    enableButtons(m_list.count() > 0);
}

void CBookmarkDlg::showCurrent()
{
    IEntryField(textId, this).setText(m_current.Text);
    IEntryField(lineId, this).setText(IString(static_cast<long>(m_current.Line) + 1));
}

void CBookmarkDlg::enableButtons(bool enabled)
{
    for (unsigned long id : {gotoId, deleteId, deleteAllId})
        IWindow(id, this).enable(enabled);
}

unsigned long CBookmarkDlg::insertEntry(const CBookmark& bookmark)
{
    unsigned long index = 0;
    // Skips every row whose text sorts at or before the new one, so names stay in strcmp order and
    // an equal name goes after those already there. For example, "b" among "a" and "c" lands at
    // index 1.
    while (index < m_list.count() && std::strcmp(m_list.itemText(index), bookmark.Text) <= 0)
        ++index;
    m_list.add(index, bookmark.Text);
    m_list.setItemHandle(index, static_cast<unsigned long>(bookmark.Line));
    return index;
}

long CBookmarkDlg::entryOfLine(long line) const
{
    for (unsigned long index = 0; index < m_list.count(); ++index) {
        if (m_list.itemHandle(index) == static_cast<unsigned long>(line))
            return static_cast<long>(index);
    }
    return IListBox::notFound;
}

void CBookmarkDlg::OnSelect()
{
    const long index = m_list.selection();
    if (index == IListBox::notFound)
        return;
    ISortedMap<CBookmark, long>::Cursor cursor(m_working);
    // A row whose line has no bookmark in the working set does nothing.
    if (!m_working.locateElementWithKey(static_cast<long>(m_list.itemHandle(index)), cursor))
        return;
    m_current = cursor.element();
    showCurrent();
}

void CBookmarkDlg::OnAdd()
{
    const IString number = IEntryField(lineId, this).text();
    long line = 0;
    // Only the leading digits of the line field count, up to the first other character. Once the
    // number passes INT32_MAX the loop ends and the add is dropped.
    for (const char* digit = number; *digit >= '0' && *digit <= '9' && line <= INT32_MAX; ++digit)
        line = line * 10 + (*digit - '0');
    if (line > INT32_MAX)
        return;
    if (line > 0)
        --line;
    const IString text = IEntryField(textId, this).text();
    if (text.length() == 0)
        return;
    // A bookmark already on that line is replaced, so it leaves both the working set and its list
    // row.
    if (m_working.removeElementWithKey(line)) {
        const long index = entryOfLine(line);
        if (index != IListBox::notFound)
            m_list.remove(static_cast<unsigned long>(index));
    }
    m_current = CBookmark(static_cast<int32_t>(line), text);
    m_working.add(m_current);
    m_list.select(insertEntry(m_current));
    enableButtons(true);
}

void CBookmarkDlg::OnDelete()
{
    const long index = m_list.selection();
    if (index == IListBox::notFound)
        return;
    m_working.removeElementWithKey(static_cast<long>(m_list.itemHandle(index)));
    m_list.remove(static_cast<unsigned long>(index));
    if (m_list.count() == 0) {
        enableButtons(false);
        return;
    }
    // Selects the row that moved into the deleted place, or the new last row: deleting index 2 of
    // 3 selects index 1.
    m_list.select(std::min(static_cast<unsigned long>(index), m_list.count() - 1));
}

void CBookmarkDlg::OnDeleteAll()
{
    m_list.removeAll();
    m_working.removeAll();
    enableButtons(false);
}

void CBookmarkDlg::OnGoto()
{
    const long index = m_list.selection();
    if (index == IListBox::notFound)
        return;
    ISortedMap<CBookmark, long>::Cursor cursor(m_working);
    if (!m_working.locateElementWithKey(static_cast<long>(m_list.itemHandle(index)), cursor))
        return;
    // The caller's set is overwritten only here and in OnOK.
    m_result = m_working.position(cursor);
    *m_bookmarks = m_working;
    dismiss(DID_OK);
    close();
}

void CBookmarkDlg::OnOK()
{
    *m_bookmarks = m_working;
    m_result = 0;
    dismiss(DID_OK);
    close();
}

bool CBookmarkDlg::CommandHandler::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case addId:
        m_dialog->OnAdd();
        return true;
    case gotoId:
        m_dialog->OnGoto();
        return true;
    case deleteId:
        m_dialog->OnDelete();
        return true;
    case deleteAllId:
        m_dialog->OnDeleteAll();
        return true;
    case DID_OK:
        m_dialog->OnOK();
        return true;
    case DID_CANCEL:
        // Cancel never copies the working set, so the caller's bookmarks stay unchanged.
        m_dialog->m_result = 0;
        m_dialog->dismiss(DID_CANCEL);
        m_dialog->close();
        return true;
    default:
        return false;
    }
}

bool CBookmarkDlg::SelectHandler::selected(IControlEvent& event)
{
    if (event.controlId() != listId)
        return false;
    m_dialog->OnSelect();
    return true;
}

bool CBookmarkDlg::SelectHandler::enter(IControlEvent& event)
{
    if (event.controlId() != listId)
        return false;
    // The enter event on the list acts like the Goto button for the selected row.
    m_dialog->OnGoto();
    return true;
}
