#pragma once
// CValueSet: a value set control (a grid of bitmap, icon, text and colour
// cells with one selected cell) as a window object. Everything it reports is
// read back from the control; every control message that fails throws an
// IAccessError of the group "Presentation System" naming that message.
//
// Cells are addressed by row and column from 1, row 1 at the top. Dimensions
// are an ISize of columns (width) and rows (height); a cell position is an
// IPoint of column (x) and row (y), (0, 0) meaning no cell.

#include "IBitmapHandle.h"
#include "IEventData.h"
#include "IPointerHandle.h"
#include "IResourceId.h"
#include "IWindow.h"

#include "IColor.h"
#include "IPoint.h"
#include "IRectangle.h"
#include "ISize.h"
#include "IString.h"

#include <cstdint>

// A style as the class library's style classes keep it: the window's style
// word and an extended word, combined word by word.
template <class Tag>
class CValueSetStyleWords {
public:
    constexpr explicit CValueSetStyleWords(uint32_t style = 0, uint32_t extended = 0)
        : m_style(style), m_extended(extended)
    {
    }

    constexpr CValueSetStyleWords operator|(const CValueSetStyleWords& other) const
    {
        return CValueSetStyleWords(m_style | other.m_style, m_extended | other.m_extended);
    }
    constexpr CValueSetStyleWords operator&(const CValueSetStyleWords& other) const
    {
        return CValueSetStyleWords(m_style & other.m_style, m_extended & other.m_extended);
    }
    constexpr CValueSetStyleWords operator~() const { return CValueSetStyleWords(~m_style, ~m_extended); }
    CValueSetStyleWords& operator|=(const CValueSetStyleWords& other) { return *this = *this | other; }
    CValueSetStyleWords& operator&=(const CValueSetStyleWords& other) { return *this = *this & other; }
    // True when the two styles share a bit in either word.
    constexpr bool containsAny(const CValueSetStyleWords& other) const
    {
        return (m_style & other.m_style) != 0 || (m_extended & other.m_extended) != 0;
    }

    constexpr uint32_t asUnsignedLong() const { return m_style; }
    constexpr uint32_t asExtendedUnsignedLong() const { return m_extended; }

    friend constexpr bool operator==(const CValueSetStyleWords&, const CValueSetStyleWords&) = default;

private:
    uint32_t m_style;
    uint32_t m_extended;
};

class CValueSet : public IWindow {
public:
    using Style = CValueSetStyleWords<struct CValueSetStyleTag>;
    using ItemStyle = CValueSetStyleWords<struct CValueSetItemStyleTag>;

    static constexpr Style border{0x20};
    static constexpr Style itemBorder{0x40};
    static constexpr Style scaleBitmaps{0x80};
    static constexpr Style rightToLeft{0x100};
    static constexpr Style drawItem{0x200};
    static constexpr Style classDefaultStyle{0x80000000};  // visible

    static constexpr ItemStyle noItemStyle{0};
    static constexpr ItemStyle itemOwnerDraw{0x20};
    static constexpr ItemStyle disabled{0x40};
    static constexpr ItemStyle dragSource{0x80};
    static constexpr ItemStyle dropTarget{0x100};

    // Kinds of resources for setItemContents with a resource id.
    enum ItemType { bitmapItem = 0, iconItem = 1, textItem = 2 };
    enum ColorArea { borderArea = 0, foregroundArea = 1, backgroundArea = 2, hiliteBackgroundArea = 3 };

    // The contents of one cell: nothing, a bitmap, an icon, a text or a colour,
    // with the cell's item style.
    class Item {
    public:
        // Nothing, with the class-wide default item style.
        Item();
        Item(const IBitmapHandle& bitmap, const ItemStyle& style = defaultStyle());
        Item(const IPointerHandle& icon, const ItemStyle& style = defaultStyle());
        Item(const IString& text, const ItemStyle& style = defaultStyle());
        Item(const IColor& color, const ItemStyle& style = defaultStyle());
        // Loads a bitmap (kind 1), icon (2) or string (3) by id from its
        // resource library; any other kind leaves the item empty.
        Item(const IResourceId& resource, int kind, const ItemStyle& style = defaultStyle());

        static ItemStyle defaultStyle();
        static void setDefaultStyle(const ItemStyle& style);

        IBitmapHandle bitmap() const { return m_bitmap; }
        IPointerHandle icon() const { return m_icon; }
        IColor color() const { return m_color; }
        IString text() const { return m_text; }
        ItemStyle style() const { return m_style; }
        Item& setStyle(const ItemStyle& style);

        bool isEmpty() const { return m_kind == none; }
        bool isBitmap() const { return m_kind == bitmapKind; }
        bool isIcon() const { return m_kind == iconKind; }
        bool isText() const { return m_kind == textKind; }
        bool isColor() const { return m_kind == colorKind; }

        bool isDisabled() const { return m_style.containsAny(disabled); }
        bool isEnabled() const { return !isDisabled(); }
        bool isDragSource() const { return m_style.containsAny(dragSource); }
        bool isDropTarget() const { return m_style.containsAny(dropTarget); }
        bool isOwnerDraw() const { return m_style.containsAny(itemOwnerDraw); }

        // Each sets its attribute for true and clears it for false.
        Item& disable(bool on = true);
        Item& enable();
        Item& enableDragSource(bool on = true);
        Item& enableDropTarget(bool on = true);
        Item& enableOwnerDraw(bool on = true);

