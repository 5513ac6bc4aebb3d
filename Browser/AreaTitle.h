#pragma once
// CAreaTitle: one file area of a list: its title and the 0-based line of its
// header line. The browser keeps them in a set ordered by title, the
// ISortedMap<CAreaTitle, IString>; titles are unique.

#include "IString.h"

#include <cstdint>

class CAreaTitle {
public:
    CAreaTitle() = default;
    CAreaTitle(const char* title, int32_t line) : Title(title), Line(line) {}

    bool operator==(const CAreaTitle& other) const { return Title == other.Title; }

    IString Title;
    int32_t Line = 0;
};

inline const IString& key(const CAreaTitle& title)
{
    return title.Title;
}
