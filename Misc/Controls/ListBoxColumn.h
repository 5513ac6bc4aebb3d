#pragma once
// The columns of a column list box: where each one lies in an item, how its
// text is drawn, where the grid line after it goes, and how an item's text is
// cut into the column texts.

#include "IString.h"

#include <cstdint>
#include <vector>

struct CListBoxColumn {
    uint16_t offset;     // pixels from the item's left edge
    uint16_t width;      // pixels
    uint32_t flags;      // text drawing flags (DT_*)
    uint16_t separator;  // pixels from the item's left edge to the grid line after the column

    bool operator==(const CListBoxColumn&) const = default;
};

// Appends a column. Its grid line lies in the middle of the gap to the column
// before it, and so does that column's: the gap's half (toward zero) after each
// end. The first column's grid line lies 10 pixels after its end.
void AppendColumn(std::vector<CListBoxColumn>& columns, uint16_t offset, uint16_t width, uint32_t flags);

// The texts of count columns in an item text whose columns are separated by
// one separator byte. Two adjacent separators stand for one separator inside
// a column's text. Each column text loses its trailing white space; columns
// beyond the text's pieces get empty texts, and pieces beyond the last column
// are dropped.
std::vector<IString> SplitColumnTexts(const IString& text, char separator, std::size_t count);
