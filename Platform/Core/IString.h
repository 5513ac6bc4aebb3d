#pragma once
// IString: the system's byte string. It holds 8-bit code-page text (embedded NULs
// allowed), counts positions from 1 and answers 0 for "not found", orders strings
// by unsigned byte value and converts to `const char*` for the runtime library.

#include <climits>
#include <compare>
#include <concepts>
#include <cstdarg>
#include <string>

class IString {
public:
    IString() = default;
    IString(const char* text);                          // null gives the empty string
    IString(const void* bytes, unsigned long length);   // exactly these bytes, NULs included
    IString(char c);
    IString(unsigned char c);
    IString(signed char c);
    IString(int value);
    IString(unsigned value);
    IString(long value);
    IString(unsigned long value);
    IString(double value);                              // shortest text that reads back exactly

    // printf-style formatting into a new string.
    static IString format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static IString vformat(const char* fmt, va_list args);

    unsigned long length() const { return m_bytes.size(); }
    unsigned long size() const { return m_bytes.size(); }

    // The bytes followed by a NUL; valid until the string changes.
    operator const char*() const { return m_bytes.c_str(); }

    // The byte at a 1-based position; IInvalidParameter outside 1..length().
    char operator[](unsigned long pos) const;
    char& operator[](unsigned long pos);

    IString& operator+=(const IString& other);
    friend IString operator+(const IString& a, const IString& b);
    friend IString operator+(const IString& a, const char* b);
    friend IString operator+(const char* a, const IString& b);
    template <std::same_as<char> C>
    friend IString operator+(const IString& a, C b) { return a + IString(b); }
    template <std::same_as<char> C>
    friend IString operator+(C a, const IString& b) { return IString(a) + b; }

    // Byte order by unsigned value, case distinct; a prefix orders first.
    friend bool operator==(const IString& a, const IString& b);
    friend bool operator==(const IString& a, const char* b);
    friend std::strong_ordering operator<=>(const IString& a, const IString& b);
    friend std::strong_ordering operator<=>(const IString& a, const char* b);

    // The same order with "A" to "Z" folded to "a" to "z"; every other byte,
    // umlauts included, compares by value. The bounded form looks at no more
    // than the first maxLength bytes of each.
    static int compareIgnoringCase(const IString& a, const IString& b);
    static int compareIgnoringCase(const IString& a, const IString& b, unsigned long maxLength);

    // Up to length bytes from startPos on; a range past the end is filled with pad
    // when a length is given. Position 0 counts as 1.
    IString subString(unsigned long startPos) const;
    IString subString(unsigned long startPos, unsigned long length, char pad = ' ') const;

    // Position of the first occurrence at or after startPos; 0 when there is none
    // or the searched text is empty.
    unsigned long indexOf(const IString& text, unsigned long startPos = 1) const;
    unsigned long indexOf(char c, unsigned long startPos = 1) const;
    unsigned long indexOfIgnoringCase(const IString& text, unsigned long startPos = 1) const;
    // Position of the last occurrence that starts at or before startPos.
    unsigned long lastIndexOf(const IString& text, unsigned long startPos = ULONG_MAX) const;
    unsigned long lastIndexOf(char c, unsigned long startPos = ULONG_MAX) const;
    bool includes(const IString& text) const { return indexOf(text) != 0; }
    bool includes(char c) const { return indexOf(c) != 0; }

    // Removal of white space (blank, TAB, LF, VT, FF, CR) or of one given byte
    // at the ends; each changes this string and returns it.
    IString& strip();
    IString& stripLeading();
    IString& stripTrailing();
    IString& strip(char c);
    IString& stripLeading(char c);
    IString& stripTrailing(char c);

    // Removes count bytes from startPos on (fewer at the end of the string).
    IString& remove(unsigned long startPos, unsigned long count = ULONG_MAX);
    // Inserts text after the first index bytes (0: in front).
    IString& insert(const IString& text, unsigned long index = 0);
    // Replaces every occurrence of from, left to right, from startPos on.
    IString& change(const IString& from, const IString& to, unsigned long startPos = 1);

    // Case mapping of "A" to "Z" only; code-page letters keep their bytes.
    IString& upperCase();
    IString& lowerCase();

    // True when the string is not empty and every byte is "0" to "9".
    bool isDigits() const;

    // Numbers read like atol: white space skipped, one optional sign, the digits
    // up to the first other byte; 0 when there are none. Values beyond the
    // range saturate.
    long asInt() const;
    unsigned long asUnsigned() const;

private:
    explicit IString(std::string bytes) : m_bytes(std::move(bytes)) {}

    std::string m_bytes;
};
