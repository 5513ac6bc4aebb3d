#pragma once
// CColumnListBox: a list box whose items are drawn in columns. An item's text
// holds the column texts separated by CColumnListBox::separator (TAB); each
// column is drawn into its own horizontal range with its own text flags,
// optionally with grid lines between the columns and under the items.

#include "ListBoxColumn.h"

#include "IListBox.h"
#include "IListBoxDrawItemHandler.h"
#include "IPresSpaceHandle.h"
#include "IWindowHandle.h"

#include <vector>

class CColumnListBox : public IListBox, public IListBoxDrawItemHandler {
public:
    // Grid styles, added together.
    static constexpr unsigned long noLines = 1;
    static constexpr unsigned long vertLines = 2;   // a line at each column's separator position
    static constexpr unsigned long horzLines = 4;   // a line along the bottom of each item
    // The grid style of each new list box, and the column separator of item texts.
    static unsigned long defGridStyle;
    static char separator;

    // Wraps the list box of a dialog.
    CColumnListBox(unsigned long id, IWindow* parent);
    // A new list box.
    CColumnListBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                   const IListBox::Style& style = IListBox::defaultStyle());
    // Wraps the list box with this handle.
    explicit CColumnListBox(const IWindowHandle& handle);
    ~CColumnListBox() override;

    // Appends a column at offset pixels from the item's left edge.
    void addColumn(unsigned short offset, unsigned short width, unsigned long flags);
    void setNumberOfLines(unsigned short lines) { m_lines = lines; }
    void setGridStyle(unsigned long style) { m_gridStyle = style; }
    const std::vector<CListBoxColumn>& columns() const { return m_columns; }

    // Draws an item in the colours of its presentation space.
    void paintItem(IListBoxDrawItemEvent& event);
    // Draws the column texts of an item text into the item's rectangle.
    void drawItemText(const IPresSpaceHandle& space, const IRectangle& rect, const IString& text);

protected:
    bool setItemSize(IListBoxSizeItemEvent& event) override;
    bool selectItem(IListBoxDrawItemEvent& event) override;
    bool deselectItem(IListBoxDrawItemEvent& event) override;

private:
    void initialize();
    // The height of one line of text in the list box's font.
    long lineHeight() const;
    void paintInColors(IListBoxDrawItemEvent& event, const IColor& foreground, const IColor& background);

    std::vector<CListBoxColumn> m_columns;
    unsigned short m_lines = 1;
    unsigned long m_gridStyle;
};
