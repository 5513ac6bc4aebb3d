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
    // For every byte value (after folding): the distance from its last
    // occurrence in the term to the term's end, the term's length for bytes
    // it does not hold.
    std::array<int, 256> m_skip{};
};
