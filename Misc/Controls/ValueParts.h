#pragma once
// CValueParts: takes a settings value apart at its 0x01 bytes, one part after the
// other. When no 0x01 is left, the whole rest is the next part and every later
// part is empty.

#include "IString.h"

class CValueParts {
public:
    static const char separator = '\x01';

    explicit CValueParts(const char* value) : m_rest(value ? value : "") {}

    IString NextText();
    // The next part read like atol: 0 when it holds no digits.
    long NextNumber() { return NextText().asInt(); }
    // Everything not taken yet, further 0x01 bytes included.
    const char* Rest() const { return m_rest; }

private:
    const char* m_rest;
};
