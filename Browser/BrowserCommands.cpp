// The browser view's commands: searching, area and line jumps, colours,
// the request list and the request.
#include "Browser.h"

#include "Alias.h"
#include "AreaHeader.h"
#include "BrowserColorsDlg.h"
#include "BrowserWindow.h"
#include "Config.h"
#include "CreateMatcher.h"
#include "RequestDlg.h"
#include "RequestListDlg.h"
#include "SearchDlg.h"
#include "SearchProgressDlg.h"

#include "IMessageBox.h"
#include "WindowMessages.h"

namespace {

constexpr unsigned long areaHeaderMissingString = 5048;
constexpr unsigned long notFoundString = 5050;
constexpr unsigned long invalidInputTitleString = 5041;
constexpr unsigned long badExpressionString = 5120;

// Finds an area's header line by its text, whatever the user last searched for.
CSearchInfo AreaSearch(const CAreaHeader& header)
{
    // Built from a fresh CSearchInfo, so nothing of the user's last search carries over; only term
    // 0, the header text, is set.
    CSearchInfo info;
    info.SetTerm(0, header.HeaderText()).SetOp(CSearchInfo::opOR).SetErrors(0).SetFlags(CSearchInfo::ignoreCase);
    return info;
}

}  // namespace

// The progress dialog runs the search and writes the hit into line; callers take an unchanged
// start as no hit.
long CBrowser::searchFrom(const CSearchInfo& info, long start, int backwards)
{
    long line = start;
    CSearchProgressDlg dialog(info, m_navigator.get(), &line, this, backwards);
    dialog.showModally();
    return line;
}

bool CBrowser::termsCompile(const CSearchInfo& info)
{
    // The terms after the first empty slot take no part in a search.
    for (int slot = 0; slot < CSearchInfo::termCount && (slot == 0 || info.Term(slot).length() != 0); ++slot) {
        // Stops at the first term that fails and reports it once, so a search never starts with a
        // bad expression.
        if (!TermCompiles(info, slot)) {
            IMessageBox(this).setTitle(IResourceId(invalidInputTitleString))
                .show(IResourceId(badExpressionString), IMessageBox::okButton | IMessageBox::informationIcon);
            return false;
        }
    }
    return true;
}

void CBrowser::inform(unsigned long stringId)
{
    IMessageBox(this).show(IResourceId(stringId), IMessageBox::okButton | IMessageBox::informationIcon);
}

void CBrowser::OnFind()
{
    CSearchDlg dialog(this, &m_searchInfo);
    if (dialog.showModally() == DID_OK && m_searchInfo.Term(0).length() != 0)
        doSearch(1);
}

void CBrowser::doSearch(int fromDialog)
{
    // No search runs without a cursor line (-1) or while any term does not compile.
    if (m_cursorLine == -1 || !termsCompile(m_searchInfo))
        return;
    const long start = (fromDialog && (m_searchInfo.Flags() & CSearchInfo::searchEntireText)) ? 0 : m_cursorLine;
    const long hit = searchFrom(m_searchInfo, start, 0);
    // A hit equal to the start line is taken as not found: with the cursor on 120, a returned 120
    // shows the not-found message.
    if (hit == start)
        inform(notFoundString);
    else
        gotoLine(hit, -1, 1);
}

void CBrowser::OnFindNext()
{
    if (m_searchInfo.Term(0).length() != 0)
        doSearch(0);
}

void CBrowser::OnFindPrev()
{
    if (m_cursorLine == -1 || m_searchInfo.Term(0).length() == 0 || !termsCompile(m_searchInfo))
        return;
    // Unlike doSearch, a backward search that finds nothing stays silent.
    const long hit = searchFrom(m_searchInfo, m_cursorLine, 1);
    if (hit != m_cursorLine)
        gotoLine(hit, -1, 1);
}

void CBrowser::OnFindNextNewItem()
{
    // The user's search is saved and then replaced by the new-file pattern (the alias's own, else
    // the configured one) as a case-insensitive regular expression. It is restored after the jump,
    // so the next Find Next uses the user's terms again.
    const CSearchInfo saved = m_searchInfo;
    const IString& pattern = m_alias->NewFilePattern();
    m_searchInfo.SetTerm(0, pattern.length() != 0 ? pattern : config.NewFilePattern())
        .SetFlags(CSearchInfo::useRegExpr | CSearchInfo::ignoreCase);
    OnFindNext();
    m_searchInfo = saved;
}

