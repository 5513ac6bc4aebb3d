#pragma once
// CFuzzySearch: finds a term approximately, allowing up to a number of edit
// errors (a substituted, an inserted or a deleted byte each count one). A
// term of no more bytes than errors allowed matches every non-empty line.

#include "ApproximateMatch.h"
#include "GenericSearch.h"

#include <memory>
#include <optional>

class CFuzzySearch : public CGenericSearch {
public:
    void setMaxErrors(int k) { m_maxErrors = k; }
    int MaxErrors() const { return m_maxErrors; }

    void setPattern(const char* pattern) override;
    // The start of the first approximate occurrence (the one that ends
    // first); null for an empty line.
    const char* match(const char* line) override;

private:
    int m_maxErrors = 100;
    std::unique_ptr<int[]> m_rows;
    // Set for terms short enough for the bit-parallel test, which finds out
    // fast whether a line holds the term; the table then finds where.
    std::optional<CBitParallelPattern> m_bits;
};
