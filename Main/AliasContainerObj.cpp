/*
 * Keeps one alias record's own copy of the alias and the texts of its columns. The constructor and
 * refresh both rebuild those texts with computeColumnTexts. The date and size columns come from
 * the status of the list file that ListFilePath names. ApplyEdit and SetPendingEdit keep an edit
 * from overwriting what an open browser stores in the alias.
 */
#include "AliasContainerObj.h"

#include "Config.h"
#include "StringFunctions.h"

#include "FileStatus.h"
#include "IContainerControl.h"
#include "IDate.h"
#include "WindowMessages.h"

#include <ctime>

namespace {

// How long a list file counts as new: its date is marked with "*".
constexpr long newListDays = 30;
// handleOpen posts this as a WM_COMMAND to the main window.
constexpr unsigned short openCommand = 101;

}  // namespace

CAliasContainerObj::CAliasContainerObj(const CAlias& alias) : m_alias(alias)
{
    computeColumnTexts();
}

CAliasContainerObj::~CAliasContainerObj() = default;

void CAliasContainerObj::refresh()
{
    computeColumnTexts();
    IContainerObject::refresh();
}

void CAliasContainerObj::handleOpen(IContainerControl* container)
{
    // With no container, or a container without a parent, nothing is posted.
    if (IWindow* mainWindow = container ? container->parent() : nullptr)
        mainWindow->postEvent(WM_COMMAND, IEventParameter1(openCommand, 0), IEventParameter2(CMDSRC_OTHER, 0));
}

CAliasContainerObj& CAliasContainerObj::ApplyEdit(const CAlias& edited)
{
    // The copy starts from the edit, then takes the browser's own fields back from the current
    // alias, so the dialog's values never replace them.
    CAlias alias(edited);
    alias.SetBrowserRect(m_alias.BrowserRect())
        .SetFontName(m_alias.FontName())
        .SetFontWidth(m_alias.FontWidth())
        .SetFontHeight(m_alias.FontHeight())
        .SetBrowserColors(m_alias.BrowserColors())
        .SetAreaHdr(m_alias.AreaHdr())
        .SetAreasFileName(m_alias.AreasFileName())
        .SetBookmarkFileName(m_alias.BookmarkFileName());
    m_alias = alias;
    // Any edit that was waiting is now applied and is dropped.
    m_pendingEdit.reset();
    return *this;
}

CAliasContainerObj& CAliasContainerObj::SetPendingEdit(const CAlias& edited)
{
    m_pendingEdit = edited;
    return *this;
}

CAliasContainerObj& CAliasContainerObj::SetBrowserHandle(const IWindowHandle& browser)
{
    m_browser = browser;
    return *this;
}

CAliasContainerObj& CAliasContainerObj::SetTempListFile(const char* path)
{
    m_tempListFile = path;
    return *this;
}

// Example: "ab" and "/lists/a.lst" stay as they are, and "a.lst" becomes BBSListPath() followed by
// "a.lst".
IString CAliasContainerObj::ListFilePath(const IString& listName)
{
    // A name of one or two characters, or an absolute path, stands as it is;
    // any other lies in the list directory.
    if (listName.length() <= 2 || listName[1] == '/')
        return listName;
    return config.BBSListPath() + listName;
}

void CAliasContainerObj::computeColumnTexts()
{
    m_systemName = m_alias.System();
    m_listFile = m_alias.ListName();
    m_addressText = m_alias.FidoAddr().AsString();

    // If the list file's status cannot be read, both file columns show "?" and the date is never
    // computed.
    IFileStatus status;
    if (!QueryFileStatus(ListFilePath(m_listFile), status)) {
        m_dateText = "?";
        m_sizeText = "?";
        return;
    }
    std::tm utc{};
    gmtime_r(&status.lastWrite, &utc);
    // The date comes from the UTC broken-down time. tm_mon counts from 0 and tm_year from 1900.
    IDate modified(utc.tm_mday, static_cast<IDate::Month>(utc.tm_mon + 1), utc.tm_year + 1900);
    // The format is day.month.two-digit year, so a year ending in 05 shows as "05".
    m_dateText = IString::format("%02d.%02d.%02d", utc.tm_mday, utc.tm_mon + 1, utc.tm_year % 100);
    // The star stays while the file is at most 30 days old. Modified on day 10, it is starred
    // through day 40 and loses the star on day 41.
    if (!(modified + newListDays < IDate::today()))
        m_dateText += "*";
    char size[FormatSizeBufferSize];
    // FormatSize writes the size text into the local buffer, and the result is taken into
    // m_sizeText before the buffer goes away.
    m_sizeText = FormatSize(size, static_cast<unsigned long>(status.size));
}