void CBrowser::OnFindPrevNewItem()
{
    const CSearchInfo saved = m_searchInfo;
    const IString& pattern = m_alias->NewFilePattern();
    m_searchInfo.SetTerm(0, pattern.length() != 0 ? pattern : config.NewFilePattern())
        .SetFlags(CSearchInfo::useRegExpr | CSearchInfo::ignoreCase);
    OnFindPrev();
    m_searchInfo = saved;
}

void CBrowser::OnGotoPrevArea()
{
    if (m_cursorLine == -1)
        return;
    const CAreaHeader header = m_alias->AreaHdr();
    if (header.HeaderText().length() == 0) {
        inform(areaHeaderMissingString);
        return;
    }
    long target = -1;
    // With stored area titles, the nearest title line above the cursor wins: titles at 10, 40 and
    // 90 with the cursor on 50 give 40. Without titles, the header text is searched backwards. A
    // target of -1, or the cursor line itself, means no move.
    if (!m_areaTitles.isEmpty()) {
        for (unsigned long position = 1; position <= m_areaTitles.numberOfElements(); ++position) {
            const long line = m_areaTitles.elementAtPosition(position).Line;
            if (line < m_cursorLine && line > target)
                target = line;
        }
    } else {
        target = searchFrom(AreaSearch(header), m_cursorLine, 1);
    }
    if (target >= 0 && target != m_cursorLine)
        gotoLine(target, 0, 1);
}

void CBrowser::OnGotoNextArea()
{
    if (m_cursorLine == -1)
        return;
    const CAreaHeader header = m_alias->AreaHdr();
    if (header.HeaderText().length() == 0) {
        inform(areaHeaderMissingString);
        return;
    }
    long last;
    {
        CNavigatorLock lock(*m_navigator);
        last = m_navigator->LastLine();
    }
    // Starting one past the last line means that, if no title lies below the cursor, the target
    // fails the <= last test and the cursor stays.
    long target = last + 1;
    if (!m_areaTitles.isEmpty()) {
        for (unsigned long position = 1; position <= m_areaTitles.numberOfElements(); ++position) {
            const long line = m_areaTitles.elementAtPosition(position).Line;
            if (line > m_cursorLine && line < target)
                target = line;
        }
    } else {
        target = searchFrom(AreaSearch(header), m_cursorLine, 0);
    }
    if (target <= last && target != m_cursorLine)
        gotoLine(target, 0, 1);
}

void CBrowser::OnGotoLine()
{
    gotoLine(-1, -1, 0);
}

void CBrowser::gotoLastLine()
{
    long last;
    {
        CNavigatorLock lock(*m_navigator);
        last = m_navigator->LastLine();
    }
    gotoLine(last, FullRows() - 1, 1);
}

void CBrowser::OnBrowserConfig()
{
    // On OK, the new colours go to the view and to the alias, and the frame learns that the alias
    // changed.
    CBrowserColorsDlg dialog(&m_colors, this, 0);
    if (dialog.showModally() != DID_OK)
        return;
    SetBackColor(static_cast<IColor::Color>(m_colors.TextColor().background));
    SetForeColor(static_cast<IColor::Color>(m_colors.TextColor().foreground));
    displayPage();
    m_alias->SetBrowserColors(m_colors);
    m_frame.sendEvent(CBrowserWindow::aliasChangedId, IEventParameter1(m_alias));
}

void CBrowser::OnRequestList()
{
    CRequestListDlg dialog(&m_requestMap, *m_alias, this);
    // The dialog may change the request map, so the page and the fuel bar are refreshed whatever
    // it returns.
    dialog.showModally();
    displayPage();
    UpdateFuelBar();
}

void CBrowser::OnRequest()
{
    // With nothing marked there is nothing to request, and the dialog is not shown.
    if (m_requestMap.isEmpty())
        return;
    CRequestDlg dialog(*m_alias, &m_requestMap, this);
    dialog.showModally();
    displayPage();
    UpdateFuelBar();
}
