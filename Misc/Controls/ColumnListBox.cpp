/*
 * Draws list box items as columns. initialize turns on owner drawing and makes the box handle its
 * own draw events. Size events report the item height from the line count and the width from the
 * last column. Select and deselect both paint the item, in highlight or normal colours, which
 * drawItemText splits into columns.
 */
#include "ColumnListBox.h"

#include "IFont.h"

// Read once by each constructor, so changing it affects only list boxes built afterwards.
unsigned long CColumnListBox::defGridStyle = CColumnListBox::noLines;
char CColumnListBox::separator = '\t';

CColumnListBox::CColumnListBox(unsigned long id, IWindow* parent) : IListBox(id, parent), m_gridStyle(defGridStyle)
{
    initialize();
}

CColumnListBox::CColumnListBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                               const IListBox::Style& style)
    : IListBox(id, parent, owner, rect, style), m_gridStyle(defGridStyle)
{
    initialize();
}

CColumnListBox::CColumnListBox(const IWindowHandle& handle) : IListBox(handle), m_gridStyle(defGridStyle)
{
    initialize();
}

CColumnListBox::~CColumnListBox()
{
    // Pairs with the handleEventsFor in initialize.
    stopHandlingEventsFor(this);
}

void CColumnListBox::initialize()
{
    m_columns.reserve(100);
    // Owner drawing makes the box send the size and draw events handled below.
    enableDrawItem();
    m_lines = 1;
    handleEventsFor(this);
}

void CColumnListBox::addColumn(unsigned short offset, unsigned short width, unsigned long flags)
{
    AppendColumn(m_columns, offset, width, static_cast<uint32_t>(flags));
}

long CColumnListBox::lineHeight() const
{
    IFontMetrics metrics = font().metrics();
    return metrics.maxBaselineExtent + metrics.externalLeading;
}

bool CColumnListBox::setItemSize(IListBoxSizeItemEvent& event)
{
    // The height is the line count times one line, for example 2 lines of 16 pixels give 32.
    event.setItemHeight(static_cast<unsigned long>(m_lines * lineHeight()));
    unsigned long width = 0;
    if (!m_columns.empty()) {
        const CListBoxColumn& last = m_columns.back();
        // With vertical lines the width reaches the last grid line, otherwise only the end of the
        // last column.
        width = (m_gridStyle & vertLines) ? last.separator : last.offset + last.width;
    }
    event.setItemWidth(width);
    return true;
}

bool CColumnListBox::selectItem(IListBoxDrawItemEvent& event)
{
    paintInColors(event, hiliteForegroundColor(), hiliteBackgroundColor());
    return true;
}

bool CColumnListBox::deselectItem(IListBoxDrawItemEvent& event)
{
    paintInColors(event, foregroundColor(), backgroundColor());
    return true;
}

void CColumnListBox::paintInColors(IListBoxDrawItemEvent& event, const IColor& foreground, const IColor& background)
{
    // The presentation space's colours are saved and restored so that paintItem, which draws in
    // whatever colours the space holds, changes nothing for later drawing.
    const IPresSpaceHandle space = event.itemPresSpaceHandle();
    const IColor oldForeground = space.color();
    const IColor oldBackground = space.backColor();
    space.setColor(foreground);
    space.setBackColor(background);
    paintItem(event);
    space.setColor(oldForeground);
    space.setBackColor(oldBackground);
}

void CColumnListBox::paintItem(IListBoxDrawItemEvent& event)
{
    const IPresSpaceHandle space = event.itemPresSpaceHandle();
    const IRectangle rect = event.itemRect();
    const IString text = itemText(event.index());

    // The fill erases the previous drawing of the item before anything is drawn.
    space.fillRect(rect, space.backColor());
    if (m_gridStyle & horzLines)
        space.drawLine(IPoint(rect.minX(), rect.minY()), IPoint(rect.maxX() - 1, rect.minY()));
    if (!m_columns.empty())
        drawItemText(space, rect, text);
    else
        space.drawText(text, static_cast<long>(text.length()), rect, DT_LEFT | DT_TOP | DT_TEXTATTRS);
}

void CColumnListBox::drawItemText(const IPresSpaceHandle& space, const IRectangle& rect, const IString& text)
{
    const long x = rect.minX();
    const long height = lineHeight();
    // The split always gives one text per column, so texts[i] below exists for every column.
    const std::vector<IString> texts = SplitColumnTexts(text, separator, m_columns.size());
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const CListBoxColumn& column = m_columns[i];
        const IString& columnText = texts[i];
        const long left = x + column.offset;
        const long right = left + column.width;
        const unsigned long flags = column.flags | DT_TEXTATTRS;
        // Word-broken text that is not vertically centred is drawn in passes, since each drawText
        // call returns how many characters it used; each pass starts one line lower.
        const bool lineByLine = (column.flags & DT_WORDBREAK) && !(column.flags & DT_VCENTER);
        if (!lineByLine) {
            space.drawText(columnText, static_cast<long>(columnText.length()),
                           IRectangle(left, rect.minY(), right, rect.maxY()), flags);
        } else {
            const char* rest = columnText;
            long remaining = static_cast<long>(columnText.length());
            long top = rect.maxY();
            // Drawing ends when the text is used up or the next line would start below the item.
            while (remaining > 0 && top > rect.minY()) {
                long used = space.drawText(rest, remaining, IRectangle(left, rect.minY(), right, top), flags);
                // A pass that uses nothing would repeat for ever, so it ends the loop.
                if (used <= 0)
                    break;
                rest += used;
                remaining -= used;
                top -= height;
            }
        }
        if (m_gridStyle & vertLines) {
            const long lineX = x + column.separator;
            // The grid line is drawn at the column's separator position, from the item's top to
            // its bottom.
            space.drawLine(IPoint(lineX, rect.maxY() - 1), IPoint(lineX, rect.minY()));
        }
    }
}
