#pragma once
// C_StringParser: cuts a text into pieces at delimiters, as a chain:
//
//     C_StringParser(line) >> key >> '=' >> value;
//
// ">> target" makes target the string that the next delimiter fills and gives
// it the whole rest of the text for now; ">> delimiter" then gives the target
// the text up to that delimiter and moves behind it. Copies of a parser share
// one parse state. A target must outlive the parser steps that fill it.

#include "C_String.h"

class C_StringParser {
public:
    explicit C_StringParser(const C_String& text);
    C_StringParser(const C_StringParser& other);
    C_StringParser& operator=(const C_StringParser&) = delete;
    ~C_StringParser();

    C_StringParser& operator>>(C_String& target);
    // Without a target set before, these change nothing.
    C_StringParser& operator>>(char delimiter);
    C_StringParser& operator>>(const char* delimiter);

private:
    struct State;
    void cut(long found, long delimiterLength);

    State* m_state;
};
