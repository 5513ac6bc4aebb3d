#pragma once
// CBrowserColors: the eight colour pairs with which the browser paints a file list.
// A colour is a number of IColor::Color kept in one byte.

#include "IColor.h"

#include <cstdint>

class CBrowserColors {
public:
    // One pair: the background colour first, then the foreground colour.
    struct Pair {
        uint8_t background;
        uint8_t foreground;

        bool operator==(const Pair&) const = default;
    };

    // Black on white text, black on pale gray for the cursor, black on cyan for a
    // block, yellow highlights, red area headers, dark red names of requested
    // files and dark green names of the others.
    CBrowserColors();
    CBrowserColors(const CBrowserColors&) = default;
    CBrowserColors& operator=(const CBrowserColors&) = default;
    virtual ~CBrowserColors();

    // Each setter takes the background, then the foreground colour.
    CBrowserColors& SetTextColor(IColor::Color background, IColor::Color foreground);
    CBrowserColors& SetCursorColor(IColor::Color background, IColor::Color foreground);
    CBrowserColors& SetBlockColor(IColor::Color background, IColor::Color foreground);
    CBrowserColors& SetHilitColor(IColor::Color background, IColor::Color foreground);
    CBrowserColors& SetHilitCsrColor(IColor::Color background, IColor::Color foreground);
    CBrowserColors& SetAreaHdrColor(IColor::Color background, IColor::Color foreground);
    CBrowserColors& SetSelectedColor(IColor::Color background, IColor::Color foreground);
    CBrowserColors& SetFileNameColor(IColor::Color background, IColor::Color foreground);

    // Ordinary text of the list, and the window's own colours.
    Pair TextColor() const { return m_text; }
    // The line under the cursor.
    Pair CursorColor() const { return m_cursor; }
    // Lines of the marked block.
    Pair BlockColor() const { return m_block; }
    // Hilit and HilitCsr are kept and stored with the set; no window paints with them.
    Pair HilitColor() const { return m_hilit; }
    Pair HilitCsrColor() const { return m_hilitCsr; }
    // Lines whose first word cannot be a file name (area headers and the like).
    Pair AreaHdrColor() const { return m_areaHdr; }
    // Names of files in the request map.
    Pair SelectedColor() const { return m_selected; }
    // Names of the other files.
    Pair FileNameColor() const { return m_fileName; }

private:
    Pair m_text;
    Pair m_cursor;
    Pair m_block;
    Pair m_hilit;
    Pair m_hilitCsr;
    Pair m_areaHdr;
    Pair m_selected;
    Pair m_fileName;
};
