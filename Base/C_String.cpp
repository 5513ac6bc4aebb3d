/*
 * Keeps a NUL-terminated text in a growing buffer, with its length held apart in m_length. Every
 * change ends in assign, append or a direct buffer edit that writes the NUL again. Index errors in
 * operator[] and SetAt throw C_AccessError. Searches give notFound, and edits with an out-of-range
 * position leave the string as it is. Null text arguments count as empty through orEmpty.
 */
#include "C_String.h"

#include "C_Exception.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

const char* const invalidIndex = "Ungültiger String-Index.";

const char* orEmpty(const char* s)
{
    return s ? s : "";
}

bool inSet(const char* set, long setLength, char c)
{
    return std::memchr(set, c, setLength) != nullptr;
}

} // namespace

C_String::C_String()
{
    assign("", 0);
}

C_String::C_String(const C_String& other)
    : C_Base()
{
    assign(other.m_buffer.Data(), other.m_length);
}

C_String::C_String(const char* text)
{
    text = orEmpty(text);
    assign(text, std::strlen(text));
}

C_String::C_String(long value)
{
    Format("%ld", value);
}

C_String::C_String(unsigned long value)
{
    Format("%lu", value);
}

C_String& C_String::operator=(const C_String& other)
{
    return assign(other.m_buffer.Data(), other.m_length);
}

C_String& C_String::operator=(const char* text)
{
    text = orEmpty(text);
    return assign(text, std::strlen(text));
}

C_String& C_String::operator=(char c)
{
    return assign(&c, c ? 1 : 0);
}

C_String& C_String::operator=(long value)
{
    return Format("%ld", value);
}

C_String& C_String::operator=(unsigned long value)
{
    return Format("%lu", value);
}

C_String& C_String::operator=(float value)
{
    return Format("%f", double(value));
}

C_String& C_String::operator=(double value)
{
    return Format("%f", value);
}

int C_String::operator[](int pos) const
{
    if (pos < 0 || pos >= m_length)
        throw C_AccessError(C_FAULT_TEXT(invalidIndex));
    // Cast to unsigned char, so bytes above 127 come back non-negative.
    return static_cast<unsigned char>(m_buffer.Data()[pos]);
}

bool C_String::operator==(const char* s) const
{
    return std::strncmp(m_buffer.Data(), orEmpty(s), m_length) == 0;
}

int C_String::Compare(const char* s) const
{
    return std::strcmp(m_buffer.Data(), orEmpty(s));
}

C_String C_String::SubString(int pos, int n) const
{
    // A negative pos starts at 0, and n is cut to what is left: "abcdef".SubString(4, 5) gives
    // "ef".
    if (pos < 0)
        pos = 0;
    C_String result;
    if (pos < m_length && n > 0)
        result.assign(m_buffer.Data() + pos, n < m_length - pos ? n : m_length - pos);
    return result;
}

C_String C_String::SubString(int pos) const
{
    return SubString(pos, INT_MAX);
}

C_String C_String::Left(int n) const
{
    return SubString(0, n);
}

C_String C_String::Right(int n) const
{
    if (n <= 0)
        return C_String();
    // "abcdef".Right(2) is SubString(4, 2), "ef"; an n of the full length or more gives a copy.
    return n >= m_length ? *this : SubString(int(m_length - n), n);
}

C_String C_String::Reverse() const
{
    C_String result(*this);
    char* t = result.text();
    for (long i = 0, j = m_length - 1; i < j; ++i, --j) {
        char c = t[i];
        t[i] = t[j];
        t[j] = c;
    }
    return result;
}

int C_String::Find(int c, int pos) const
{
    // This also covers the empty string, where no pos is valid.
    if (pos < 0 || pos >= m_length)
        return notFound;
    const char* t = m_buffer.Data();
    auto hit = static_cast<const char*>(std::memchr(t + pos, c, m_length - pos));
    return hit ? int(hit - t) : notFound;
}

int C_String::Find(const char* s, int pos) const
{
    if (!s || !*s || pos < 0 || pos >= m_length)
        return notFound;
    const char* t = m_buffer.Data();
    const char* hit = std::strstr(t + pos, s);
    return hit ? int(hit - t) : notFound;
}

int C_String::FindOneOf(const char* set, int pos) const
{
    if (pos < 0 || pos >= m_length)
        return notFound;
    set = orEmpty(set);
    long setLength = std::strlen(set);
    const char* t = m_buffer.Data();
    for (long i = pos; i < m_length; ++i)
        if (inSet(set, setLength, t[i]))
            return int(i);
    return notFound;
}

namespace {

// The first position a backward search looks at, or -1 when it looks at none.
long backwardStart(int pos, long length)
{
    // eos, or a pos at or past the end, starts at the last character; pos 10 on a length of 4
    // starts at 3. Any other negative pos searches nothing.
    if (pos == C_String::eos || pos >= length)
        return length - 1;
    return pos < 0 ? -1 : pos;
}

} // namespace

