/*
 * Implements IString over a std::string of raw bytes. Each call converts between the class's
 * 1-based positions and 0-for-not-found answers and the 0-based offsets and npos of std::string.
 * Helpers in the unnamed namespace supply ASCII-only case folding, the white-space test, unsigned
 * byte comparison and an atol-style number reader that asInt and asUnsigned share. The searching,
 * stripping and editing methods that take a position convert it with ZeroBased, so 0 behaves as 1
 * except in lastIndexOf. Mutating methods return *this so calls chain, as strip does.
 */
#include "IString.h"

#include "IException.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

unsigned char FoldCase(unsigned char c)
{
    // Only ASCII 'A' to 'Z' move, by 32; bytes 128 to 255 come back unchanged, so code-page
    // letters stay distinct.
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

bool IsWhiteSpace(char c)
{
    // '\t' to '\r' is the byte range 9 to 13: TAB, LF, VT, FF and CR.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int CompareBytes(const char* a, std::size_t lengthA, const char* b, std::size_t lengthB)
{
    // memcmp compares bytes as unsigned char, which gives the unsigned order; when the shared
    // prefix is equal, the shorter string orders first, so "ab" < "abc".
    const std::size_t common = lengthA < lengthB ? lengthA : lengthB;
    if (common != 0) {
        if (int diff = std::memcmp(a, b, common); diff != 0)
            return diff;
    }
    return lengthA < lengthB ? -1 : lengthA > lengthB ? 1 : 0;
}

int CompareFolded(const std::string& a, const std::string& b, std::size_t maxLength)
{
    // Both lengths are cut to maxLength before comparing, so with maxLength 2 "ABc" and "abd"
    // compare equal; npos leaves them uncut.
    const std::size_t lengthA = a.size() < maxLength ? a.size() : maxLength;
    const std::size_t lengthB = b.size() < maxLength ? b.size() : maxLength;
    for (std::size_t i = 0; i < lengthA && i < lengthB; ++i) {
        // FoldCase returns unsigned char, so the difference follows unsigned byte values: 0xE4
        // against 'a' (0x61) is positive.
        int diff = FoldCase(a[i]) - FoldCase(b[i]);
        if (diff != 0)
            return diff;
    }
    return lengthA < lengthB ? -1 : lengthA > lengthB ? 1 : 0;
}

std::strong_ordering ToOrdering(int diff)
{
    return diff < 0 ? std::strong_ordering::less
                    : diff > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

// Sign and magnitude as atol reads them; the magnitude saturates at ULONG_MAX.
unsigned long ParseNumber(const std::string& bytes, bool& negative)
{
    std::size_t i = 0;
    while (i < bytes.size() && IsWhiteSpace(bytes[i]))
        ++i;
    negative = false;
    if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-'))
        negative = bytes[i++] == '-';
    unsigned long magnitude = 0;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
        unsigned long digit = bytes[i] - '0';
        // magnitude * 10 + digit would pass ULONG_MAX exactly when magnitude exceeds (ULONG_MAX -
        // digit) / 10; once saturated, every later digit keeps it at ULONG_MAX.
        if (magnitude > (ULONG_MAX - digit) / 10)
            magnitude = ULONG_MAX;
        else
            magnitude = magnitude * 10 + digit;
    }
    return magnitude;
}

// Zero-based start of a 1-based position; position 0 counts as 1.
std::size_t ZeroBased(unsigned long pos)
{
    return pos == 0 ? 0 : pos - 1;
}

} // namespace

IString::IString(const char* text) : m_bytes(text ? text : "") {}

IString::IString(const void* bytes, unsigned long length)
    : m_bytes(static_cast<const char*>(bytes), length)
{
}

IString::IString(char c) : m_bytes(1, c) {}
IString::IString(unsigned char c) : m_bytes(1, static_cast<char>(c)) {}
IString::IString(signed char c) : m_bytes(1, static_cast<char>(c)) {}
IString::IString(int value) : m_bytes(std::to_string(value)) {}
IString::IString(unsigned value) : m_bytes(std::to_string(value)) {}
IString::IString(long value) : m_bytes(std::to_string(value)) {}
IString::IString(unsigned long value) : m_bytes(std::to_string(value)) {}

IString::IString(double value)
{
    char buffer[32];
    // Tries 1 to 17 significant digits and keeps the first text that strtod reads back as the same
    // value: 0.1 stops at "0.1", while a value that never compares equal, such as NaN, ends with
    // the text written at precision 17.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    m_bytes = buffer;
}

IString IString::format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    IString result = vformat(fmt, args);
    va_end(args);
    return result;
}

