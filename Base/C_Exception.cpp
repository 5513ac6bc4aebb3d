/*
 * Each exception's constructor writes its text to standard output and flushes it; C_FaultText
 * builds a text from file, line and message.
 */
#include "C_Exception.h"

#include <cstdio>

C_Exception::C_Exception(const char* text)
    : m_text(text)
{
    std::fputs(m_text, stdout);
    std::fflush(stdout);
}

C_String C_FaultText(const char* file, int line, const char* message)
{
    C_String text("Datei ");
    text.Append(file).Append(", Zeile ").Append(long(line)).Append(":\n").Append(message);
    return text;
}
