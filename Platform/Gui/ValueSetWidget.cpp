/*
 * Qt widget behind the value set control. It keeps a row-major vector of cells, each with
 * attribute bits, a data word and a text, and answer() serves the control's window messages on
 * them. Cell positions come from the margin, the gap and an item size that is either fixed by
 * VM_SETMETRICS or a share of the widget's size, and paintEvent draws each cell by its kind.
 * Mouse, keys and focus change the selection and send WM_CONTROL notifications to the widget's own
 * window first, then to its owner. CreateValueSetWindow builds the widget from VSCDATA.
 */
#include "ValueSetWidget.h"

#include "GraphicHandles.h"
#include "IGUIColor.h"
#include "IWindow.h"
#include "PresParams.h"
#include "PresSpace.h"
#include "TextConversion.h"
#include "ValueSetControl.h"
#include "WindowData.h"
#include "WindowMessages.h"
#include "WindowProperties.h"

#include "ByteOrder.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cstring>

namespace {

// frameGap is added to the spacing to leave room for the frames drawn outside a cell; the focus
// frame reaches 4 pixels left of and above a cell and 3 right of and below it.
constexpr int margin = 6;
constexpr int frameGap = 7;
// Bounds rows times columns, as rows and columns travel as 16-bit values.
constexpr int maxCells = 0xFFFF;
constexpr unsigned short kindAttributes = VIA_BITMAP | VIA_ICON | VIA_TEXT | VIA_RGB | VIA_COLORINDEX;
constexpr int defaultCellSize = 16;

// The attribute that decides a cell's kind; 0 for an empty cell.
unsigned short kindOf(uint16_t attributes)
{
    // The order decides ties: VIA_TEXT | VIA_RGB (0x000C) is a text cell.
    for (unsigned short kind : {VIA_BITMAP, VIA_ICON, VIA_TEXT, VIA_RGB, VIA_COLORINDEX}) {
        if (attributes & kind)
            return kind;
    }
    return 0;
}

QColor areaColor(const QWidget* widget, unsigned long presParam, IGUIColor::SysColor system)
{
    // A presentation parameter set on the widget wins over the system colour.
    std::optional<IColor> color = PresParamColor(widget, presParam);
    return ToQColor(color ? *color : IGUIColor(system));
}

}  // namespace

ValueSetWidget::ValueSetWidget(QWidget* parent) : QWidget(parent), m_procedure(this)
{
    setFocusPolicy(Qt::StrongFocus);
    WindowData::of(this)->attach(&m_procedure);
}

ValueSetWidget::~ValueSetWidget() = default;

bool ValueSetWidget::setDimensions(int rows, int columns)
{
    // Zero rows or columns are accepted and give an empty grid; 256 × 256 = 65536 cells is
    // refused.
    if (rows < 0 || columns < 0 || static_cast<long>(rows) * columns > maxCells)
        return false;
    // Cells in the overlap keep their row and column; new cells start empty. Going from 2×3 to 3×2
    // keeps (1,1), (1,2), (2,1) and (2,2).
    std::vector<Cell> cells(static_cast<size_t>(rows) * columns);
    for (int row = 1; row <= std::min(rows, m_rows); ++row) {
        for (int column = 1; column <= std::min(columns, m_columns); ++column)
            cells[static_cast<size_t>(row - 1) * columns + column - 1] = *cell(row, column);
    }
    m_cells.swap(cells);
    m_rows = rows;
    m_columns = columns;
    // A selection that falls outside the new grid is dropped; row 0 means no selection.
    if (m_selectedRow > rows || m_selectedColumn > columns)
        m_selectedRow = m_selectedColumn = 0;
    // sizeHint depends on rows and columns.
    updateGeometry();
    update();
    return true;
}

ValueSetWidget::Cell* ValueSetWidget::cell(int row, int column)
{
    if (row < 1 || row > m_rows || column < 1 || column > m_columns)
        return nullptr;
    // Row-major index: (2,3) in a grid of 4 columns is 1·4 + 2 = 6.
    return &m_cells[static_cast<size_t>(row - 1) * m_columns + column - 1];
}

ValueSetWidget::Cell* ValueSetWidget::cell(const IEventData& position)
{
    // MPFROM2SHORT(row, column): the low half is the row, the high half the column.
    return cell(position.number1(), position.number2());
}