IString IString::vformat(const char* fmt, va_list args)
{
    va_list probe;
    // vsnprintf consumes a va_list, so the size probe runs on a copy and the original stays usable
    // for the real write.
    va_copy(probe, args);
    int needed = std::vsnprintf(nullptr, 0, fmt, probe);
    va_end(probe);
    // A negative result is an encoding error and zero is an empty output; both give the empty
    // string.
    if (needed <= 0)
        return IString();
    // One extra byte holds the NUL that vsnprintf writes; the resize then drops it.
    std::string bytes(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(bytes.data(), bytes.size(), fmt, args);
    bytes.resize(static_cast<std::size_t>(needed));
    return IString(std::move(bytes));
}

char IString::operator[](unsigned long pos) const
{
    // Positions are 1-based, so 0 and anything past length() are rejected before pos - 1 is taken.
    if (pos == 0 || pos > m_bytes.size())
        ITHROW(IInvalidParameter("pos >= 1 && pos <= length()", 0, IException::recoverable));
    return m_bytes[pos - 1];
}

char& IString::operator[](unsigned long pos)
{
    if (pos == 0 || pos > m_bytes.size())
        ITHROW(IInvalidParameter("pos >= 1 && pos <= length()", 0, IException::recoverable));
    return m_bytes[pos - 1];
}

IString& IString::operator+=(const IString& other)
{
    m_bytes += other.m_bytes;
    return *this;
}

IString operator+(const IString& a, const IString& b)
{
    return IString(a.m_bytes + b.m_bytes);
}

IString operator+(const IString& a, const char* b)
{
    // A null pointer counts as the empty string, as in the char* constructor.
    return IString(a.m_bytes + (b ? b : ""));
}

IString operator+(const char* a, const IString& b)
{
    return IString((a ? a : "") + b.m_bytes);
}

bool operator==(const IString& a, const IString& b)
{
    return a.m_bytes == b.m_bytes;
}

bool operator==(const IString& a, const char* b)
{
    // The pointer is read up to its first NUL, so a string holding an embedded NUL never equals
    // it.
    return a.m_bytes == (b ? b : "");
}

std::strong_ordering operator<=>(const IString& a, const IString& b)
{
    return ToOrdering(CompareBytes(a.m_bytes.data(), a.m_bytes.size(), b.m_bytes.data(),
                                   b.m_bytes.size()));
}

std::strong_ordering operator<=>(const IString& a, const char* b)
{
    if (!b)
        b = "";
    return ToOrdering(CompareBytes(a.m_bytes.data(), a.m_bytes.size(), b, std::strlen(b)));
}

int IString::compareIgnoringCase(const IString& a, const IString& b)
{
    return CompareFolded(a.m_bytes, b.m_bytes, std::string::npos);
}

int IString::compareIgnoringCase(const IString& a, const IString& b, unsigned long maxLength)
{
    return CompareFolded(a.m_bytes, b.m_bytes, maxLength);
}

IString IString::subString(unsigned long startPos) const
{
    const std::size_t start = ZeroBased(startPos);
    // A start past the end gives the empty string here; substr would throw out_of_range instead.
    if (start >= m_bytes.size())
        return IString();
    return IString(m_bytes.substr(start));
}

IString IString::subString(unsigned long startPos, unsigned long length, char pad) const
{
    const std::size_t start = ZeroBased(startPos);
    // substr clamps length to the bytes that remain, and resize then pads with pad:
    // "abc".subString(2, 4, '*') is "bc**", and a start past the end gives length pad bytes.
    std::string bytes = start < m_bytes.size() ? m_bytes.substr(start, length) : std::string();
    bytes.resize(length, pad);
    return IString(std::move(bytes));
}

unsigned long IString::indexOf(const IString& text, unsigned long startPos) const
{
    // An empty pattern answers 0, although std::string::find would match it at the start position.
    if (text.m_bytes.empty())
        return 0;
    const std::size_t found = m_bytes.find(text.m_bytes, ZeroBased(startPos));
    return found == std::string::npos ? 0 : found + 1;
}

unsigned long IString::indexOf(char c, unsigned long startPos) const
{
    const std::size_t found = m_bytes.find(c, ZeroBased(startPos));
    return found == std::string::npos ? 0 : found + 1;
}

unsigned long IString::indexOfIgnoringCase(const IString& text, unsigned long startPos) const
{
    const std::size_t patternLength = text.m_bytes.size();
    // No match is possible when the pattern is empty or longer than the string.
    if (patternLength == 0 || patternLength > m_bytes.size())
        return 0;
    // Tries each start from ZeroBased(startPos) on while the pattern still fits, comparing folded
    // bytes: in "xAbC", "abc" matches at offset 1 and the answer is 2.
    for (std::size_t i = ZeroBased(startPos); i + patternLength <= m_bytes.size(); ++i) {
        std::size_t j = 0;
        while (j < patternLength && FoldCase(m_bytes[i + j]) == FoldCase(text.m_bytes[j]))
            ++j;
        if (j == patternLength)
            return i + 1;
    }
    return 0;
}

unsigned long IString::lastIndexOf(const IString& text, unsigned long startPos) const
{
    // Unlike the forward searches, a startPos of 0 answers 0 here instead of counting as 1.
    if (text.m_bytes.empty() || startPos == 0)
        return 0;
    // rfind takes the last allowed start offset; the default ULONG_MAX gives ULONG_MAX - 1, which
    // rfind treats as the end of the string.
    const std::size_t found = m_bytes.rfind(text.m_bytes, startPos - 1);
    return found == std::string::npos ? 0 : found + 1;
}

unsigned long IString::lastIndexOf(char c, unsigned long startPos) const
{
    if (startPos == 0)
        return 0;
    const std::size_t found = m_bytes.rfind(c, startPos - 1);
    return found == std::string::npos ? 0 : found + 1;
}

IString& IString::strip()
{
    // Either order gives the same result; stripping the trailing end first leaves fewer bytes for
    // the leading erase to move.
    return stripTrailing().stripLeading();
}

IString& IString::stripLeading()
{
    std::size_t i = 0;
    while (i < m_bytes.size() && IsWhiteSpace(m_bytes[i]))
        ++i;
    m_bytes.erase(0, i);
    return *this;
}

IString& IString::stripTrailing()
{
    std::size_t end = m_bytes.size();
    while (end > 0 && IsWhiteSpace(m_bytes[end - 1]))
        --end;
    m_bytes.resize(end);
    return *this;
}

IString& IString::strip(char c)
{
    return stripTrailing(c).stripLeading(c);
}

IString& IString::stripLeading(char c)
{
    // find_first_not_of gives npos when every byte is c; min turns that into size(), so the whole
    // string goes.
    m_bytes.erase(0, std::min(m_bytes.find_first_not_of(c), m_bytes.size()));
    return *this;
}

IString& IString::stripTrailing(char c)
{
    const std::size_t last = m_bytes.find_last_not_of(c);
    // npos means every byte is c, so nothing remains.
    m_bytes.resize(last == std::string::npos ? 0 : last + 1);
    return *this;
}

IString& IString::remove(unsigned long startPos, unsigned long count)
{
    const std::size_t start = ZeroBased(startPos);
    // erase throws out_of_range for a start past the end, so such a start leaves the string as it
    // is; erase itself clamps a count that runs past the end.
    if (start < m_bytes.size())
        m_bytes.erase(start, count);
    return *this;
}

IString& IString::insert(const IString& text, unsigned long index)
{
    // index is a 0-based count of bytes kept in front; any value past the end appends.
    m_bytes.insert(std::min<std::size_t>(index, m_bytes.size()), text.m_bytes);
    return *this;
}

IString& IString::change(const IString& from, const IString& to, unsigned long startPos)
{
    // An empty from would match at every position without advancing, so it changes nothing.
    if (from.m_bytes.empty())
        return *this;
    std::size_t pos = ZeroBased(startPos);
    while ((pos = m_bytes.find(from.m_bytes, pos)) != std::string::npos) {
        m_bytes.replace(pos, from.m_bytes.size(), to.m_bytes);
        // The search resumes after the inserted text, so that text is never searched again:
        // changing "a" to "aa" in "aa" gives "aaaa" and stops.
        pos += to.m_bytes.size();
    }
    return *this;
}

IString& IString::upperCase()
{
    for (char& c : m_bytes) {
        if (c >= 'a' && c <= 'z')
            c = c - ('a' - 'A');
    }
    return *this;
}

IString& IString::lowerCase()
{
    for (char& c : m_bytes)
        c = FoldCase(c);
    return *this;
}

bool IString::isDigits() const
{
    // The empty string does not count as digits.
    if (m_bytes.empty())
        return false;
    for (char c : m_bytes) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

long IString::asInt() const
{
    bool negative;
    const unsigned long magnitude = ParseNumber(m_bytes, negative);
    // 0 - magnitude wraps in unsigned arithmetic and converts to long modulo 2^N, as C++20
    // defines, so "-5" gives -5; a magnitude of exactly LONG_MAX + 1 gives LONG_MIN.
    if (negative)
        return magnitude > static_cast<unsigned long>(LONG_MAX) + 1 ? LONG_MIN
                                                                     : static_cast<long>(0 - magnitude);
    return magnitude > static_cast<unsigned long>(LONG_MAX) ? LONG_MAX : static_cast<long>(magnitude);
}

unsigned long IString::asUnsigned() const
{
    bool negative;
    // "-1" reads as magnitude 1 with negative set, so the result is ULONG_MAX.
    const unsigned long magnitude = ParseNumber(m_bytes, negative);
    // Like strtoul: a negative number wraps around, an overflow stays at the maximum.
    return negative && magnitude != ULONG_MAX ? 0 - magnitude : magnitude;
}
