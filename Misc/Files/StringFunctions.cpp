/*
 * Bounded copying, prefix comparison, case-folding search and decimal output with "." grouping,
 * all on caller-supplied buffers. LongToAscii and FormatSize both hand their digits to
 * WriteGrouped, which writes from the most significant digit and returns the end, so FormatSize
 * can append its tenth and unit there.
 */
#include "StringFunctions.h"

#include <cstring>

namespace {

unsigned char FoldCase(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Writes the digits of value grouped by "." and returns the end of the text.
char* WriteGrouped(char* out, unsigned long value)
{
    // Twenty places hold every digit of a 64-bit unsigned long. The digits are collected lowest
    // first; 1234567 is stored as "7654321".
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) {
        *out++ = digits[--count];
        // The dot goes in while digits remain and their count is a multiple of three. After the
        // "1" of 1234567, six remain, so the text becomes "1.", and the result is "1.234.567".
        if (count > 0 && count % 3 == 0)
            *out++ = '.';
    }
    *out = '\0';
    return out;
}

}

char* StrCopy(char* dst, const char* src, int size)
{
    if (size < 1)
        return dst;
    int i = 0;
    // At most size - 1 bytes are copied, which leaves room for the NUL.
    for (; i < size - 1 && src[i] != '\0'; ++i)
        dst[i] = src[i];
    dst[i] = '\0';
    return dst;
}

int StrniCmp(const char* a, const char* b, int n)
{
    for (int i = 0; i < n; ++i) {
        unsigned char ca = a[i];
        unsigned char cb = b[i];
        // The end of either string counts as a match, so "abc" and "abcdef" give 0 for any n.
        if (ca == '\0' || cb == '\0')
            return 0;
        if (ca != cb)
            return ca - cb;
    }
    return 0;
}

const char* StriStr(const char* text, const char* pattern)
{
    size_t patternLength = std::strlen(pattern);
    if (patternLength == 0)
        return text;
    size_t textLength = std::strlen(text);
    unsigned char last = FoldCase(pattern[patternLength - 1]);
    // Candidates are the ends of a match; only those whose byte equals the
    // pattern's last byte are compared backwards.
    for (size_t end = patternLength - 1; end < textLength; ++end) {
        if (FoldCase(text[end]) != last)
            continue;
        size_t i = 1;
        while (i < patternLength &&
               FoldCase(text[end - i]) == FoldCase(pattern[patternLength - 1 - i]))
            ++i;
        if (i == patternLength)
            return text + end + 1 - patternLength;
    }
    return nullptr;
}

char* LongToAscii(char* buf, long value)
{
    char* out = buf;
    unsigned long magnitude = static_cast<unsigned long>(value);
    if (value < 0) {
        *out++ = '-';
        // The negation is done in unsigned arithmetic, so the most negative long still gives its
        // magnitude.
        magnitude = 0 - magnitude;
    }
    WriteGrouped(out, magnitude);
    return buf;
}

char* FormatSize(char* buf, unsigned long size)
{
    constexpr unsigned long kilo = 1024;
    constexpr unsigned long mega = kilo * kilo;
    unsigned long whole = size;
    unsigned long rest = 0;
    const char* unit = " Bytes";
    if (size >= mega) {
        whole = size / mega;
        rest = size / kilo % kilo;
        unit = " MB";
    } else if (size >= kilo) {
        whole = size / kilo;
        rest = size % kilo;
        unit = " kB";
    }
    char* out = WriteGrouped(buf, whole);
    if (rest != 0) {
        *out++ = ',';
        *out++ = static_cast<char>('0' + rest * 10 / kilo);
    }
    std::strcpy(out, unit);
    return buf;
}
