#pragma once
// IListBox: a list of text items, counted from 0. Each item can carry a
// handle (a number or a pointer) besides its text. A list box allows one
// selected item or, with multipleSelect, any number. An index that is not in
// the list raises IInvalidParameter.

#include "IBitStyle.h"
#include "IWindow.h"

class IListBox : public IWindow {
public:
    static constexpr long notFound = -1;

    using Style = IBitStyle<struct ListBoxStyleTag>;
    static constexpr Style multipleSelect{0x0001};
    // Items drawn by an IListBoxDrawItemHandler.
    static constexpr Style drawItem{0x0002};
    static Style defaultStyle() { return Style(); }

    // Wraps the list box of a dialog.
    IListBox(unsigned long id, IWindow* parent);
    // Wraps the list box with this handle.
    explicit IListBox(const IWindowHandle& handle);
    // A new list box in parent, reporting to owner.
    IListBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
             const Style& style = defaultStyle());

    unsigned long count() const;
    // Each returns the index of the new item.
    unsigned long addAsLast(const char* text);
    unsigned long addAsFirst(const char* text);
    unsigned long add(unsigned long index, const char* text);
    IListBox& remove(unsigned long index);
    IListBox& removeAll();
    IString itemText(unsigned long index) const;
    IListBox& setItemText(unsigned long index, const char* text);
    IListBox& setItemHandle(unsigned long index, unsigned long handle);
    unsigned long itemHandle(unsigned long index) const;

    // The first selected item, or notFound.
    long selection() const;
    unsigned long numberOfSelections() const;
    bool isSelected(unsigned long index) const;
    IListBox& select(unsigned long index, bool select = true);
    IListBox& deselect(unsigned long index) { return select(index, false); }
    IListBox& selectAll();
    IListBox& deselectAll();

    // The first visible item, and scrolling so that an item is the first.
    long top() const;
    IListBox& setTop(unsigned long index);

    IListBox& enableDrawItem(bool enable = true);
    bool isDrawItem() const;
    // The colours of selected items.
    IColor hiliteForegroundColor() const;
    IColor hiliteBackgroundColor() const;

protected:
    void checkIndex(unsigned long index) const;
};