QSize ValueSetWidget::gap() const
{
    return QSize(m_spacing.width() + frameGap, m_spacing.height() + frameGap);
}

QSize ValueSetWidget::itemSize() const
{
    // A fixed size from VM_SETMETRICS wins; otherwise the cells share the widget. With a width of
    // 100, 3 columns and no spacing (gap 7), each cell is (100 − 12 − 14) / 3 = 24 wide.
    if (m_itemSize.width() > 0 && m_itemSize.height() > 0)
        return m_itemSize;
    if (m_rows == 0 || m_columns == 0)
        return QSize(0, 0);
    int width = (this->width() - 2 * margin - (m_columns - 1) * gap().width()) / m_columns;
    int height = (this->height() - 2 * margin - (m_rows - 1) * gap().height()) / m_rows;
    // At least 1 pixel, so a shrunken widget still has cells to draw and hit.
    return QSize(std::max(width, 1), std::max(height, 1));
}

QRect ValueSetWidget::cellRect(int row, int column) const
{
    if (row < 1 || row > m_rows || column < 1 || column > m_columns)
        return QRect();
    // Mirrored: with 5 columns, column 1 takes the place of column 5.
    if (WindowStyle(this) & VS_RIGHTTOLEFT)
        column = m_columns - column + 1;
    QSize size = itemSize();
    return QRect(margin + (column - 1) * (size.width() + gap().width()),
                 margin + (row - 1) * (size.height() + gap().height()), size.width(), size.height());
}

bool ValueSetWidget::cellAt(const QPoint& point, int* row, int* column) const
{
    // A point in the gap belongs to the nearer cell.
    int halfX = gap().width() / 2;
    int halfY = gap().height() / 2;
    // A linear search over every cell; the first match wins.
    for (int r = 1; r <= m_rows; ++r) {
        for (int c = 1; c <= m_columns; ++c) {
            if (cellRect(r, c).adjusted(-halfX, -halfY, halfX, halfY).contains(point)) {
                *row = r;
                *column = c;
                return true;
            }
        }
    }
    return false;
}

QSize ValueSetWidget::sizeHint() const
{
    // Without a fixed size, cells are assumed 16×16, and an empty grid is sized as one cell.
    QSize size = m_itemSize.width() > 0 && m_itemSize.height() > 0 ? m_itemSize
                                                                   : QSize(defaultCellSize, defaultCellSize);
    int columns = std::max(m_columns, 1);
    int rows = std::max(m_rows, 1);
    // A 3×2 grid with no spacing: 3·16 + 12 + 2·7 = 74 wide, 2·16 + 12 + 7 = 51 high.
    return QSize(columns * size.width() + 2 * margin + (columns - 1) * gap().width(),
                 rows * size.height() + 2 * margin + (rows - 1) * gap().height());
}

void ValueSetWidget::select(int row, int column, bool byUser)
{
    m_selectedRow = row;
    m_selectedColumn = column;
    update();
    // Only a user's choice notifies; VM_SELECTITEM selects silently.
    if (byUser)
        notify(VN_SELECT, row, column);
}

bool ValueSetWidget::notify(unsigned short code, int row, int column)
{
    WindowData* window = WindowData::find(this);
    if (!window)
        return false;
    // parameter1 carries the id low and the code high; parameter2 carries the row low and the
    // column high.
    IEventParameter1 parameter1(static_cast<unsigned short>(WindowData::idOf(this)), code);
    IEventParameter2 parameter2(static_cast<unsigned short>(row), static_cast<unsigned short>(column));
    IEvent event(window->handle(), WM_CONTROL, parameter1, parameter2);
    // A handler may destroy the window; the guard stops any further use of it.
    QPointer<WindowData> alive(window);
    // If the widget's own window takes the notification, or is gone, the owner never sees it. The
    // answer tells the caller whether anyone took it, which F1 relies on.
    if (window->dispatch(event, false) || !alive)
        return true;
    WindowData* owner = window->owner();
    if (!owner)
        return false;
    IEvent ownerEvent(owner->handle(), WM_CONTROL, parameter1, parameter2);
    return owner->dispatch(ownerEvent);
}

