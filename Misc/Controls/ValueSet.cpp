/*
 * Wraps a value set control, a grid of cells that each hold a bitmap, an icon, a text or a colour,
 * by sending it window and VM_ messages. Each cell message goes through sendCellEvent, which packs
 * row and column into two 16-bit halves. The number of rows and columns lives in the control data,
 * read and written with WM_QUERYWINDOWPARAMS and WM_SETWINDOWPARAMS. Item is a value holding one
 * cell's contents and style bits: item builds one from a cell's attribute word, and setItem writes
 * attributes first, then contents. A failed message throws an IAccessError named after it.
 */
#include "ValueSet.h"

#include "IFont.h"
#include "IGUIColor.h"
#include "IResourceLibrary.h"
#include "PresParams.h"
#include "ValueSetControl.h"
#include "WindowQueries.h"

#include "ByteOrder.h"
#include "IException.h"

#include <algorithm>
#include <vector>

namespace {

// kindAttributes are the bits that say what a cell holds, and itemStyleMask the bits an ItemStyle
// may carry. setItem and setItemStyle clear only bits inside these masks.
constexpr unsigned short kindAttributes = VIA_BITMAP | VIA_ICON | VIA_TEXT | VIA_RGB | VIA_COLORINDEX;
constexpr unsigned short itemStyleMask = VIA_OWNERDRAW | VIA_DISABLED | VIA_DRAGGABLE | VIA_DROPONABLE;
// Rows, columns and dimensions travel in 16 bits, so 0xFFFF is the largest that can be sent.
constexpr unsigned long maxCellNumber = 0xFFFF;

// A control message that failed, named as the operation that failed.
IAccessError guiError(const char* operation)
{
    // Error code 0, recoverable: guiError("VM_SETITEM") reads "VM_SETITEM failed.".
    IAccessError error(IString::format("%s failed.", operation), 0, IException::recoverable);
    error.setErrorCodeGroup("Presentation System");
    return error;
}

// Every presentation space starts with the sixteen standard colours as its
// colour table; an index outside it has no colour (the answer is -1).
long rgbOfColorIndex(unsigned long index)
{
    if (index >= static_cast<unsigned long>(IColor::numberOfStandardColors))
        return -1;
    // An index of 0 to 15 is taken as an IColor::Color value and converted to its RGB.
    return static_cast<long>(IColor(static_cast<IColor::Color>(index)).asRGBLong());
}

IColor colorOfRGB(unsigned long rgb)
{
    // Splits 0xRRGGBB: 0xFF8000 gives red 255, green 128 and blue 0; bits above 23 are dropped.
    return IColor(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}

IEventData twoShorts(unsigned long low, unsigned long high)
{
    // Each value is cut to 16 bits, so 0x10005 is sent as 5; low becomes the first half.
    return IEventData(static_cast<unsigned short>(low), static_cast<unsigned short>(high));
}

}  // namespace

CValueSet::Style CValueSet::s_defaultStyle = CValueSet::classDefaultStyle;

// ---------------------------------------------------------------- Item

namespace {

CValueSet::ItemStyle& defaultItemStyle()
{
    // A function-local static, created on first use as noItemStyle. Item() copies it at
    // construction, so setDefaultStyle affects only items made later.
    static CValueSet::ItemStyle style = CValueSet::noItemStyle;
    return style;
}

}  // namespace

CValueSet::Item::Item() : m_style(defaultStyle())
{
}

CValueSet::Item::Item(const IBitmapHandle& bitmap, const ItemStyle& style)
    : m_kind(bitmapKind), m_bitmap(bitmap), m_style(style)
{
}

CValueSet::Item::Item(const IPointerHandle& icon, const ItemStyle& style)
    : m_kind(iconKind), m_icon(icon), m_style(style)
{
}

CValueSet::Item::Item(const IString& text, const ItemStyle& style) : m_kind(textKind), m_text(text), m_style(style)
{
}

CValueSet::Item::Item(const IColor& color, const ItemStyle& style) : m_kind(colorKind), m_color(color), m_style(style)
{
}

// Loads the resource named by kind from the id's own library. colorKind or any other kind loads
// nothing and leaves the item's kind and contents at their defaults.
CValueSet::Item::Item(const IResourceId& resource, int kind, const ItemStyle& style) : m_style(style)
{
    const IResourceLibrary& library = resource.resourceLibrary();
    switch (kind) {
    case bitmapKind:
        m_bitmap = library.loadBitmap(resource.id());
        m_kind = bitmapKind;
        break;
    case iconKind:
        m_icon = library.loadIcon(resource.id());
        m_kind = iconKind;
        break;
    case textKind:
        m_text = library.loadString(resource.id());
        m_kind = textKind;
        break;
    default:
        break;
    }
}

CValueSet::ItemStyle CValueSet::Item::defaultStyle()
{
    return defaultItemStyle();
}

void CValueSet::Item::setDefaultStyle(const ItemStyle& style)
{
    defaultItemStyle() = style;
}

CValueSet::Item& CValueSet::Item::setStyle(const ItemStyle& style)
{
    m_style = style;
    return *this;
}

CValueSet::Item& CValueSet::Item::setAttribute(const ItemStyle& attribute, bool set)
{
    // Setting ORs the bits in and clearing keeps everything but them; other bits stay as they
    // were.
    m_style = set ? m_style | attribute : m_style & ~attribute;
    return *this;
}

CValueSet::Item& CValueSet::Item::disable(bool on)
{
    // disable(false) enables the item again.
    return setAttribute(disabled, on);
}

CValueSet::Item& CValueSet::Item::enable()
{
    return setAttribute(disabled, false);
}

CValueSet::Item& CValueSet::Item::enableDragSource(bool on)
{
    return setAttribute(dragSource, on);
}

CValueSet::Item& CValueSet::Item::enableDropTarget(bool on)
{
    return setAttribute(dropTarget, on);
}

CValueSet::Item& CValueSet::Item::enableOwnerDraw(bool on)
{
    return setAttribute(itemOwnerDraw, on);
}

// ---------------------------------------------------------------- construction

CValueSet::CValueSet(const IWindowHandle& handle)
{
    initialize(handle);
}

CValueSet::CValueSet(unsigned long id, IWindow* parent)
{
    // Looks the control up among the parent's children by id; a null parent gives an invalid
    // handle, which initialize rejects.
    initialize(parent ? WindowFromId(parent->handle(), id) : IWindowHandle());
}

CValueSet::CValueSet(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect, const Style& style)
{
    initialize(ISize(0, 0), id, parent, owner, rect, style);
}

CValueSet::CValueSet(unsigned long id, IWindow* parent, IWindow* owner, const ISize& dimensions,
                     const IRectangle& rect, const Style& style)
{
    initialize(dimensions, id, parent, owner, rect, style);
}

CValueSet::~CValueSet() = default;

void CValueSet::initialize(const IWindowHandle& hwnd)
{
    IASSERTPARM(hwnd.isValid());
    // Only a window of class WC_VALUESET is taken; anything else throws IInvalidRequest.
    if (WindowClassName(hwnd) != WC_VALUESET)
        ITHROW(IInvalidRequest("WindowClassName(hwnd) == WC_VALUESET", 0, IException::recoverable));
    startHandlingEventsFor(hwnd);
    // The wrapped window outlives this object: destroying the object leaves the window.
    setAutoDestroyWindow(false);
}

void CValueSet::initialize(const ISize& dimensions, unsigned long id, IWindow* parent, IWindow* owner,
                           const IRectangle& rect, const Style& style)
{
    IWindowHandle handle;
    // Dimensions outside 0 to 0xFFFF skip the creation, so the handle stays invalid and the same
    // WinCreateWindow error is thrown as for a failed create.
    if (dimensions.width() >= 0 && dimensions.height() >= 0 &&
        static_cast<unsigned long>(dimensions.width()) <= maxCellNumber &&
        static_cast<unsigned long>(dimensions.height()) <= maxCellNumber)
        handle = CreateValueSetWindow(id, parent, owner, rect, style.asUnsignedLong(), controlData(dimensions));
    if (!handle.isValid())
        ITHROW(guiError("WinCreateWindow"));
    startHandlingEventsFor(handle);
    // A window created here is destroyed with the object.
    setAutoDestroyWindow(true);
}

CValueSet::Style CValueSet::defaultStyle()
{
    return s_defaultStyle;
}

void CValueSet::setDefaultStyle(const Style& style)
{
    s_defaultStyle = style;
}

IString CValueSet::controlData(const ISize& dimensions)
{
    // The control data is little-endian: a 32-bit size of the block, then rows at offset 4 and
    // columns at offset 6, each 16 bits. For 3 columns by 2 rows, 2 goes at offset 4 and 3 at
    // offset 6.
    unsigned char data[VSCDATA_SIZE];
    WriteLE32(data, VSCDATA_SIZE);
    WriteLE16(data + 4, static_cast<uint16_t>(dimensions.height()));
    WriteLE16(data + 6, static_cast<uint16_t>(dimensions.width()));
    return IString(data, VSCDATA_SIZE);
}

// ---------------------------------------------------------------- styles

bool CValueSet::hasBorder() const
{
    // Each query tests one style bit of the window; the enable methods below change it through
    // setStyleBit.
    return style() & border.asUnsignedLong();
}

bool CValueSet::hasItemBorder() const
{
    return style() & itemBorder.asUnsignedLong();
}

bool CValueSet::willScaleBitmaps() const
{
    return style() & scaleBitmaps.asUnsignedLong();
}

bool CValueSet::isRightToLeft() const
{
    return style() & rightToLeft.asUnsignedLong();
}

bool CValueSet::isDrawItem() const
{
    return style() & drawItem.asUnsignedLong();
}

CValueSet& CValueSet::setStyleBit(unsigned long bit, bool set)
{
    // Reads the current style, sets or clears the bit and writes it back, so the other style bits
    // are kept.
    setStyle(set ? style() | bit : style() & ~bit);
    return *this;
}

CValueSet& CValueSet::enableBorder(int enable)
{
    return setStyleBit(border.asUnsignedLong(), enable);
}

CValueSet& CValueSet::disableBorder()
{
    return enableBorder(false);
}

CValueSet& CValueSet::enableItemBorder(int enable)
{
    return setStyleBit(itemBorder.asUnsignedLong(), enable);
}

CValueSet& CValueSet::disableItemBorder()
{
    return enableItemBorder(false);
}

CValueSet& CValueSet::enableBitmapScaling(int enable)
{
    return setStyleBit(scaleBitmaps.asUnsignedLong(), enable);
}

CValueSet& CValueSet::disableBitmapScaling()
{
    return enableBitmapScaling(false);
}

CValueSet& CValueSet::enableDrawItem(int enable)
{
    return setStyleBit(drawItem.asUnsignedLong(), enable);
}

CValueSet& CValueSet::disableDrawItem()
{
    return enableDrawItem(false);
}

// ---------------------------------------------------------------- dimensions and metrics

ISize CValueSet::dimensions() const
{
    // Zero-filled; the answer is read back in controlData's layout, columns from offset 6 and rows
    // from offset 4.
    unsigned char data[VSCDATA_SIZE] = {};
    WNDPARAMS params;
    params.fsStatus = WPM_CTLDATA;
    params.cbCtlData = VSCDATA_SIZE;
    params.pCtlData = data;
    if (sendEvent(WM_QUERYWINDOWPARAMS, IEventData(&params), IEventData()).asUnsignedLong() == 0)
        ITHROW(guiError("WM_QUERYWINDOWPARAMS"));
    return ISize(ReadLE16(data + 6), ReadLE16(data + 4));
}

unsigned long CValueSet::numberOfRows() const
{
    return static_cast<unsigned long>(dimensions().height());
}

unsigned long CValueSet::numberOfColumns() const
{
    return static_cast<unsigned long>(dimensions().width());
}

CValueSet& CValueSet::setDimensions(const ISize& dimensions)
{
    // Out of range, the message is not sent at all and the same WM_SETWINDOWPARAMS error is thrown
    // as for a refused one.
    bool fits = dimensions.width() >= 0 && dimensions.height() >= 0 &&
                static_cast<unsigned long>(dimensions.width()) <= maxCellNumber &&
                static_cast<unsigned long>(dimensions.height()) <= maxCellNumber;
    IString data = controlData(dimensions);
    // The block is copied into a buffer the message can point to as writable memory.
    std::vector<char> buffer(static_cast<const char*>(data), static_cast<const char*>(data) + data.length());
    WNDPARAMS params;
    params.fsStatus = WPM_CTLDATA;
    params.cbCtlData = VSCDATA_SIZE;
    params.pCtlData = buffer.data();
    if (!fits || sendEvent(WM_SETWINDOWPARAMS, IEventData(&params), IEventData()).asUnsignedLong() == 0)
        ITHROW(guiError("WM_SETWINDOWPARAMS"));
    return *this;
}

CValueSet& CValueSet::setNumberOfRows(unsigned long rows)
{
    // Both dimensions are read first so the number of columns is kept; this costs one query
    // message and one set message.
    ISize size = dimensions();
    size.setHeight(static_cast<ISize::Coord>(rows));
    return setDimensions(size);
}

CValueSet& CValueSet::setNumberOfColumns(unsigned long columns)
{
    ISize size = dimensions();
    size.setWidth(static_cast<ISize::Coord>(columns));
    return setDimensions(size);
}

ISize CValueSet::metrics(const IEventData& selector) const
{
    IEventData answer = sendEvent(VM_QUERYMETRICS, selector, IEventData());
    // -1 is the failure answer; otherwise the width is in the first half and the height in the
    // second.
    if (answer.asLong() == -1)
        ITHROW(guiError("VM_QUERYMETRICS"));
    return ISize(answer.number1(), answer.number2());
}

CValueSet& CValueSet::setMetrics(const IEventData& selector, const ISize& size)
{
    // The width goes in the low half and the height in the high half, each cut to 16 bits; a zero
    // answer throws.
    if (sendEvent(VM_SETMETRICS, selector, twoShorts(size.width(), size.height())).asUnsignedLong() == 0)
        ITHROW(guiError("VM_SETMETRICS"));
    return *this;
}

ISize CValueSet::itemSize() const
{
    return metrics(IEventData(VMA_ITEMSIZE));
}

CValueSet& CValueSet::setItemSize(const ISize& size)
{
    return setMetrics(IEventData(VMA_ITEMSIZE), size);
}

ISize CValueSet::itemSpacing() const
{
    return metrics(IEventData(VMA_ITEMSPACING));
}

CValueSet& CValueSet::setItemSpacing(const ISize& spacing)
{
    return setMetrics(IEventData(VMA_ITEMSPACING), spacing);
}

ISize CValueSet::calcMinimumSize() const
{
    ISize size = dimensions();
    unsigned long columns = static_cast<unsigned long>(size.width());
    unsigned long rows = static_cast<unsigned long>(size.height());
    unsigned long width = 0;
    unsigned long height = 0;
    // Cells count from 1. Each cell's size is guessed from its kind alone: 5 for a colour, 50 for
    // a bitmap, 32 for an icon, 2 otherwise. Text takes the font's average character width times
    // its length, by the maximum baseline extent. The largest width and height over all cells are
    // used for every cell. Every cell is queried, so any failing item call throws here.
    for (unsigned long row = 1; row <= rows; ++row) {
        for (unsigned long column = 1; column <= columns; ++column) {
            Item cell = item(row, column);
            unsigned long cellWidth = 2;
            unsigned long cellHeight = 2;
            if (cell.isColor()) {
                cellWidth = cellHeight = 5;
            } else if (cell.isBitmap()) {
                cellWidth = cellHeight = 50;
            } else if (cell.isIcon()) {
                cellWidth = cellHeight = 32;
            } else if (cell.isText()) {
                IFontMetrics metrics = font().metrics();
                cellWidth = static_cast<unsigned long>(metrics.averageCharWidth) * cell.text().length();
                cellHeight = static_cast<unsigned long>(metrics.maxBaselineExtent);
            }
            width = std::max(width, cellWidth);
            height = std::max(height, cellHeight);
        }
    }
    // 12 pixels are added once, and the spacing plus 7 between neighbours. For 3 columns and 2
    // rows of icons with spacing 4 by 4, that gives 3*32+12+2*11 = 130 wide and 2*32+12+11 = 87
    // high.
    ISize minimum(static_cast<ISize::Coord>(columns * width + 12), static_cast<ISize::Coord>(rows * height + 12));
    ISize spacing = itemSpacing();
    if (columns >= 2)
        minimum.setWidth(minimum.width() + (spacing.width() + 7) * static_cast<ISize::Coord>(columns - 1));
    if (rows >= 2)
        minimum.setHeight(minimum.height() + (spacing.height() + 7) * static_cast<ISize::Coord>(rows - 1));
    return minimum;
}

// ---------------------------------------------------------------- cells

IEventData CValueSet::sendCellEvent(unsigned long eventId, unsigned long row, unsigned long column,
                                    const IEventData& parameter2) const
{
    // A row or column above 0xFFFF is never sent. The two query messages answer
    // VSERR_INVALID_PARAMETERS, which their callers throw on; every other message gets an empty
    // IEventData.
    if (row > maxCellNumber || column > maxCellNumber) {
        bool isQuery = eventId == VM_QUERYITEM || eventId == VM_QUERYITEMATTR;
        return isQuery ? IEventData(VSERR_INVALID_PARAMETERS) : IEventData();
    }
    return sendEvent(eventId, twoShorts(row, column), parameter2);
}

CValueSet::Item CValueSet::item(unsigned long row, unsigned long column) const
{
    // The low half of the answer is the cell's attribute word.
    IEventData answer = sendCellEvent(VM_QUERYITEMATTR, row, column);
    if (answer.asLong() == VSERR_INVALID_PARAMETERS)
        ITHROW(guiError("VM_QUERYITEMATTR"));
    unsigned short attributes = answer.number1();
    Item cell;
    unsigned short kind = 0;
    // The first kind bit found wins, in the order bitmap, icon, text, RGB, colour index. With none
    // set, the cell stays a default Item and only its style is set.
    if (attributes & VIA_BITMAP) {
        kind = VIA_BITMAP;
        cell = Item(IBitmapHandle(itemHandle(row, column)));
    } else if (attributes & VIA_ICON) {
        kind = VIA_ICON;
        cell = Item(IPointerHandle(itemHandle(row, column)));
    } else if (attributes & VIA_TEXT) {
        kind = VIA_TEXT;
        VSTEXT query;
        // The first VM_QUERYITEM answers the text's length. The buffer then gets length plus 1
        // bytes (6 for 5 characters) for the second query, and only length characters are kept.
        IEventData length = sendCellEvent(VM_QUERYITEM, row, column, IEventData(&query));
        if (length.asLong() == -1)
            ITHROW(guiError("VM_QUERYITEM"));
        std::vector<char> text(length.asUnsignedLong() + 1, ' ');
        query.pszItemText = text.data();
        query.ulBufLen = static_cast<unsigned long>(text.size());
        if (sendCellEvent(VM_QUERYITEM, row, column, IEventData(&query)).asLong() == -1)
            ITHROW(guiError("VM_QUERYITEM"));
        cell = Item(IString(text.data(), length.asUnsignedLong()));
    } else if (attributes & VIA_RGB) {
        kind = VIA_RGB;
        cell = Item(colorOfRGB(itemHandle(row, column)));
    } else if (attributes & VIA_COLORINDEX) {
        kind = VIA_COLORINDEX;
        // A colour-index cell is mapped through the standard colour table; an index past it throws
        // an operating-system error.
        long rgb = rgbOfColorIndex(itemHandle(row, column));
        if (rgb < 0) {
            IAccessError error("GpiQueryRGBColor failed.", static_cast<unsigned long>(rgb), IException::recoverable);
            error.setErrorCodeGroup("Operating System");
            ITHROW(error);
        }
        cell = Item(colorOfRGB(static_cast<unsigned long>(rgb)));
    }
    // The kind bit is dropped so the style holds only style bits; a colour-index cell comes back
    // as an RGB colour item.
    cell.setStyle(ItemStyle(attributes & ~kind));
    return cell;
}

CValueSet& CValueSet::setItem(unsigned long row, unsigned long column, const Item& item)
{
    unsigned short kind = 0;
    IEventData contents;
    // Colours are always written as RGB; an item of no known kind changes nothing.
    switch (item.m_kind) {
    case Item::bitmapKind:
        kind = VIA_BITMAP;
        contents = IEventData(item.m_bitmap.asUnsigned());
        break;
    case Item::iconKind:
        kind = VIA_ICON;
        contents = IEventData(item.m_icon.asUnsigned());
        break;
    case Item::textKind:
        kind = VIA_TEXT;
        contents = IEventData(static_cast<const char*>(item.m_text));
        break;
    case Item::colorKind:
        kind = VIA_RGB;
        contents = IEventData(static_cast<unsigned long>(item.m_color.asRGBLong()));
        break;
    default:
        return *this;
    }
    // A cell holds one kind: the kind attributes of earlier contents go too.
    unsigned short attributes = static_cast<unsigned short>(item.m_style.asUnsignedLong() | kind);
    // The first message clears every style and kind bit the item lacks, and the second sets those
    // it has. A disabled text item clears the other four kind bits and owner-draw, draggable and
    // droponable, then sets text and disabled. The contents go last, once the kind bit is in
    // place.
    setItemAttributes(row, column, twoShorts(~attributes & (itemStyleMask | kindAttributes), false));
    setItemAttributes(row, column, twoShorts(attributes, true));
    return setItem(row, column, contents);
}

CValueSet& CValueSet::setContents(unsigned long row, unsigned long column, unsigned short kind,
                                  const IEventData& contents)
{
    // Unlike setItem, only the other kind bits are cleared; the cell's style bits are kept.
    setItemAttributes(row, column, twoShorts(kindAttributes & ~kind, false));
    setItemAttributes(row, column, twoShorts(kind, true));
    return setItem(row, column, contents);
}

CValueSet& CValueSet::setItemContents(unsigned long row, unsigned long column, const IBitmapHandle& bitmap)
{
    return setContents(row, column, VIA_BITMAP, IEventData(bitmap.asUnsigned()));
}

CValueSet& CValueSet::setItemContents(unsigned long row, unsigned long column, const IPointerHandle& icon)
{
    return setContents(row, column, VIA_ICON, IEventData(icon.asUnsigned()));
}

CValueSet& CValueSet::setItemContents(unsigned long row, unsigned long column, const IString& text)
{
    return setContents(row, column, VIA_TEXT, IEventData(static_cast<const char*>(text)));
}

CValueSet& CValueSet::setItemContents(unsigned long row, unsigned long column, const IColor& color)
{
    return setContents(row, column, VIA_RGB, IEventData(static_cast<unsigned long>(color.asRGBLong())));
}

CValueSet& CValueSet::setItemContents(unsigned long row, unsigned long column, const IResourceId& resource,
                                      ItemType type)
{
    const IResourceLibrary& library = resource.resourceLibrary();
    switch (type) {
    case bitmapItem:
        return setItemContents(row, column, library.loadBitmap(resource.id()));
    case iconItem:
        return setItemContents(row, column, library.loadIcon(resource.id()));
    case textItem:
        return setItemContents(row, column, library.loadString(resource.id()));
    }
    // An ItemType other than these three leaves the cell as it is.
    return *this;
}

CValueSet& CValueSet::setItemStyle(unsigned long row, unsigned long column, const ItemStyle& style)
{
    unsigned long bits = style.asUnsignedLong();
    // Clears only the style bits that style lacks, then sets its bits; the cell's kind bits are
    // left alone.
    setItemAttributes(row, column, twoShorts(~bits & itemStyleMask, false));
    return setItemAttributes(row, column, twoShorts(bits, true));
}

CValueSet& CValueSet::setItemAttributes(unsigned long row, unsigned long column, const IEventData& attributes)
{
    // Row and column go in the first parameter and the attributes in the second; a zero answer
    // throws.
    if (sendCellEvent(VM_SETITEMATTR, row, column, attributes).asUnsignedLong() == 0)
        ITHROW(guiError("VM_SETITEMATTR"));
    return *this;
}

CValueSet& CValueSet::setItem(unsigned long row, unsigned long column, const IEventData& contents)
{
    if (sendCellEvent(VM_SETITEM, row, column, contents).asUnsignedLong() == 0)
        ITHROW(guiError("VM_SETITEM"));
    return *this;
}

unsigned long CValueSet::itemHandle(unsigned long row, unsigned long column) const
{
    // For a cell that is not text, the answer is the contents value itself, read by item as a
    // bitmap or icon handle, an RGB value or a colour index.
    IEventData answer = sendCellEvent(VM_QUERYITEM, row, column);
    if (answer.asLong() == VSERR_INVALID_PARAMETERS)
        ITHROW(IInvalidRequest("rc != VSERR_INVALID_PARAMETERS", 0, IException::recoverable));
    // Keeps the low 32 bits where unsigned long is wider.
    return answer.asUnsignedLong() & 0xFFFFFFFFUL;
}

// ---------------------------------------------------------------- selection

CValueSet& CValueSet::setSelection(unsigned int row, unsigned int column)
{
    if (sendCellEvent(VM_SELECTITEM, row, column).asUnsignedLong() == 0)
        ITHROW(guiError("VM_SELECTITEM"));
    return *this;
}

IPoint CValueSet::selection() const
{
    IEventData answer = sendEvent(VM_QUERYSELECTEDITEM, IEventData(), IEventData());
    // The answer holds the row in its first half and the column in its second; the point takes the
    // column as x and the row as y.
    return IPoint(answer.number2(), answer.number1());
}

unsigned long CValueSet::selectedRow() const
{
    return static_cast<unsigned long>(selection().y());
}

unsigned long CValueSet::selectedColumn() const
{
    return static_cast<unsigned long>(selection().x());
}

bool CValueSet::hasSelection() const
{
    // Cells count from 1, so (0, 0) is taken to mean that no cell is selected.
    return selection() != IPoint(0, 0);
}

CValueSet::Item CValueSet::selectedItem() const
{
    return item(selectedRow(), selectedColumn());
}

// ---------------------------------------------------------------- colours

namespace {

struct AreaColors {
    unsigned long presParam;
    IGUIColor::SysColor system;
};

// Indexed directly by ColorArea, so the entries must keep the order of its values. Each pairs an
// area's presentation parameter with the system colour used when none is set.
constexpr AreaColors areaColors[] = {
    {PP_BORDERCOLOR, IGUIColor::windowFrame},
    {PP_FOREGROUNDCOLOR, IGUIColor::windowText},
    {PP_BACKGROUNDCOLOR, IGUIColor::window},
    {PP_HILITEBACKGROUNDCOLOR, IGUIColor::hiliteBackground},
};

}  // namespace

IColor CValueSet::color(ColorArea area) const
{
    // The assertion keeps area inside the table. The answer is the window's presentation parameter
    // for the area, with the system colour as the default.
    IASSERTPARM(area >= borderArea && area <= hiliteBackgroundArea);
    return IWindow::color(areaColors[area].presParam, IGUIColor(areaColors[area].system));
}

CValueSet& CValueSet::setColor(ColorArea area, const IColor& color)
{
    IASSERTPARM(area >= borderArea && area <= hiliteBackgroundArea);
    // Sets only the presentation parameter; the system colour in areaColors is not involved.
    IWindow::setColor(areaColors[area].presParam, color);
    return *this;
}
