#pragma once
// Code page 437, the PC code page in which the system keeps its text, and its
// conversion to and from Unicode (UTF-8) at the edges: screen, clipboard, terminal.
// Bytes 0 to 127 are ASCII; the upper half holds the umlauts and box characters.

#include "IString.h"

#include <string>

// The Unicode character of one code-page byte.
char32_t Cp437ToUnicode(unsigned char byte);

// The code-page byte of a Unicode character; substitute when it has none.
unsigned char UnicodeToCp437(char32_t character, unsigned char substitute = '?');

// Code-page bytes as UTF-8 text.
std::string FromCp437ToUtf8(const char* bytes, unsigned long length);
std::string FromCp437ToUtf8(const IString& bytes);

// UTF-8 text as code-page bytes; a character outside the code page and every byte
// of a malformed sequence become "?".
IString FromUtf8ToCp437(const char* utf8, unsigned long length);

// A UTF-8 source literal as the code-page bytes that reach files and screens:
// Cp437("für") is "f", 0x81, "r".
IString Cp437(const char* utf8);