bool ValueSetWidget::answer(IEvent& event)
{
    const IEventData& parameter1 = event.parameter1();
    const IEventData& parameter2 = event.parameter2();
    switch (event.eventId()) {
    case WM_QUERYWINDOWPARAMS:
        return answerWindowParams(event, true);
    case WM_SETWINDOWPARAMS:
        return answerWindowParams(event, false);
    case VM_QUERYITEMATTR: {
        Cell* target = cell(parameter1);
        // Answers the attribute word, or −1 for a cell outside the grid.
        event.setResult(target ? IEventData(static_cast<unsigned long>(target->attributes))
                               : IEventData(VSERR_INVALID_PARAMETERS));
        return true;
    }
    case VM_SETITEMATTR: {
        Cell* target = cell(parameter1);
        if (target) {
            // number2 nonzero sets the bits in number1, zero clears them: (VIA_DISABLED, 1)
            // disables a cell.
            if (parameter2.number2())
                target->attributes |= parameter2.number1();
            else
                target->attributes &= static_cast<uint16_t>(~parameter2.number1());
            update();
        }
        event.setResult(IEventData(target != nullptr));
        return true;
    }
    case VM_QUERYITEM: {
        Cell* target = cell(parameter1);
        if (!target) {
            event.setResult(IEventData(VSERR_INVALID_PARAMETERS));
        } else if (kindOf(target->attributes) == VIA_TEXT) {
            auto* text = static_cast<VSTEXT*>(parameter2.asPointer());
            if (text && text->pszItemText && text->ulBufLen > 0) {
                // Text "abcdef" with a buffer of 4 copies "abc" and a NUL and answers 6.
                unsigned long count = std::min(target->text.length(), text->ulBufLen - 1);
                std::memcpy(text->pszItemText, static_cast<const char*>(target->text), count);
                text->pszItemText[count] = '\0';
            }
            event.setResult(IEventData(target->text.length()));
        } else {
            // Non-text cells, empty ones included, answer their data word.
            event.setResult(IEventData(target->data));
        }
        return true;
    }
    case VM_SETITEM: {
        Cell* target = cell(parameter1);
        if (target) {
            // The kind at this moment decides how parameter 2 is read, so the attributes must be
            // set first. A text is copied up to its NUL.
            if (kindOf(target->attributes) == VIA_TEXT)
                target->text = IString(static_cast<const char*>(parameter2.asPointer()));
            else
                target->data = parameter2.asUnsignedLong() & 0xFFFFFFFFUL;
            update();
        }
        event.setResult(IEventData(target != nullptr));
        return true;
    }
    case VM_SELECTITEM: {
        bool inside = cell(parameter1) != nullptr;
        if (inside)
            select(parameter1.number1(), parameter1.number2(), false);
        event.setResult(IEventData(inside));
        return true;
    }
    case VM_QUERYSELECTEDITEM:
        // Answers (0, 0) when nothing is selected.
        event.setResult(IEventData(static_cast<unsigned short>(m_selectedRow),
                                   static_cast<unsigned short>(m_selectedColumn)));
        return true;
    case VM_QUERYMETRICS: {
        QSize size;
        if (parameter1.asUnsignedLong() == VMA_ITEMSIZE)
            size = itemSize();
        else if (parameter1.asUnsignedLong() == VMA_ITEMSPACING)
            size = m_spacing;
        // An unknown selector leaves the size invalid and answers −1.
        event.setResult(size.isValid() ? IEventData(static_cast<unsigned short>(size.width()),
                                                    static_cast<unsigned short>(size.height()))
                                       : IEventData(-1L));
        return true;
    }
    case VM_SETMETRICS: {
        // number1 is the width and number2 the height.
        QSize size(parameter2.number1(), parameter2.number2());
        bool known = true;
        if (parameter1.asUnsignedLong() == VMA_ITEMSIZE)
            m_itemSize = size;
        else if (parameter1.asUnsignedLong() == VMA_ITEMSPACING)
            m_spacing = size;
        else
            known = false;
        if (known) {
            updateGeometry();
            update();
        }
        event.setResult(IEventData(known));
        return true;
    }
    default:
        return false;
    }
}

