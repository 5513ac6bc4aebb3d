/*
 * Draws and moves through one alias's file list in a character-cell view. Lines come from the
 * navigator under its lock; ScanLine sorts each into a name part, an area header or plain text,
 * and each part is painted in the matching alias colour. A move either shifts only the cursor bar
 * (erased on its old row, drawn on the new one) or sets cursor line and row together and redraws
 * the page. CBrowserHandler passes on the indexer's progress, whose first message shows the first
 * page, and jump requests; a jump asked for earlier waits in m_jumpAfterFirstPage. Positions go to
 * the frame's scroll bars and status fields, and the request map goes to its fuel bars.
 */
#include "Browser.h"

#include "BrowserCommandHandler.h"
#include "BrowserExitDlg.h"
#include "BrowserMouseHandler.h"
#include "BrowserWindow.h"
#include "GotoLineDlg.h"

#include "Alias.h"

#include "FrameClientArea.h"
#include "IFont.h"
#include "IHandler.h"
#include "IScrollBar.h"

#include "IException.h"
#include "WindowMessages.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

// Receives the view's user messages: the indexer's progress and jumps.
class CBrowserHandler : public IHandler {
public:
    explicit CBrowserHandler(CBrowser& browser) : m_browser(browser) {}

protected:
    // A jump goes to gotoLine with the row left to the view and no forced redraw; this is also how
    // a retried jump comes back. Other events are left to other handlers.
    bool dispatchHandlerEvent(IEvent& event) override
    {
        switch (event.eventId()) {
        case CBrowser::indexProgressId:
            m_browser.OnFilePosNotify(static_cast<int>(event.parameter1().asLong()));
            return true;
        case CBrowser::gotoLineId:
            m_browser.gotoLine(event.parameter1().asLong(), -1, 0);
            return true;
        default:
            return false;
        }
    }

private:
    CBrowser& m_browser;
};

namespace {

// A file name reaches at most this column, and starts after at most this many blanks.
constexpr int nameColumnLimit = 40;
constexpr int maxLeadingBlanks = 4;
// A jump to a line not indexed yet is tried again after this pause.
constexpr auto retryPause = std::chrono::milliseconds(100);
// Columns moved by one scroll-bar line step left or right.
constexpr int lineScrollColumns = 10;

// Printable as the "C" locale classifies a byte: the blank and the visible
// 7-bit characters.
bool IsPrintable(unsigned char c)
{
    return c >= 0x20 && c < 0x7F;
}

// How a line is painted: a file line has a name part (up to the blank after
// its first word); the rest of a line whose first word cannot be a name is
// painted as an area header.
struct LineParts {
    bool fileLine = false;
    bool areaHeader = false;
    int nameEnd = 0;
};

// Example: "  FOO.ZIP  12 text" has 2 blanks, and its name runs from column 2 to the blank at
// column 9, so nameEnd is 9. Five or more leading blanks, or a single word, make plain text; a
// control or 8-bit byte, or a first word reaching column 40, makes an area header.
LineParts ScanLine(const char* text)
{
    LineParts parts;
    int column = 0;
    while (text[column] == ' ')
        ++column;
    if (column > maxLeadingBlanks)
        return parts;
    for (;; ++column) {
        const unsigned char c = static_cast<unsigned char>(text[column]);
        if (c == '\0')
            return parts;  // the first word runs to the end of the line
        if (column >= nameColumnLimit || !IsPrintable(c)) {
            parts.areaHeader = true;
            return parts;
        }
        if (c == ' ')
            break;
    }
    parts.fileLine = true;
    parts.nameEnd = column;
    return parts;
}

std::unique_ptr<IScrollBar> FrameScrollBar(IWindow* frame, unsigned long id)
{
    // Without a frame, or when the frame has no such control, the view runs without that scroll
    // bar; the update methods check for null.
    if (!frame)
        return nullptr;
    try {
        return std::make_unique<IScrollBar>(id, frame);
    } catch (IInvalidParameter&) {
        return nullptr;  // a frame without scroll bars
    }
}

}  // namespace