int C_String::RevFind(int c, int pos) const
{
    const char* t = m_buffer.Data();
    for (long i = backwardStart(pos, m_length); i >= 0; --i)
        if (t[i] == char(c))
            return int(i);
    return notFound;
}

int C_String::RevFind(const char* s, int pos) const
{
    long n = std::strlen(orEmpty(s));
    if (n == 0)
        return notFound;
    const char* t = m_buffer.Data();
    // The match must end at or before the start position: on a length of 6 with eos, "ab" is first
    // tried at 4. A pattern longer than the text makes i negative, so nothing is compared.
    for (long i = backwardStart(pos, m_length) - n + 1; i >= 0; --i)
        if (std::memcmp(t + i, s, n) == 0)
            return int(i);
    return notFound;
}

int C_String::RevFindOneOf(const char* set, int pos) const
{
    set = orEmpty(set);
    long setLength = std::strlen(set);
    const char* t = m_buffer.Data();
    for (long i = backwardStart(pos, m_length); i >= 0; --i)
        if (inSet(set, setLength, t[i]))
            return int(i);
    return notFound;
}

long C_String::AsLong() const
{
    // Base 10; reading stops at the first character that cannot belong to the number, and text
    // with no number gives 0.
    return std::strtol(m_buffer.Data(), nullptr, 10);
}

unsigned long C_String::AsULong() const
{
    return std::strtoul(m_buffer.Data(), nullptr, 10);
}

double C_String::AsDouble() const
{
    return std::strtod(m_buffer.Data(), nullptr);
}

C_String& C_String::Append(const C_String& s)
{
    return append(s.m_buffer.Data(), s.m_length);
}

C_String& C_String::Append(const char* s)
{
    s = orEmpty(s);
    return append(s, std::strlen(s));
}

C_String& C_String::Append(char c)
{
    // A NUL character appends nothing, as operator=(char) does for assignment.
    return append(&c, c ? 1 : 0);
}

C_String& C_String::Append(long value)
{
    return Append(C_String(value));
}

C_String& C_String::Append(unsigned long value)
{
    return Append(C_String(value));
}

C_String& C_String::SetAt(int pos, int c)
{
    if (pos < 0 || pos >= m_length)
        throw C_AccessError(C_FAULT_TEXT(invalidIndex));
    text()[pos] = char(c);
    return *this;
}

C_String& C_String::SetAt(int pos, const char* s)
{
    if (pos < 0)
        throw C_AccessError(C_FAULT_TEXT(invalidIndex));
    // With pos past the end, the gap is filled with spaces: "ab".SetAt(4, "x") gives "ab  x". The
    // buffer is first terminated at end 5, then 2 spaces are filled at 2, then "x" is written at
    // 4.
    const C_String copy(s); // s may point into this string, which can move as it grows
    long end = pos + copy.m_length;
    if (end > m_length)
        m_buffer.SetAt(end, 0);
    if (pos > m_length)
        m_buffer.Fill(' ', pos - m_length, m_length);
    m_buffer.WriteTo(copy.m_buffer.Data(), copy.m_length, pos);
    if (end > m_length)
        m_length = end;
    return *this;
}

C_String& C_String::InsertAt(int pos, const char* s)
{
    if (pos < 0 || pos > m_length)
        return *this;
    // Both parts are copied before assign cuts this string at pos; a pos equal to the length
    // appends.
    const C_String copy(s);
    const C_String tail(SubString(pos));
    assign(m_buffer.Data(), pos);
    return Append(copy).Append(tail);
}

C_String& C_String::Remove(int pos, int n)
{
    if (pos < 0 || pos >= m_length)
        return *this;
    // An n of 0 or less, or one past the end, removes through the end. The move takes the NUL as
    // well: "abcdef".Remove(1, 2) moves 4 bytes from 3 to 1, giving "adef".
    if (n <= 0 || n > m_length - pos)
        n = int(m_length - pos);
    m_buffer.Move(pos, pos + n, m_length - pos - n + 1);
    m_length -= n;
    return *this;
}

C_String& C_String::Replace(int c, int r)
{
    char* t = text();
    for (long i = 0; i < m_length; ++i)
        if (t[i] == char(c))
            t[i] = char(r);
    return *this;
}

C_String& C_String::Replace(const char* old, const char* s)
{
    long oldLength = std::strlen(orEmpty(old));
    if (oldLength == 0)
        return *this;
    C_String result;
    const char* t = m_buffer.Data();
    long pos = 0;
    // The search resumes behind each replaced occurrence, so the new text is never searched again:
    // in "aaa", replacing "aa" with "b" gives "ba". A null s removes the occurrences.
    while (const char* hit = std::strstr(t + pos, old)) {
        result.append(t + pos, hit - t - pos).Append(s);
        pos = hit - t + oldLength;
    }
    result.append(t + pos, m_length - pos);
    return *this = result;
}