bool ValueSetWidget::answerWindowParams(IEvent& event, bool query)
{
    auto* params = static_cast<WNDPARAMS*>(event.parameter1().asPointer());
    bool done = false;
    // Needs the WPM_CTLDATA flag, a buffer and room for all 8 bytes; otherwise the answer is
    // false.
    if (params && (params->fsStatus & WPM_CTLDATA) && params->pCtlData && params->cbCtlData >= VSCDATA_SIZE) {
        auto* data = static_cast<unsigned char*>(params->pCtlData);
        if (query) {
            WriteLE32(data, VSCDATA_SIZE);
            WriteLE16(data + 4, static_cast<uint16_t>(m_rows));
            WriteLE16(data + 6, static_cast<uint16_t>(m_columns));
            done = true;
        } else if (ReadLE32(data) >= VSCDATA_SIZE) {
            // Going through setDimensions keeps the cell limit and the cells already set.
            done = setDimensions(ReadLE16(data + 4), ReadLE16(data + 6));
        }
    }
    event.setResult(IEventData(done));
    return true;
}

void ValueSetWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    unsigned long style = WindowStyle(this);
    // Background, outer border, cells, item borders, then the selection frames, which are drawn
    // last so they lie over everything.
    painter.fillRect(rect(), areaColor(this, PP_BACKGROUNDCOLOR, IGUIColor::window));
    QColor border = areaColor(this, PP_BORDERCOLOR, IGUIColor::windowFrame);
    if (style & VS_BORDER) {
        painter.setPen(border);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    for (int row = 1; row <= m_rows; ++row) {
        for (int column = 1; column <= m_columns; ++column) {
            QRect area = cellRect(row, column);
            const Cell& item = *cell(row, column);
            paintCell(painter, item, area);
            if (style & VS_ITEMBORDER) {
                painter.setPen(border);
                painter.setBrush(Qt::NoBrush);
                // The item border lies one pixel above and left of the cell, in the gap.
                painter.drawRect(area.adjusted(-1, -1, 0, 0));
            }
        }
    }
    // With no selection, cellRect(0, 0) is empty and no frame is drawn.
    QRect selected = cellRect(m_selectedRow, m_selectedColumn);
    if (!selected.isEmpty()) {
        painter.setPen(QPen(areaColor(this, PP_HILITEBACKGROUNDCOLOR, IGUIColor::hiliteBackground), 2));
        painter.setBrush(Qt::NoBrush);
        // A 2-pixel highlight just outside the cell; the dotted focus frame lies further out.
        painter.drawRect(selected.adjusted(-2, -2, 1, 1));
        if (hasFocus()) {
            painter.setPen(QPen(areaColor(this, PP_FOREGROUNDCOLOR, IGUIColor::windowText), 1, Qt::DotLine));
            painter.drawRect(selected.adjusted(-4, -4, 3, 3));
        }
    }
}

void ValueSetWidget::paintCell(QPainter& painter, const Cell& cell, const QRect& rect) const
{
    painter.save();
    // The clip keeps large bitmaps and long texts inside their cell.
    painter.setClipRect(rect);
    switch (kindOf(cell.attributes)) {
    case VIA_BITMAP: {
        QPixmap bitmap = GraphicHandles::bitmap(IBitmapHandle(cell.data));
        if (bitmap.isNull())
            break;
        if (WindowStyle(this) & VS_SCALEBITMAPS)
            painter.drawPixmap(rect, bitmap);
        else
            painter.drawPixmap(rect.center() - bitmap.rect().center(), bitmap);
        break;
    }
    case VIA_ICON: {
        // Icons fill the largest square centred in the cell.
        int side = std::min(rect.width(), rect.height());
        QRect square(0, 0, side, side);
        square.moveCenter(rect.center());
        GraphicHandles::icon(IPointerHandle(cell.data)).paint(&painter, square);
        break;
    }
    case VIA_TEXT:
        painter.setPen(areaColor(this, PP_FOREGROUNDCOLOR, IGUIColor::windowText));
        painter.drawText(rect, Qt::AlignCenter, ToQString(cell.text, cell.text.length()));
        break;
    case VIA_RGB:
        // The low 24 bits are taken as RGB.
        painter.fillRect(rect, QColor::fromRgb(static_cast<QRgb>(cell.data & 0xFFFFFF)));
        break;
    case VIA_COLORINDEX:
        // An index outside the standard colours leaves the cell showing the background.
        if (cell.data < IColor::numberOfStandardColors)
            painter.fillRect(rect, ToQColor(IColor(static_cast<IColor::Color>(cell.data))));
        break;
    default:
        break;
    }
    // Disabled cells are hatched over in the background colour.
    if (cell.attributes & VIA_DISABLED)
        painter.fillRect(rect, QBrush(areaColor(this, PP_BACKGROUNDCOLOR, IGUIColor::window), Qt::Dense5Pattern));
    painter.restore();
}