CBrowser::CBrowser(const char* file, CAlias* alias, unsigned long id, IWindow* parent, IWindow* owner,
                   IMenuBar* menuBar)
    : CTextWindow(id, parent, owner),
      m_alias(alias),
      m_handler(std::make_unique<CBrowserHandler>(*this)),
      m_commandHandler(std::make_unique<CBrowserCommandHandler>(*this)),
      m_mouseHandler(std::make_unique<CBrowserMouseHandler>(*this)),
      m_menuBar(menuBar),
      m_frame(parent ? parent->handle() : IWindowHandle()),
      m_horzScrollBar(FrameScrollBar(parent, FID_HORZSCROLL)),
      m_vertScrollBar(FrameScrollBar(parent, FID_VERTSCROLL))
{
    // The four handlers are attached here and detached in reverse order in the destructor.
    IPaintHandler::handleEventsFor(this);
    m_handler->handleEventsFor(this);
    m_commandHandler->handleEventsFor(this);
    m_mouseHandler->handleEventsFor(this);

    m_navigator = std::make_unique<CNavigator>(this);
    // When the list cannot be opened the indexer is not started, so no progress message comes and
    // the view stays blank.
    if (m_navigator->Open(file))
        m_navigator->Reader().Start();

    m_colors = alias->BrowserColors();
    SetBackColor(static_cast<IColor::Color>(m_colors.TextColor().background));
    SetForeColor(static_cast<IColor::Color>(m_colors.TextColor().foreground));

    // The offer to scan the area titles again runs a message loop, in which
    // the first page may already show.
    ReadAreasFromFile();
    ReadBookmarksFromFile();

    m_frame.postEvent(CBrowserWindow::fuelBarId, IEventParameter1(CBrowserWindow::sizeBar, CBrowserWindow::setLimit),
                      IEventParameter2(static_cast<long>(alias->MaxReqSize())));
    m_frame.postEvent(CBrowserWindow::fuelBarId, IEventParameter1(CBrowserWindow::countBar, CBrowserWindow::setLimit),
                      IEventParameter2(static_cast<long>(alias->MaxReqCount())));
}

CBrowser::~CBrowser()
{
    if (!m_bookmarksSaved)
        SaveBookmarks();
    // The indexer reads through the navigator, so it is stopped before the navigator is destroyed.
    m_navigator->Reader().Stop(1);
    m_navigator.reset();
    m_mouseHandler->stopHandlingEventsFor(this);
    m_commandHandler->stopHandlingEventsFor(this);
    m_handler->stopHandlingEventsFor(this);
    IPaintHandler::stopHandlingEventsFor(this);
}

int CBrowser::MayClose()
{
    // The user is asked only when files are marked; the dialog may change the map, so the page and
    // fuel bars are redrawn whatever the answer.
    if (!m_requestMap.isEmpty()) {
        CBrowserExitDlg dialog(*m_alias, &m_requestMap, this);
        const unsigned long answer = dialog.showModally();
        displayPage();
        UpdateFuelBar();
        if (answer != DID_OK)
            return 0;
    }
    IWindow* frame = IWindow::windowWithHandle(m_frame);
    if (frame && FullRows() > 0 && FullColumns() > 0)
        m_alias->SetBrowserRect(frame->rect());
    return 1;
}

void CBrowser::CleanUp()
{
    m_navigator->Close();
    // Saved before the frame tells the alias list that it closes, so that the
    // list stores the new name with its own.
    SaveBookmarks();
}

void CBrowser::SelectFont(const IFont& font)
{
    setFont(font);
    // A new font changes the number of full rows; the cursor row is kept between 0 and the last
    // full row.
    m_cursorRow = std::clamp(m_cursorRow, 0, std::max(FullRows() - 1, 0));
    OnPaint();
    const IFontMetrics metrics = PresSpace().fontMetrics();
    m_alias->SetFontName(metrics.faceName);
    m_alias->SetFontHeight(static_cast<int>(metrics.emHeight));
    m_alias->SetFontWidth(static_cast<int>(metrics.maxCharIncrement));
}

bool CBrowser::paintWindow(IPaintEvent&)
{
    OnPaint();
    return true;
}

