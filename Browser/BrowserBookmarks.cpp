// The browser view's bookmarks: the bookmark dialog and the bookmark file.
#include "Browser.h"

#include "BookmarkDlg.h"
#include "BookmarkFile.h"

#include "Alias.h"

#include "WindowMessages.h"

#include <algorithm>

void CBrowser::OnBookmark()
{
    // The cursor line is copied into its own string while the navigator is locked, and the lock
    // ends before the modal dialog opens.
    IString text;
    {
        CNavigatorLock lock(*m_navigator);
        if (m_cursorLine >= 0) {
            if (const char* line = m_navigator->GetLine(m_cursorLine))
                text = line;
        }
    }
    text.strip();
    CBookmarkDlg dialog(&m_bookmarks, CBookmark(static_cast<int32_t>(std::max(m_cursorLine, 0L)), text), this);
    // A result of 0 means no bookmark was chosen to jump to.
    if (dialog.showModally() != DID_OK || dialog.Result() == 0)
        return;
    const long line = m_bookmarks.elementAtPosition(dialog.Result()).Line;
    long last;
    {
        CNavigatorLock lock(*m_navigator);
        last = m_navigator->LastLine();
    }
    // A bookmark past the current last line is ignored.
    if (line <= last && line != m_cursorLine)
        gotoLine(line, 0, 1);
}

int CBrowser::ReadBookmarksFromFile()
{
    return BookmarkFile::Read(*m_alias, m_bookmarks) ? 1 : 0;
}

void CBrowser::SaveBookmarks()
{
    m_bookmarksSaved = true;
    BookmarkFile::Save(*m_alias, m_bookmarks);
}