    private:
        friend class CValueSet;
        enum Kind : uint8_t { none, bitmapKind, iconKind, textKind, colorKind };

        Item& setAttribute(const ItemStyle& attribute, bool set);

        uint8_t m_kind = none;
        IBitmapHandle m_bitmap;
        IPointerHandle m_icon;
        IColor m_color = IColor::white;
        IString m_text;
        ItemStyle m_style;
    };

    // Wraps the value set window with this handle (IInvalidParameter when
    // there is none, IInvalidRequest when it is another kind of window).
    explicit CValueSet(const IWindowHandle& handle);
    // Wraps the value set with this id in parent (a control of a dialog template).
    CValueSet(unsigned long id, IWindow* parent);
    // Creates a value set without cells, or with columns x rows cells.
    CValueSet(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
              const Style& style = defaultStyle());
    CValueSet(unsigned long id, IWindow* parent, IWindow* owner, const ISize& dimensions, const IRectangle& rect,
              const Style& style = defaultStyle());
    ~CValueSet() override;

    // The style later creations get unless they name one; at first classDefaultStyle.
    static Style defaultStyle();
    static void setDefaultStyle(const Style& style);
    // The control data that give a value set its columns (width) and rows (height).
    static IString controlData(const ISize& dimensions);

    bool hasBorder() const;
    bool hasItemBorder() const;
    bool willScaleBitmaps() const;
    bool isRightToLeft() const;
    bool isDrawItem() const;
    virtual CValueSet& enableBorder(int enable = true);
    virtual CValueSet& disableBorder();
    virtual CValueSet& enableItemBorder(int enable = true);
    virtual CValueSet& disableItemBorder();
    virtual CValueSet& enableBitmapScaling(int enable = true);
    virtual CValueSet& disableBitmapScaling();
    virtual CValueSet& enableDrawItem(int enable = true);
    virtual CValueSet& disableDrawItem();

    virtual ISize dimensions() const;
    virtual unsigned long numberOfRows() const;
    virtual unsigned long numberOfColumns() const;
    virtual CValueSet& setDimensions(const ISize& dimensions);
    virtual CValueSet& setNumberOfRows(unsigned long rows);
    virtual CValueSet& setNumberOfColumns(unsigned long columns);

    // A metric by selector (VMA_ITEMSIZE, VMA_ITEMSPACING) as width and height.
    ISize metrics(const IEventData& selector) const;
    CValueSet& setMetrics(const IEventData& selector, const ISize& size);
    ISize itemSize() const;
    CValueSet& setItemSize(const ISize& size);
    ISize itemSpacing() const;
    CValueSet& setItemSpacing(const ISize& spacing);
    // The smallest size that shows every cell at the size its contents need.
    virtual ISize calcMinimumSize() const;

    Item item(unsigned long row, unsigned long column) const;
    // Writes the contents and the item style of an item; an empty item changes nothing.
    CValueSet& setItem(unsigned long row, unsigned long column, const Item& item);
    // Each makes the cell one of its kind, holding these contents.
    CValueSet& setItemContents(unsigned long row, unsigned long column, const IBitmapHandle& bitmap);
    CValueSet& setItemContents(unsigned long row, unsigned long column, const IPointerHandle& icon);
    CValueSet& setItemContents(unsigned long row, unsigned long column, const IString& text);
    CValueSet& setItemContents(unsigned long row, unsigned long column, const IColor& color);
    CValueSet& setItemContents(unsigned long row, unsigned long column, const IResourceId& resource, ItemType type);
    // The cell ends with exactly the item-style attributes of style.
    CValueSet& setItemStyle(unsigned long row, unsigned long column, const ItemStyle& style);
    // The raw messages: VM_SETITEMATTR and VM_SETITEM with this parameter 2.
    CValueSet& setItemAttributes(unsigned long row, unsigned long column, const IEventData& attributes);
    CValueSet& setItem(unsigned long row, unsigned long column, const IEventData& contents);
    // The cell's data: a handle, an RGB value or a colour index (IInvalidRequest
    // outside the dimensions).
    unsigned long itemHandle(unsigned long row, unsigned long column) const;

    CValueSet& setSelection(unsigned int row, unsigned int column);
    IPoint selection() const;
    unsigned long selectedRow() const;
    unsigned long selectedColumn() const;
    bool hasSelection() const;
    Item selectedItem() const;

    // The colour set on the control for an area, else the system's colour for it.
    IColor color(ColorArea area) const;
    CValueSet& setColor(ColorArea area, const IColor& color);

protected:
    void initialize(const IWindowHandle& handle);
    void initialize(const ISize& dimensions, unsigned long id, IWindow* parent, IWindow* owner,
                    const IRectangle& rect, const Style& style);

private:
    CValueSet& setStyleBit(unsigned long bit, bool set);
    // Sends a message that addresses a cell; a row or column that the message
    // cannot carry gets the answer of a cell outside the control.
    IEventData sendCellEvent(unsigned long eventId, unsigned long row, unsigned long column,
                             const IEventData& parameter2 = IEventData()) const;
    // Clears the kind attributes other than kind, then sets kind and the contents.
    CValueSet& setContents(unsigned long row, unsigned long column, unsigned short kind, const IEventData& contents);

    static Style s_defaultStyle;
};