void CBrowser::OnPaint()
{
    const IPresSpaceHandle& space = PresSpace();
    const ISize area = size();
    // Before the first page there is nothing to draw, and the whole window takes the view's back
    // colour.
    if (m_cursorLine == -1) {
        space.fillRect(IRectangle(0, 0, area.width(), area.height()), BackColor());
        return;
    }
    // Outside the character grid only the background of the text shows.
    const long gridWidth = FullColumns() * CellWidth();
    const long gridHeight = FullRows() * CellHeight();
    space.excludeClipRectangle(IRectangle(0, area.height() - gridHeight, gridWidth, area.height()));
    space.fillRect(IRectangle(0, 0, area.width(), area.height()),
                   IColor(static_cast<IColor::Color>(m_colors.TextColor().background)));
    space.resetClip();
    displayPage();
}

void CBrowser::setColors(const CBrowserColors::Pair& role)
{
    SetBackColor(static_cast<IColor::Color>(role.background));
    SetForeColor(static_cast<IColor::Color>(role.foreground));
}

void CBrowser::displayPage()
{
    // One lock covers the whole walk, so GetLine and the following NextLine calls read one
    // sequence while other threads use the navigator.
    CNavigatorLock lock(*m_navigator);
    const int rows = FullRows();
    int row = 0;
    for (const char* line = m_navigator->GetLine(TopLine()); line && row < rows; ++row) {
        // The cursor row is drawn from m_cursorLine; it is the same line, since the top line is
        // the cursor line minus the cursor row.
        if (row == m_cursorRow)
            displayCursor(1);
        else
            displayRow(row, line);
        line = m_navigator->NextLine();
    }
    if (row < rows) {
        setColors(m_colors.TextColor());
        ClearTextRect(0, static_cast<short>(row), static_cast<short>(std::max(VisibleColumns() - 1, 0)),
                      static_cast<short>(rows - 1));
    }
}

void CBrowser::displayRow(int row, const char* text)
{
    const long number = TopLine() + row;
    const bool inBlock = m_blockStart <= number && number <= m_blockEnd;
    const LineParts parts = ScanLine(text);
    const int columns = FullColumns();

    int restStart = 0;
    if (parts.fileLine) {
        // The name part is drawn only while its end lies right of the first shown column. Example:
        // nameEnd 9 and first column 3 give 6 name characters at screen column 0, and the rest
        // then starts at text column 9, screen column 6.
        const int nameLength = parts.nameEnd - m_firstColumn;
        if (nameLength > 0) {
            int nameStart = 0;
            while (text[nameStart] == ' ')
                ++nameStart;
            // The map key is the name without its leading blanks; a marked file shows in the
            // selected colour unless its line lies in the block, whose colour wins.
            const IString name(text + nameStart, static_cast<unsigned long>(parts.nameEnd - nameStart));
            setColors(inBlock                                     ? m_colors.BlockColor()
                      : m_requestMap.containsElementWithKey(name) ? m_colors.SelectedColor()
                                                                  : m_colors.FileNameColor());
            WriteLine(row, 0, text + m_firstColumn, nameLength, 1, 0);
        }
        restStart = parts.nameEnd;
    }
    restStart = std::max(restStart, m_firstColumn);
    const int screenColumn = restStart - m_firstColumn;
    if (screenColumn >= columns)
        return;
    setColors(inBlock ? m_colors.BlockColor() : parts.areaHeader ? m_colors.AreaHdrColor() : m_colors.TextColor());
    const int length = static_cast<int>(std::strlen(text));
    // A line that ends before the rest's start gets a single blank written there instead.
    if (length < restStart)
        WriteLine(row, screenColumn, " ", 1, 1, 1);
    else
        WriteLine(row, screenColumn, text + restStart, std::min(length - restStart, columns - screenColumn), 1, 1);
}

void CBrowser::displayCursor(int on)
{
    CNavigatorLock lock(*m_navigator);
    const char* text = m_navigator->GetLine(m_cursorLine);
    if (!text)
        text = "";
    if (!on) {
        displayRow(m_cursorRow, text);
        return;
    }
    setColors(m_colors.CursorColor());
    const int length = static_cast<int>(std::strlen(text));
    if (length > m_firstColumn)
        WriteLine(m_cursorRow, 0, text + m_firstColumn, std::min(length - m_firstColumn, FullColumns()), 1, 1);
    else
        WriteLine(m_cursorRow, 0, " ", 1, 1, 1);
    showAreaTitle();
}

