#pragma once
// CSearchInfo: what the user asks a search for: up to five terms, how they
// combine, how each term is matched, and a few options. A browser keeps one
// for its find commands and the main window one for the global search; the
// search dialogs edit it in place and the searches work on copies.

#include "IString.h"

class CSearchInfo {
public:
    // How the terms combine (see CSearchTerms for the rules).
    static constexpr unsigned char opAND = 0;
    static constexpr unsigned char opOR = 1;
    static constexpr unsigned char opNOR = 2;
    static constexpr unsigned char opNAND = 3;
    static constexpr unsigned char opANDNOT = 4;

    // Option flags.
    static constexpr int ignoreCase = 0x01;
    // Terms are POSIX extended regular expressions; approximate matching
    // (Errors() >= 1) takes precedence.
    static constexpr int useRegExpr = 0x02;
    // Defined only: no search reads it, and the search dialog's OK clears it.
    static constexpr int useSoundex = 0x04;
    // A search started from the search dialog begins at the top of the list
    // instead of at the cursor line.
    static constexpr int searchEntireText = 0x08;
    // A line is matched by its first word, the file name, only.
    static constexpr int fileNames = 0x10;
    // Kept and shown by the search dialog; no search reads it.
    static constexpr int fullItems = 0x20;

    static constexpr int termCount = 5;
    // The errors that approximate matching chosen in a search window allows.
    static constexpr int dialogErrors = 2;

    // index 0 to 4 for the term slots 1 to 5.
    CSearchInfo& SetTerm(int index, const char* term)
    {
        m_terms[index] = term;
        return *this;
    }
    const IString& Term(int index) const { return m_terms[index]; }

    CSearchInfo& SetOp(unsigned char op)
    {
        m_op = op;
        return *this;
    }
    unsigned char Op() const { return m_op; }

    // Edit errors allowed for approximate matching; 0 means none.
    CSearchInfo& SetErrors(int errors)
    {
        m_errors = errors;
        return *this;
    }
    int Errors() const { return m_errors; }

    CSearchInfo& SetFlags(int flags)
    {
        m_flags = flags;
        return *this;
    }
    int Flags() const { return m_flags; }

private:
    IString m_terms[termCount];
    unsigned char m_op = opOR;
    int m_errors = 0;
    int m_flags = ignoreCase;
};
