/*
 * Dispatches the browser view's command events to CBrowser. Each known menu, tool-bar or key id
 * maps to one browser method, and several ids share a method. The returned flag tells the
 * framework whether the event was consumed. The handler holds only a reference to the browser, so
 * the browser must outlive it.
 */
#include "BrowserCommandHandler.h"

#include "Browser.h"

namespace {

// Menu, tool-bar and key ids all sit in one switch, so each value must differ from all the others;
// a clash would be a duplicate case label and would not compile.
enum : unsigned long {
    cmdFind = 107,
    cmdRequestList = 110,
    cmdRequest = 111,
    cmdPrevArea = 112,
    cmdNextArea = 113,
    cmdGotoLine = 114,
    cmdFindPrev = 115,
    cmdFindNext = 116,
    cmdDefineHeader = 118,
    cmdTitleList = 119,
    cmdBookmark = 120,
    cmdAddManually = 124,
    cmdColors = 127,
    cmdNextNewFile = 129,
    cmdPrevNewFile = 130,
    cmdMarkBlock = 131,
    cmdUnmarkBlock = 132,
    cmdCopyBlock = 133,
    cmdScrollLeft = 287,
    cmdScrollRight = 288,
    btnFindNext = 504,
    btnRequest = 506,
    btnBookmark = 507,
    btnTitleList = 510,
    btnFind = 516,
    btnNextNewFile = 519,
    btnPrevNewFile = 520,
    btnMarkBlock = 521,
    btnUnmarkBlock = 522,
    btnCopyBlock = 523,
    keyUp = 1001,
    keyDown = 1002,
    keyPageUp = 1003,
    keyPageDown = 1004,
    keyScreenTop = 1005,
    keyScreenBottom = 1006,
    keyFirstLine = 1007,
    keyLastLine = 1008,
    keyMark = 1009,
    keyMarkWithDialog = 1010,
};

}  // namespace

bool CBrowserCommandHandler::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case cmdFind:
    case btnFind:
        m_browser.OnFind();
        break;
    case cmdRequestList:
        m_browser.OnRequestList();
        break;
    case cmdRequest:
    case btnRequest:
        m_browser.OnRequest();
        break;
    case cmdPrevArea:
        m_browser.OnGotoPrevArea();
        break;
    case cmdNextArea:
        m_browser.OnGotoNextArea();
        break;
    case cmdGotoLine:
        m_browser.OnGotoLine();
        break;
    case cmdDefineHeader:
        m_browser.OnDefineHeader();
        break;
    case cmdFindPrev:
        m_browser.OnFindPrev();
        break;
    case cmdFindNext:
    case btnFindNext:
        m_browser.OnFindNext();
        break;
    case cmdColors:
        m_browser.OnBrowserConfig();
        break;
    case cmdNextNewFile:
    case btnNextNewFile:
        m_browser.OnFindNextNewItem();
        break;
    case cmdPrevNewFile:
    case btnPrevNewFile:
        m_browser.OnFindPrevNewItem();
        break;
    // The sign gives the direction: -1 scrolls left, 1 scrolls right.
    case cmdScrollLeft:
        m_browser.scrollLeftOrRight(-1);
        break;
    case cmdScrollRight:
        m_browser.scrollLeftOrRight(1);
        break;
    case keyUp:
        m_browser.cursorUp();
        break;
    case keyDown:
        m_browser.cursorDown();
        break;
    case keyPageUp:
        m_browser.pageUp();
        break;
    case keyPageDown:
        m_browser.pageDown();
        break;
    case keyScreenTop:
        m_browser.gotoBegOfScreen();
        break;
    case keyScreenBottom:
        m_browser.gotoEndOfScreen();
        break;
    case keyFirstLine:
        m_browser.gotoLine(0, 0, 1);
        break;
    case keyLastLine:
        m_browser.gotoLastLine();
        break;
    case cmdMarkBlock:
    case btnMarkBlock:
        m_browser.MarkBlock();
        break;
    case cmdUnmarkBlock:
    case btnUnmarkBlock:
        m_browser.UnmarkBlock();
        break;
    case cmdCopyBlock:
    case btnCopyBlock:
        m_browser.CopyBlock();
        break;
    case cmdTitleList:
    case btnTitleList:
        m_browser.OnTitleList();
        break;
    case cmdBookmark:
    case btnBookmark:
        m_browser.OnBookmark();
        break;
    case keyMark:
        // Both mark keys go to OnAddItem: the argument 1 opens the request-item dialog before the
        // item is added, and 0 adds it directly.
        m_browser.OnAddItem(0);
        break;
    case keyMarkWithDialog:
        m_browser.OnAddItem(1);
        break;
    case cmdAddManually:
        m_browser.OnAddManually();
        break;
    // Any id not listed is reported as unhandled, so the event is left to the frame.
    default:
        return false;
    }
    return true;
}