void CBrowser::showAreaTitle()
{
    // The area holding the cursor is the title with the greatest line not after the cursor line;
    // every title is scanned, so the map's order does not matter.
    const CAreaTitle* current = nullptr;
    ISortedMap<CAreaTitle, IString>::Cursor cursor(m_areaTitles);
    forCursor(cursor) {
        const CAreaTitle& title = cursor.element();
        if (title.Line <= m_cursorLine && (!current || title.Line > current->Line))
            current = &title;
    }
    // The text pointer travels in a send, which the frame handles before this returns, while the
    // title is still alive.
    m_frame.sendEvent(CBrowserWindow::statusFieldId, IEventParameter1(CBrowserWindow::areaTitleField),
                      IEventParameter2(current ? static_cast<const char*>(current->Title) : ""));
}

void CBrowser::postStatus(int field, unsigned long value) const
{
    m_frame.postEvent(CBrowserWindow::statusFieldId, IEventParameter1(field), IEventParameter2(value));
}

void CBrowser::updateVScrollBar()
{
    if (m_cursorLine < 0)
        return;
    int percent;
    {
        CNavigatorLock lock(*m_navigator);
        percent = m_navigator->LinePercent(m_cursorLine);
    }
    if (m_vertScrollBar)
        m_vertScrollBar->moveScrollBoxTo(static_cast<unsigned long>(std::max(percent, 0)));
    postStatus(CBrowserWindow::lineField, static_cast<unsigned long>(m_cursorLine + 1));
}

void CBrowser::updateHScrollBar()
{
    const int columns = FullColumns();
    if (columns <= 0)
        return;
    // 100 over the columns, rounded: 40 columns give 2 (remainder 20), 150 columns give 1 (0 with
    // remainder 100); the box moves that far per column scrolled.
    const int step = 100 / columns + (100 % columns >= 50 ? 1 : 0);
    if (m_horzScrollBar)
        m_horzScrollBar->moveScrollBoxTo(static_cast<unsigned long>(step * m_firstColumn));
}

void CBrowser::moveBar(long line, int row)
{
    displayCursor(0);
    m_cursorLine = line;
    m_cursorRow = row;
    displayCursor(1);
}

void CBrowser::cursorUp()
{
    if (m_cursorLine <= 0)
        return;
    displayCursor(0);
    // On the top row the screen scrolls down one row and the bar stays on row 0, so the top line
    // drops with the cursor line.
    if (m_cursorRow == 0)
        ScrollDown(0, 0, static_cast<short>(VisibleColumns() - 1), static_cast<short>(FullRows() - 1), 1, -1);
    else
        --m_cursorRow;
    --m_cursorLine;
    displayCursor(1);
    updateVScrollBar();
}

void CBrowser::cursorDown()
{
    if (m_cursorLine == -1 || m_cursorLine >= m_navigator->LastLine())
        return;
    displayCursor(0);
    // On the bottom row the screen scrolls up instead, so the top line advances with the cursor
    // line.
    if (m_cursorRow + 1 < FullRows())
        ++m_cursorRow;
    else
        ScrollUp(0, 0, static_cast<short>(VisibleColumns() - 1), static_cast<short>(FullRows() - 1), 1, -1);
    ++m_cursorLine;
    displayCursor(1);
    updateVScrollBar();
}

void CBrowser::pageUp()
{
    const int rows = FullRows();
    if (m_cursorLine >= rows && rows > 0) {
        m_cursorLine -= rows;
        m_cursorRow = static_cast<int>(std::min<long>(m_cursorRow, m_cursorLine));
        displayPage();
    } else if (m_cursorLine > 0) {
        if (TopLine() == 0) {
            moveBar(0, 0);
        } else {
            m_cursorLine = 0;
            m_cursorRow = 0;
            displayPage();
        }
    }
    updateVScrollBar();
}

void CBrowser::pageDown()
{
    if (m_cursorLine == -1)
        return;
    const int rows = FullRows();
    // The step stops at the last line: with 25 rows and the cursor 10 lines before the end the
    // cursor moves 10 lines.
    const long step = std::min<long>(rows, m_navigator->LastLine() - m_cursorLine);
    if (step <= 0)
        return;
    // While the bar stays on the screen only it moves; otherwise the row stays, the top line
    // advances by the step, and the page is redrawn.
    if (m_cursorRow + step < rows) {
        moveBar(m_cursorLine + step, m_cursorRow + static_cast<int>(step));
    } else {
        m_cursorLine += step;
        displayPage();
    }
    updateVScrollBar();
}

