#pragma once
// CBookmark: a named line of a list, counted from 0. The browser keeps its
// bookmarks in a set keyed and ordered by line, the ISortedMap<CBookmark,
// long>; a line has at most one bookmark.

#include "IString.h"

#include <cstdint>

class CBookmark {
public:
    CBookmark() = default;
    explicit CBookmark(int32_t line, const char* text = "") : Line(line), Text(text) {}

    bool operator==(const CBookmark& other) const { return Line == other.Line; }

    int32_t Line = 0;
    IString Text;
};

inline long key(const CBookmark& bookmark)
{
    return bookmark.Line;
}