void ValueSetWidget::mousePressEvent(QMouseEvent* event)
{
    int row = 0;
    int column = 0;
    if (event->button() != Qt::LeftButton || !cellAt(event->position().toPoint(), &row, &column)) {
        QWidget::mousePressEvent(event);
        return;
    }
    QPointer<ValueSetWidget> self(this);
    // Focusing sends VN_SETFOCUS, whose handler may delete the widget; the QPointer notices.
    setFocus(Qt::MouseFocusReason);
    // The focus notification may have changed the grid: pick what lies under
    // the click now.
    if (!self || !cellAt(event->position().toPoint(), &row, &column))
        return;
    // cellAt has just succeeded, so the cell exists.
    if (!(cell(row, column)->attributes & VIA_DISABLED))
        select(row, column, true);
}

void ValueSetWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    int row = 0;
    int column = 0;
    if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint(), &row, &column) &&
        !(cell(row, column)->attributes & VIA_DISABLED))
        notify(VN_ENTER, row, column);
    else
        QWidget::mouseDoubleClickEvent(event);
}

void ValueSetWidget::keyPressEvent(QKeyEvent* event)
{
    int row = m_selectedRow;
    int column = m_selectedColumn;
    bool rightToLeft = WindowStyle(this) & VS_RIGHTTOLEFT;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (row != 0)
            notify(VN_ENTER, row, column);
        return;
    case Qt::Key_F1:
        // Help that nobody takes here goes on to the dialog.
        if (!notify(VN_HELP, row, column))
            event->ignore();
        return;
    case Qt::Key_Left:
        // With VS_RIGHTTOLEFT columns run the other way, so Left still moves to the cell on the
        // left.
        column += rightToLeft ? 1 : -1;
        break;
    case Qt::Key_Right:
        column += rightToLeft ? -1 : 1;
        break;
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // With no selection, any arrow key goes to (1,1) instead.
    if (m_selectedRow == 0) {
        row = 1;
        column = 1;
    }
    Cell* target = cell(row, column);
    // A step out of the grid or onto a disabled cell does nothing.
    if (target && !(target->attributes & VIA_DISABLED))
        select(row, column, true);
}

void ValueSetWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The notification names the selected cell, (0, 0) if there is none.
    notify(VN_SETFOCUS, m_selectedRow, m_selectedColumn);
}

void ValueSetWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    notify(VN_KILLFOCUS, m_selectedRow, m_selectedColumn);
}

IWindowHandle CreateValueSetWindow(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                                   unsigned long style, const IString& controlData)
{
    // Refuses control data shorter than 8 bytes or declaring a size below 8.
    if (controlData.length() < VSCDATA_SIZE || ReadLE32(static_cast<const char*>(controlData)) < VSCDATA_SIZE)
        return IWindowHandle();
    const char* data = controlData;
    // The desktop or no parent gives a top-level widget.
    QWidget* parentWidget = parent && parent != IWindow::desktopWindow() ? parent->widget() : nullptr;
    auto* widget = new ValueSetWidget(parentWidget);
    // Dimensions over the cell limit delete the widget and return a null handle.
    if (!widget->setDimensions(ReadLE16(data + 4), ReadLE16(data + 6))) {
        delete widget;
        return IWindowHandle();
    }
    widget->setProperty("id", QVariant::fromValue(static_cast<qulonglong>(id)));
    SetWindowStyle(widget, style);
    WindowData* window = WindowData::of(widget);
    if (owner)
        window->setOwner(WindowData::find(owner->handle()));
    {
        IWindow placed(window->handle());
        placed.moveSizeTo(rect);
    }
    // Shown only when the style has WS_VISIBLE.
    widget->setVisible(style & WS_VISIBLE);
    return window->handle();
}