void CBrowser::gotoBegOfScreen()
{
    gotoLine(TopLine(), 0, 0);
}

void CBrowser::gotoEndOfScreen()
{
    if (m_cursorLine == -1)
        return;
    const int rows = FullRows();
    // The line lies on the screen, so gotoLine moves only the bar, to that line's present row.
    gotoLine(std::min(m_navigator->LastLine(), TopLine() + rows - 1), rows - 1, 0);
}

void CBrowser::gotoLine(long line, int row, int redraw)
{
    // Taken before the checks, so a line past the end is retried only while the indexer still
    // runs.
    const bool indexing = !m_navigator->Reader().Finished();
    // Before the first page the jump waits for it: the indexer may have ended
    // already while its message that shows the page is still on its way.
    if (m_cursorLine == -1) {
        if (line >= 0)
            m_jumpAfterFirstPage = line;
        return;
    }
    if (line == -1) {
        // The dialog works in lines counted from 1 and starts from the cursor line; an entry of 0
        // becomes -1 and is dropped below.
        long entered = m_cursorLine + 1;
        auto* dialog = new CGotoLineDlg(&entered, this);
        dialog->setAutoDeleteObject();
        if (dialog->showModally() != DID_OK)
            return;
        line = entered - 1;
    }
    // A line not indexed yet is posted again after a pause and comes back through CBrowserHandler
    // with row -1; once indexing has finished such a line is ignored.
    if (line > m_navigator->LastLine()) {
        if (indexing) {
            std::this_thread::sleep_for(retryPause);
            postEvent(gotoLineId, IEventParameter1(line), IEventParameter2(0));
        }
        return;
    }
    if (line < 0)
        return;

    const int rows = FullRows();
    CNavigatorLock lock(*m_navigator);
    if (row == -1) {
        row = 0;
        int distance = 0;
        for (const char* text = m_navigator->GetLine(line); text && distance < rows;
             text = m_navigator->NextLine(), ++distance) {
            if (isValidItem(text)) {
                row = distance;
                break;
            }
        }
    }
    if (!m_navigator->GetLine(line))
        return;
    const long top = TopLine();
    if (row < 0 || row > line)
        row = static_cast<int>(std::clamp<long>(line - top, 0, line));
    row = std::clamp(row, 0, std::max(rows - 1, 0));
    // Without redraw a target already on the screen only moves the bar, to its present row,
    // whatever row was asked for.
    if (!redraw && line - top >= 0 && line - top < rows) {
        moveBar(line, static_cast<int>(line - top));
    } else {
        m_cursorLine = line;
        m_cursorRow = row;
        displayPage();
    }
    updateVScrollBar();
}

int CBrowser::gotoScreenPos(const IPoint& point)
{
    const int rows = FullRows();
    if (m_cursorLine == -1 || rows <= 0 || CellHeight() <= 0)
        return 0;
    // Rows count from the top while y counts from the bottom. Example: height 400, cell height 16
    // and y 350 give row 3.
    int row = static_cast<int>((size().height() - point.y()) / CellHeight());
    row = std::clamp(row, 0, rows - 1);
    if (row == m_cursorRow)
        return 1;
    // The line keeps its distance from the cursor line; below the last line nothing moves.
    const long line = m_cursorLine + row - m_cursorRow;
    if (line > m_navigator->LastLine())
        return 0;
    moveBar(line, row);
    updateVScrollBar();
    return 1;
}

void CBrowser::scrollLeftOrRight(int columns)
{
    if (columns != 0) {
        // The first column never goes below 0; the page is redrawn only on a change, but the
        // scroll box is set every time.
        const int first = std::max(m_firstColumn + columns, 0);
        if (first != m_firstColumn) {
            m_firstColumn = first;
            displayPage();
        }
    }
    updateHScrollBar();
}