C_String& C_String::StripLeading(int c)
{
    const char* t = m_buffer.Data();
    long n = 0;
    while (n < m_length && t[n] == char(c))
        ++n;
    return assign(t + n, m_length - n);
}

C_String& C_String::StripTrailing(int c)
{
    long n = m_length;
    while (n > 0 && text()[n - 1] == char(c))
        --n;
    return assign(text(), n);
}

C_String& C_String::Resize(int n, int pad, int mode)
{
    if (n < 0)
        return *this;
    if (n <= m_length)
        return assign(text(), n);
    long padding = n - m_length;
    // padLeft puts all padding in front, padRight none, any other mode half, rounded down: "ab"
    // resized to 5 with '*' centred gets 1 in front, giving "*ab**".
    long before = mode == padLeft ? padding : mode == padRight ? 0 : padding / 2;
    // The buffer is grown to n first, then the text is moved right by before, then the front and
    // the back are padded.
    m_buffer.SetAt(n, 0);
    m_buffer.Move(before, 0, m_length);
    m_buffer.Fill(pad, before, 0);
    m_buffer.Fill(pad, padding - before, before + m_length);
    m_length = n;
    return *this;
}

C_String& C_String::Center(int width)
{
    if (width < 0)
        return *this;
    // Too long a text keeps its middle: "abcdef" centred in 2 starts at (6 - 2) / 2 = 2, giving
    // "cd".
    if (width < m_length)
        return assign(text() + (m_length - width) / 2, width);
    return Resize(width, ' ', padCenter);
}

C_String& C_String::operator*=(int n)
{
    if (n <= 1 || m_length == 0)
        return *this;
    // Checked before multiplying, so that m_length * n and its NUL still fit in a long.
    if (m_length > (LONG_MAX - 1) / n)
        throw C_Exception(C_FAULT_TEXT("Zuwenig Speicher."));
    long total = m_length * n;
    // Grown to the full length before the copies, so each copy reads the first m_length characters
    // through text() after any move. "abc" times 3 writes them at 3 and 6.
    m_buffer.SetAt(total, 0);
    for (long pos = m_length; pos < total; pos += m_length)
        m_buffer.WriteTo(text(), m_length, pos);
    m_length = total;
    return *this;
}

C_String& C_String::ToLower()
{
    char* t = text();
    // Only the ASCII letters A to Z change; all other bytes stay as they are.
    for (long i = 0; i < m_length; ++i)
        if (t[i] >= 'A' && t[i] <= 'Z')
            t[i] = char(t[i] - 'A' + 'a');
    return *this;
}

C_String& C_String::ToUpper()
{
    char* t = text();
    for (long i = 0; i < m_length; ++i)
        if (t[i] >= 'a' && t[i] <= 'z')
            t[i] = char(t[i] - 'a' + 'A');
    return *this;
}

C_String& C_String::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    va_list measure;
    // The first vsnprintf uses up its va_list, so the measuring pass works on a copy and args
    // stays for the real rendering.
    va_copy(measure, args);
    int needed = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    // A format error counts as an empty result.
    if (needed < 0)
        needed = 0;
    // The rendering may use this string's own text, so it is made apart first.
    std::unique_ptr<char[]> work(new (std::nothrow) char[needed + 1]);
    if (!work) {
        va_end(args);
        throw C_AllocError("");
    }
    work[0] = '\0';
    std::vsnprintf(work.get(), needed + 1, fmt, args);
    va_end(args);
    return assign(work.get(), needed);
}

// Writes n characters and the terminating NUL from position 0; s may point
// into this string.
C_String& C_String::assign(const char* s, long n)
{
    m_buffer.WriteTo(s, n, 0);
    // Terminated after the copy, which may have read from this string's own text.
    m_buffer.SetAt(n, 0);
    m_length = n;
    return *this;
}

C_String& C_String::append(const char* s, long n)
{
    // The new text is written at the old end, and then the NUL moves behind it.
    m_buffer.WriteTo(s, n, m_length);
    m_buffer.SetAt(m_length + n, 0);
    m_length += n;
    return *this;
}

C_String operator+(const C_String& a, const C_String& b)
{
    // Each operator+ copies the left operand and appends to the copy, so neither operand changes.
    return C_String(a).Append(b);
}

C_String operator+(const C_String& a, const char* b)
{
    return C_String(a).Append(b);
}

C_String operator+(const C_String& a, char b)
{
    return C_String(a).Append(b);
}

C_String operator+(const C_String& a, long b)
{
    return C_String(a).Append(b);
}

C_String operator+(const C_String& a, unsigned long b)
{
    return C_String(a).Append(b);
}
