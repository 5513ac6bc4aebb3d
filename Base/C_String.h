#pragma once
// C_String: the object library's text, a growable NUL-terminated 8-bit string
// whose positions count from 0. Searches answer notFound (-1) instead of
// failing; indexing outside the text throws C_AccessError. Each string owns its
// characters: copying copies the text.

#include "C_Base.h"
#include "C_Buffer.h"

class C_String : public C_Base {
public:
    static constexpr int notFound = -1;
    static constexpr int eos = -1;      // start of a backward search: the last character
    static constexpr int padLeft = 0;   // Resize: text right-aligned
    static constexpr int padCenter = 1;
    static constexpr int padRight = 2;  // Resize: text left-aligned

    C_String();
    C_String(const C_String& other);
    C_String(const char* text);         // a null pointer gives the empty text
    C_String(long value);               // "%ld"
    C_String(unsigned long value);      // "%lu"

    C_String& operator=(const C_String& other);
    C_String& operator=(const char* text);
    C_String& operator=(char c);
    C_String& operator=(long value);
    C_String& operator=(unsigned long value);
    C_String& operator=(float value);   // "%f"
    C_String& operator=(double value);  // "%f"

    operator const char*() const { return m_buffer.Data(); }
    long Length() const { return m_length; }

    // The character at pos as 0..255; C_AccessError outside 0..Length() - 1.
    int operator[](int pos) const;
    // 1 when s begins with this string's text: only this string's length is
    // compared, so "abc" == "abcdef" holds.
    bool operator==(const char* s) const;
    int Compare(const char* s) const;   // strcmp

    // At most n characters from pos (a negative pos counts as 0).
    C_String SubString(int pos, int n) const;
    C_String SubString(int pos) const;
    C_String Left(int n) const;
    C_String Right(int n) const;
    C_String Reverse() const;

    // Forward searches from pos; notFound when pos lies outside the text.
    int Find(int c, int pos) const;
    int Find(const char* s, int pos) const;
    int FindOneOf(const char* set, int pos) const;
    // Backward searches from pos down to 0; eos or a pos at or beyond the end
    // starts at the last character. RevFind of a text finds the last
    // occurrence that lies wholly within 0..pos.
    int RevFind(int c, int pos) const;
    int RevFind(const char* s, int pos) const;
    int RevFindOneOf(const char* set, int pos) const;

    // strtol, strtoul (base 10) and strtod of the text: 0 when no digits come,
    // the largest value of the type on overflow.
    long AsLong() const;
    unsigned long AsULong() const;
    double AsDouble() const;

    C_String& Append(const C_String& s);
    C_String& Append(const char* s);
    C_String& Append(char c);
    C_String& Append(long value);
    C_String& Append(unsigned long value);

    // Replaces the character at pos; C_AccessError outside 0..Length() - 1.
    C_String& SetAt(int pos, int c);
    // Overwrites from pos, growing as needed; a gap behind the old end is
    // filled with blanks. A negative pos throws C_AccessError.
    C_String& SetAt(int pos, const char* s);
    // Inserts before pos (0..Length(); Length() appends); any other pos
    // changes nothing.
    C_String& InsertAt(int pos, const char* s);
    // Removes n characters from pos, to the end when n is 0 or less or more
    // than remain; a pos outside the text changes nothing.
    C_String& Remove(int pos, int n);
    C_String& Replace(int c, int r);
    // Every occurrence of old, left to right without overlap; the inserted
    // text is not searched again. An empty old changes nothing.
    C_String& Replace(const char* old, const char* s);
    C_String& StripLeading(int c);
    C_String& StripTrailing(int c);
    // Cuts to n characters, or pads to n with pad: before the text (padLeft),
    // after it (padRight) or split with the smaller half before (any other
    // mode). A negative n changes nothing.
    C_String& Resize(int n, int pad, int mode);
    // The text centred in width blanks, the odd blank after it; a narrower
    // width keeps the middle characters, the odd one cut at the end. A
    // negative width changes nothing.
    C_String& Center(int width);
    // The text n times; n of 1 or less changes nothing.
    C_String& operator*=(int n);
    // Only A to Z and a to z change: the library works on code-page text in
    // the "C" locale.
    C_String& ToLower();
    C_String& ToUpper();
    // Replaces the text with the printf-style rendering, however long.
    C_String& Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

private:
    C_String& assign(const char* s, long n);
    C_String& append(const char* s, long n);
    char* text() { return m_buffer.Data(); }

    C_Buffer m_buffer;
    long m_length = 0;
};

C_String operator+(const C_String& a, const C_String& b);
C_String operator+(const C_String& a, const char* b);
C_String operator+(const C_String& a, char b);
C_String operator+(const C_String& a, long b);
C_String operator+(const C_String& a, unsigned long b);