void CBrowser::OnVerticalScroll(int position, int command)
{
    switch (command) {
    case SB_LINEUP: cursorUp(); return;
    case SB_LINEDOWN: cursorDown(); return;
    case SB_PAGEUP: pageUp(); return;
    case SB_PAGEDOWN: pageDown(); return;
    case SB_SLIDERTRACK:
    case SB_SLIDERPOSITION: break;
    default: return;
    }
    const int rows = FullRows();
    if (m_cursorLine == -1 || rows <= 0)
        return;
    {
        CNavigatorLock lock(*m_navigator);
        const long last = m_navigator->LastLine();
        const long pages = (last + 1) / rows + ((last + 1) % rows ? 1 : 0);
        const long target = static_cast<long>(std::floor(static_cast<double>(pages) * position / 100.0 + 0.5));
        const long current = m_cursorLine / rows;
        if (target == current)
            return;
        m_cursorLine += rows * (target - current);
        if (m_cursorLine < m_cursorRow) {
            m_cursorLine = m_cursorRow;
        } else if (m_cursorLine > last) {
            m_cursorLine = last;
            m_cursorRow = 0;
        } else if (target == 0 && m_cursorRow == 0) {
            m_cursorLine = 0;
        }
        displayPage();
    }
    postStatus(CBrowserWindow::lineField, static_cast<unsigned long>(m_cursorLine + 1));
}

void CBrowser::OnHorizontalScroll(int position, int command)
{
    const int columns = FullColumns();
    int amount = 0;
    switch (command) {
    case SB_LINELEFT: amount = -lineScrollColumns; break;
    case SB_LINERIGHT: amount = lineScrollColumns; break;
    case SB_PAGELEFT: amount = -columns; break;
    case SB_PAGERIGHT: amount = columns; break;
    case SB_SLIDERPOSITION:
        // The slider's share of the screen width, rounded, becomes the first column: 80 columns at
        // position 25 give column 20. Other commands move nothing but still reset the box.
        amount = static_cast<int>(std::floor(columns * position / 100.0 + 0.5)) - m_firstColumn;
        break;
    default: break;
    }
    scrollLeftOrRight(amount);
}

void CBrowser::OnSize(unsigned short width, unsigned short height)
{
    CTextWindow::OnSize(width, height);
    const int rows = FullRows();
    // After a shrink the bar's row may lie below the last full row; it goes to the last one, and
    // as the cursor line stays the top line moves down.
    if (rows > 0 && FullColumns() > 0 && m_cursorRow >= rows && m_cursorLine >= 0) {
        m_cursorRow = rows - 1;
        displayCursor(1);
    }
}

void CBrowser::OnFilePosNotify(int percent)
{
    if (m_cursorLine == -1) {
        m_cursorLine = 0;
        displayPage();
        postStatus(CBrowserWindow::lineField, 1);
        if (m_jumpAfterFirstPage >= 0) {
            const long line = m_jumpAfterFirstPage;
            // Cleared before the jump, so that it is taken only once.
            m_jumpAfterFirstPage = -1;
            gotoLine(line, -1, 0);
        }
    }
    postStatus(CBrowserWindow::percentField, static_cast<unsigned long>(percent));
    // At 100 percent indexing is done and the file size is known.
    if (percent == 100)
        postStatus(CBrowserWindow::fileSizeField, static_cast<unsigned long>(m_navigator->FileSize()));
}

void CBrowser::UpdateFuelBar()
{
    long total = 0;
    ISortedMap<CRequestItem, IString>::Cursor cursor(m_requestMap);
    forCursor(cursor) {
        total += cursor.element().FileSize();
    }
    m_frame.postEvent(CBrowserWindow::fuelBarId, IEventParameter1(CBrowserWindow::sizeBar, CBrowserWindow::setValue),
                      IEventParameter2(total));
    m_frame.postEvent(CBrowserWindow::fuelBarId, IEventParameter1(CBrowserWindow::countBar, CBrowserWindow::setValue),
                      IEventParameter2(static_cast<long>(m_requestMap.numberOfElements())));
}

int CBrowser::isValidItem(const char* line) const
{
    // Same scan as ScanLine, except that a first word running to the end of the line counts as an
    // item here.
    int column = 0;
    while (line[column] == ' ')
        ++column;
    if (column > maxLeadingBlanks)
        return 0;
    for (;; ++column) {
        const unsigned char c = static_cast<unsigned char>(line[column]);
        if (c == '\0')
            return 1;
        if (!IsPrintable(c) || column >= nameColumnLimit)
            return 0;
        if (c == ' ')
            return 1;
    }
}
