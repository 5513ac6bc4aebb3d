#pragma once
// CTextWindow: a window that shows text in a grid of equal character cells,
// like a text-mode screen. Rows count from the top of the window, columns from
// its left edge; every character takes one cell whatever its own width, and
// colours come from PC text attributes. It offers the primitives of a text
// screen (write a run, clear a block of cells, scroll a block by whole rows)
// and keeps no text: a derived view keeps the lines, paints and calls these
// primitives. All drawing goes through the window's presentation space into
// its backing image, at any time, not only while painting.

#include "ICanvas.h"
#include "IColor.h"
#include "IPresSpaceHandle.h"

#include <memory>
#include <vector>

class CTextWindowHandler;

class CTextWindow : public ICanvas {
public:
    // White on dark blue, with the metrics of the window's font. The object is
    // deleted with its window.
    CTextWindow(unsigned long id, IWindow* parent, IWindow* owner);
    ~CTextWindow() override;

    // Gives the window and its presentation space the font, then setFontVars.
    IWindow& setFont(const IFont& font) override;

    // Takes cell size and descender from the font of the presentation space,
    // then recounts rows and columns and rebuilds the character increments.
    virtual void setFontVars();
    // Counts the full and the partly visible rows and columns of the window.
    virtual void calcVisColsRows();

    virtual void SetBackColor(IColor::Color color) { m_backColor = color; }
    virtual void SetForeColor(IColor::Color color) { m_foreColor = color; }
    // Background from bits 4 to 6, foreground from bits 0 to 3.
    virtual void SetTextAttr(unsigned char attribute);

    // Writes length characters at a cell, one per cell, over their cells filled
    // with the background colour. setColours takes the window's colours into
    // the presentation space first (otherwise the ones last set there apply);
    // toRightEdge clears the rest of the row to the window's right edge too.
    // A length of 0 or less only fills: from the column to the right edge with
    // toRightEdge, nothing without it. A run is cut where the character
    // increments end (one more cell than the screen is wide).
    virtual void WriteLine(int row, int column, const char* text, int length, int setColours, int toRightEdge);
    virtual void WriteRow(int row, const char* text, int length, int setColours, int toRightEdge)
    {
        WriteLine(row, 0, text, length, setColours, toRightEdge);
    }
    // Move the cells of columns left to right and rows top to bottom (all
    // inclusive) up or down by count rows with one pixel copy. A non-negative
    // attribute fills the vacated rows with its background colour; a negative
    // one leaves them to the caller. A count of the block's height or more
    // moves nothing and vacates every row.
    virtual void ScrollUp(short left, short top, short right, short bottom, short count, short attribute);
    virtual void ScrollDown(short left, short top, short right, short bottom, short count, short attribute);
    // Fills the cells of columns left to right and rows top to bottom
    // (inclusive) with the background colour.
    virtual void ClearTextRect(short left, short top, short right, short bottom);

    // The window's new size; both non-zero recounts rows and columns.
    virtual void OnSize(unsigned short width, unsigned short height);
    // Hooks for derived windows: the window got (1) or lost (0) the focus; activation.
    virtual void OnFocus(int) {}
    virtual void OnActivate(int) {}

    int VisibleColumns() const { return m_visibleColumns; }
    int VisibleRows() const { return m_visibleRows; }
    int FullColumns() const { return m_fullColumns; }
    int FullRows() const { return m_fullRows; }
    long Descender() const { return m_descender; }
    long CellHeight() const { return m_cellHeight; }
    long CellWidth() const { return m_cellWidth; }
    const IPresSpaceHandle& PresSpace() const { return m_presSpace; }
    const IColor& BackColor() const { return m_backColor; }
    const IColor& ForeColor() const { return m_foreColor; }

private:
    void fillCells(short left, short top, short right, short bottom, const IColor& color);
    void scrollRows(short left, short top, short right, short bottom, short count, short attribute, bool up);

    int m_visibleColumns = 0;
    int m_visibleRows = 0;
    int m_fullColumns = 0;
    int m_fullRows = 0;
    long m_descender = 0;
    long m_cellHeight = 0;
    long m_cellWidth = 0;
    std::vector<long> m_increments;
    IPresSpaceHandle m_presSpace;
    IColor m_backColor = IColor::darkBlue;
    IColor m_foreColor = IColor::white;
    std::unique_ptr<CTextWindowHandler> m_handler;
};
