#pragma once
// TextWidths: the widths of the 256 characters of the code page in one font,
// taken from the font's metrics once, so that the width of a text is a sum
// instead of a layout of the text. Lists size their columns and items by it.

#include <QFont>

#include <array>

class TextWidths {
public:
    explicit TextWidths(const QFont& font);

    // The widths of a font, made at its first use and kept.
    static const TextWidths& of(const QFont& font);

    // The width of a code-page text up to its first NUL, in pixels. It is at
    // least the width Qt lays the text out in, unless the font's kerning
    // moves a pair apart (a fraction of a pixel in the few fonts that do).
    // A tab counts as a whole tab stop.
    qreal width(const char* text) const;

private:
    std::array<qreal, 256> m_advances{};
};
