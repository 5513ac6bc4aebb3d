/*
 * Draws a text-mode screen into a window: runs of characters, cleared blocks and scrolled blocks
 * of cells, all placed in pixels from the cell size. CTextWindowHandler passes size and focus
 * messages on to OnSize and OnFocus. setFontVars derives the cell size, the descender and the
 * per-character increments from the presentation space's font, then recounts rows and columns.
 * Every drawing method depends on those values and shares m_presSpace and the two colours.
 */
#include "TextWindow.h"

#include "TextCells.h"

#include "IHandler.h"
#include "WindowMessages.h"

#include <algorithm>

// Passes the window's size changes to OnSize and its focus changes to
// OnFocus, and leaves every message to further handlers.
class CTextWindowHandler : public IHandler {
public:
    explicit CTextWindowHandler(CTextWindow& window) : m_window(window) {}

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() == WM_SIZE)
            m_window.OnSize(event.parameter2().number1(), event.parameter2().number2());
        else if (event.eventId() == WM_SETFOCUS)
            m_window.OnFocus(event.parameter2().number1());
        return false;
    }

private:
    CTextWindow& m_window;
};

CTextWindow::CTextWindow(unsigned long id, IWindow* parent, IWindow* owner)
    : ICanvas(id, parent, owner), m_handler(std::make_unique<CTextWindowHandler>(*this))
{
    // The presentation space is kept for the window's life and is given the window's font before
    // setFontVars reads its metrics.
    m_presSpace = presSpace();
    m_presSpace.setFont(font());
    m_handler->handleEventsFor(this);
    enableNotification();
    setAutoDeleteObject();
    setFontVars();
}

CTextWindow::~CTextWindow()
{
    m_handler->stopHandlingEventsFor(this);
}

IWindow& CTextWindow::setFont(const IFont& font)
{
    ICanvas::setFont(font);
    // The presentation space must get the font too, since setFontVars measures through it.
    m_presSpace.setFont(font);
    setFontVars();
    return *this;
}

void CTextWindow::setFontVars()
{
    IFontMetrics metrics = m_presSpace.fontMetrics();
    m_descender = metrics.maxDescender;
    m_cellHeight = metrics.maxBaselineExtent;
    m_cellWidth = CellWidthOf(metrics.averageCharWidth, metrics.fixedPitch);
    calcVisColsRows();
    m_increments.clear();
    if (m_cellWidth > 0)
        m_increments.assign(desktopWindow()->size().width() / m_cellWidth + 1, m_cellWidth);
}

void CTextWindow::calcVisColsRows()
{
    ISize area = size();
    m_fullColumns = FullCells(area.width(), m_cellWidth);
    m_fullRows = FullCells(area.height(), m_cellHeight);
    m_visibleColumns = PartCells(area.width(), m_cellWidth);
    m_visibleRows = PartCells(area.height(), m_cellHeight);
}

void CTextWindow::SetTextAttr(unsigned char attribute)
{
    m_backColor = TextAttrBackground(attribute);
    m_foreColor = TextAttrForeground(attribute);
}

void CTextWindow::WriteLine(int row, int column, const char* text, int length, int setColours, int toRightEdge)
{
    // Rows count from the top but y counts from the bottom: in a 100-pixel window with 16-pixel
    // cells, row 1 spans y 68 to 83.
    const long top = size().height() - row * m_cellHeight - 1;
    const long bottom = top - (m_cellHeight - 1);
    const long left = column * m_cellWidth;
    const long right = toRightEdge ? size().width() - 1 : (column + std::max(length, 0)) * m_cellWidth - 1;
    // An empty run without toRightEdge, or a column beyond the right edge,
    // covers no pixel.
    const bool covers = right >= left;
    // IRectangle excludes its maximum edges, hence the + 1 on both.
    const IRectangle cells(left, bottom, right + 1, top + 1);

    if (setColours) {
        m_presSpace.setBackColor(m_backColor);
        m_presSpace.setColor(m_foreColor);
    }
    if (length > 0) {
        long count = std::min<long>(length, static_cast<long>(m_increments.size()));
        // The baseline sits descender pixels above the cell's bottom, so descenders stay inside
        // the row. No more characters are drawn than there are increments.
        m_presSpace.drawString(IPoint(left, bottom + m_descender), text, count, m_increments.data(),
                               covers ? &cells : nullptr);
    } else if (covers) {
        m_presSpace.fillRect(cells, m_backColor);
    }
}

void CTextWindow::ScrollUp(short left, short top, short right, short bottom, short count, short attribute)
{
    scrollRows(left, top, right, bottom, count, attribute, true);
}

void CTextWindow::ScrollDown(short left, short top, short right, short bottom, short count, short attribute)
{
    scrollRows(left, top, right, bottom, count, attribute, false);
}

void CTextWindow::ClearTextRect(short left, short top, short right, short bottom)
{
    fillCells(left, top, right, bottom, m_backColor);
}

void CTextWindow::OnSize(unsigned short width, unsigned short height)
{
    // A zero width or height leaves the counts as they were.
    if (width != 0 && height != 0)
        calcVisColsRows();
}

void CTextWindow::fillCells(short left, short top, short right, short bottom, const IColor& color)
{
    if (right < left || bottom < top)
        return;
    m_presSpace.fillRect(CellBlock(ISize(m_cellWidth, m_cellHeight), size().height(), left, top, right, bottom),
                         color);
}

// The rows that stay in the block move by count; the rows they uncover take the
// background of the attribute, unless the attribute is negative.
void CTextWindow::scrollRows(short left, short top, short right, short bottom, short count, short attribute,
                             bool up)
{
    const int rows = bottom - top + 1;
    if (count <= 0 || rows <= 0 || right < left)
        return;
    // Scrolling rows 2 to 10 up by 3 copies rows 5 to 10 onto 2 to 7 and fills 8 to 10. Scrolling
    // down copies 2 to 7 onto 5 to 10 and fills 2 to 4. A count of 9 or more copies nothing, and
    // the clamps below fill rows 2 to 10.
    if (count < rows) {
        const ISize cell(m_cellWidth, m_cellHeight);
        const long height = size().height();
        const int upper = top + count;
        const int lower = bottom - count;
        IRectangle source = up ? CellBlock(cell, height, left, upper, right, bottom)
                               : CellBlock(cell, height, left, top, right, lower);
        IRectangle target = up ? CellBlock(cell, height, left, top, right, lower)
                               : CellBlock(cell, height, left, upper, right, bottom);
        m_presSpace.copyRect(source, target.bottomLeft());
    }
    if (attribute < 0)
        return;
    // Only bits 4 to 6 of the attribute count here.
    const IColor background = TextAttrBackground(static_cast<unsigned char>(attribute));
    if (up)
        fillCells(left, std::max(bottom - count + 1, static_cast<int>(top)), right, bottom, background);
    else
        fillCells(left, top, right, std::min(top + count - 1, static_cast<int>(bottom)), background);
}
