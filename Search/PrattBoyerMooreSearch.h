#pragma once
// CPrattBoyerMooreSearch: finds a term as a plain substring with a skip
// table: the byte under the end of the window decides how far the window
// jumps, and a whole window is compared only when that byte equals the
// term's last byte.

#include "GenericSearch.h"

#include <array>

class CPrattBoyerMooreSearch : public CGenericSearch {
public:
    void setPattern(const char* pattern) override;
    // The leftmost occurrence; null for an empty line and for a line shorter
    // than the term.
    const char* match(const char* line) override;

private:
    // For every byte value: the distance from the last occurrence of the
    // byte, as the case mode compares it, in the term to the term's end, the
    // term's length for bytes it does not hold. Folding is done here once, not
    // for every byte of every line.
    std::array<int, 256> m_skip{};
};
