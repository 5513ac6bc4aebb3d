// The browser view's area-header command: the header definition is taught on
// the cursor line and the lines around it.
#include "Browser.h"

#include "AreaHdrDlg.h"
#include "BrowserWindow.h"

#include "Alias.h"
#include "AreaHeader.h"

#include "WindowMessages.h"

void CBrowser::OnDefineHeader()
{
    CNavigatorLock lock(*m_navigator);
    // A fetch may load another page over the text of the one before: each
    // line is copied before the next is fetched.
    const char* text = m_navigator->GetLine(m_cursorLine);
    if (!text)
        return;
    const IString line(text);
    const IString before(m_navigator->GetLine(m_cursorLine - 1));
    const IString after(m_navigator->GetLine(m_cursorLine + 1));

    CAreaHeader header = m_alias->AreaHdr();
    CAreaHdrDlg dialog(&header, before, line, after, this);
    if (dialog.showModally() != DID_OK)
        return;
    m_alias->SetAreaHdr(header);
    m_frame.sendEvent(CBrowserWindow::aliasChangedId, IEventParameter1(m_alias));
}
