#pragma once
// The object library's exceptions. Building one writes its text to standard
// output at once and flushes it, so the text reaches the user even when the
// exception is never caught and ends the program. Copies (a catch by value)
// do not write again. Nothing in the library catches them.

#include "C_Base.h"
#include "C_String.h"

class C_Exception : public C_Base {
public:
    explicit C_Exception(const char* text);

    const C_String& Text() const { return m_text; }

private:
    C_String m_text;
};

// A bad position, or a read past the end.
class C_AccessError : public C_Exception {
public:
    using C_Exception::C_Exception;
};

// A work area could not be allocated.
class C_AllocError : public C_Exception {
public:
    using C_Exception::C_Exception;
};

// A condition checked by C_ASSERT did not hold.
class C_AssertionFailed : public C_Exception {
public:
    using C_Exception::C_Exception;
};

// The operating system rejected a parameter.
class C_InvalidParameter : public C_Exception {
public:
    using C_Exception::C_Exception;
};

// The text of an exception thrown at a fault the library detects:
// "Datei <source file>, Zeile <line>:\n<message>".
C_String C_FaultText(const char* file, int line, const char* message);
#define C_FAULT_TEXT(message) C_FaultText(__FILE_NAME__, __LINE__, (message))
