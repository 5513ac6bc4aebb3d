#pragma once
// Wrapping of description texts into pieces of a limited width, for the
// request log and the long descriptions of TIC files. A line breaks only
// beside a character that allows it, so words stay whole.

#include "IString.h"

#include <vector>

enum class LineBreakClass {
    word,         // part of a word: no break beside it
    breakAfter,   // a line may end after it; it stays on the line
    breakBefore,  // a line may end before it; it begins the next line
};

LineBreakClass LineBreakClassOf(unsigned char byte);

// The pieces of text, each at most limit bytes, broken at the last possible
// place within the limit. A stretch that offers no break within the limit
// stays whole however long it is. An empty text gives no piece.
std::vector<IString> WrapText(const IString& text, unsigned long limit);
