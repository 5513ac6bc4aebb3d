/*
 * Each scanner reads one field of a file-list line through At, which reads bytes as unsigned so
 * that bytes above 127 never count as blanks or controls. The name scanner always searches from
 * column 0, so it comes first. Size, date and counter each skip blanks and controls from *pos
 * before their field. Numbers grow through AddDigit, which stops growing past sizeLimit, so long
 * runs of digits cannot overflow.
 */
#include "FileListScanner.h"

#include <cstdint>
#include <limits>

namespace {

constexpr int nameColumns = 10;
constexpr int maxNameLength = 39;
constexpr int maxSizeDigits = 19;
constexpr int maxCounterLength = 9;
constexpr int64_t kilobyte = 1024;
// Larger sizes than a list line can carry (the item holds a signed 32-bit size);
// arithmetic stops growing there, so nothing overflows.
constexpr int64_t sizeLimit = std::numeric_limits<int32_t>::max();

unsigned char At(const char* line, int pos)
{
    return static_cast<unsigned char>(line[pos]);
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlankOrControl(unsigned char c)
{
    // Leaves out 0, so the NUL terminator ends every skip loop.
    return c >= 1 && c <= ' ';
}

bool IsDateSeparator(unsigned char c)
{
    return c == '\t' || c == ' ' || c == '-' || c == '.';
}

int SkipBlanksAndControls(const char* line, int pos)
{
    while (IsBlankOrControl(At(line, pos)))
        ++pos;
    return pos;
}

int SkipDateSeparators(const char* line, int pos)
{
    while (IsDateSeparator(At(line, pos)))
        ++pos;
    return pos;
}

unsigned char FoldCase(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// "Mär" carries the umlaut of the PC code page (0x84).
constexpr const char* monthNames[] = {"Jan", "Feb", "Mar", "M\x84r", "Apr", "May", "Mai", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Okt", "Nov", "Dec", "Dez"};

// Matches the first three bytes of each name, with ASCII letters folded. A NUL before the third
// byte stops the match, so it never reads past the line's end.
bool IsMonthName(const char* line, int pos)
{
    for (const char* name : monthNames) {
        int i = 0;
        while (i < 3 && At(line, pos + i) != 0
               && FoldCase(At(line, pos + i)) == FoldCase(static_cast<unsigned char>(name[i])))
            ++i;
        if (i == 3)
            return true;
    }
    return false;
}

int64_t AddDigit(int64_t value, unsigned char digit)
{
    // Past sizeLimit the value stays as it is, so it never goes above sizeLimit * 10 + 9.
    return value > sizeLimit ? value : value * 10 + (digit - '0');
}

} // namespace

int ScanRequestItemName(CRequestItem& item, int* pos, const char* line)
{
    int start = 0;
    for (;; ++start) {
        // An empty line, or one whose first printable byte other than "|" lies at column 10 or
        // later, has no name.
        if (start == nameColumns || At(line, start) == 0)
            return 0;
        const unsigned char c = At(line, start);
        if (c > ' ' && c != '|')
            break;
    }
    int end = start;
    // Stops at a blank or control byte or after 39 bytes. A longer word is cut there, and *pos is
    // left inside it.
    while (end - start < maxNameLength && At(line, end) > ' ')
        ++end;
    item.SetFileName(IString(line + start, static_cast<unsigned long>(end - start)));
    *pos = end;
    return 1;
}

int ScanRequestItemSize(CRequestItem& item, int* pos, const char* line)
{
    item.SetFileSize(0);
    int p = SkipBlanksAndControls(line, *pos);
    if (!IsDigit(At(line, p)))
        return 0;

    int digits = 0;
    int64_t whole = 0;          // every digit read, as one number
    int64_t beforeMark = 0;     // the digits before the last decimal mark
    int64_t afterMark = 0;      // the digits after it
    int digitsAfterMark = -1;   // -1: no mark yet
    for (;;) {
        const unsigned char c = At(line, p);
        if (IsDigit(c)) {
            if (++digits > maxSizeDigits)
                return 0;
            whole = AddDigit(whole, c);
            if (digitsAfterMark >= 0) {
                ++digitsAfterMark;
                afterMark = AddDigit(afterMark, c);
            }
            ++p;
        } else if (c == ',' || c == '.') {
            // A period followed directly by a blank rejects the whole size.
            if (c == '.' && At(line, p + 1) == ' ')
                return 0;
            // Each mark starts the fraction over. In "1,234,567" the last mark leaves three digits
            // after it, so the size is whole, 1234567.
            beforeMark = whole;
            afterMark = 0;
            digitsAfterMark = 0;
            ++p;
        } else if (c == ' ') {
            while (At(line, p) == ' ')
                ++p;
            break;
        } else if (c == 0 || c == 'k' || c == 'K') {
            break;
        } else {
            return 0;
        }
    }

    int64_t multiplier = 1;
    if (At(line, p) == 'k' || At(line, p) == 'K') {
        const unsigned char next = At(line, p + 1);
        // "k" is a unit only when "b", "B" or a blank follows it. A lone "k" at the end of the
        // line keeps the multiplier at 1 and leaves p on it.
        if (next == 'b' || next == 'B' || next == ' ') {
            multiplier = kilobyte;
            p += 2;
        }
    }

    int64_t value;
    // "1.5k" gives beforeMark 1, afterMark 5 and scale 10: 1024 + 5 * 1024 / 10 = 1536. "12,34"
    // gives 12288 + 34816 / 100 = 12636.
    if (digitsAfterMark == 1 || digitsAfterMark == 2) {
        // A fraction of one or two digits means kilobytes, whatever the unit says.
        const int64_t scale = digitsAfterMark == 1 ? 10 : 100;
        value = beforeMark > sizeLimit ? beforeMark
                                       : beforeMark * kilobyte + afterMark * kilobyte / scale;
    } else {
        value = whole > sizeLimit ? whole : whole * multiplier;
    }
    // A zero size is rejected, and the item keeps the 0 set at the start.
    if (value <= 0 || value > sizeLimit)
        return 0;
    item.SetFileSize(static_cast<long>(value));
    *pos = p;
    return 1;
}

int ScanRequestItemDate(int* pos, const char* line)
{
    int p = SkipBlanksAndControls(line, *pos);

    int day = 0;
    int dayDigits = 0;
    while (dayDigits < 2 && IsDigit(At(line, p))) {
        day = day * 10 + (At(line, p) - '0');
        ++dayDigits;
        ++p;
    }
    // One or two digits with a separator right after them, from 1 to 31. "123" fails because its
    // third digit is no separator.
    if (dayDigits == 0 || !IsDateSeparator(At(line, p)) || day < 1 || day > 31)
        return 0;
    p = SkipDateSeparators(line, p);

    // A numeric month may have any number of digits, and its value is not checked.
    if (IsDigit(At(line, p))) {
        while (IsDigit(At(line, p)))
            ++p;
    } else if (IsMonthName(line, p)) {
        p += 3;
    } else {
        return 0;
    }
    p = SkipDateSeparators(line, p);
    p = SkipBlanksAndControls(line, p);

    // The year is optional and may have any length.
    while (IsDigit(At(line, p)))
        ++p;
    if (At(line, p) == '+' || At(line, p) == '*')
        ++p;
    *pos = p;
    return 1;
}

int ScanRequestCounter(int* pos, const char* line)
{
    int p = SkipBlanksAndControls(line, *pos);
    char partner;
    switch (At(line, p)) {
    case '[': partner = ']'; break;
    case '(': partner = ')'; break;
    case '{': partner = '}'; break;
    default: return 0;
    }
    ++p;
    // Digits and blanks count together toward the limit of nine.
    for (int inside = 0; IsDigit(At(line, p)) || At(line, p) == ' '; ++p) {
        if (++inside > maxCounterLength)
            return 0;
    }
    if (At(line, p) != static_cast<unsigned char>(partner))
        return 0;
    ++p;
    if (At(line, p) == '+' || At(line, p) == '*')
        ++p;
    *pos = p;
    return 1;
}
