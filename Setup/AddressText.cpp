/*
 * Splits an optional @domain off the stripped text and walks the rest with one cursor through the
 * optional zone:, net/, node and .point parts, each read by readNumber. IString positions start at
 * 1, so the loops run up to length() inclusive and indexOf gives 0 for a missing character.
 */
#include "AddressText.h"

namespace {

constexpr unsigned long largestNumber = 65535;

// Reads a number at position i of text; false when there is none or it is too large.
bool readNumber(const IString& text, unsigned long& i)
{
    unsigned long start = i;
    unsigned long value = 0;
    // The limit is checked after each digit, so "65536" fails on its last digit before the value
    // can grow further.
    while (i <= text.length() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        if (value > largestNumber)
            return false;
        ++i;
    }
    // True only when at least one digit was read; i is left just past the last digit.
    return i > start;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

bool IsAddressText(const IString& typed)
{
    IString text = typed;
    text.strip();
    unsigned long end = text.indexOf('@');
    // Without '@', end = length + 1 makes subString take the whole text as the address.
    if (end == 0) {
        end = text.length() + 1;
    } else {
        // A domain is one word.
        if (end == text.length())
            return false;
        for (unsigned long i = end + 1; i <= text.length(); ++i) {
            if (isBlank(text[i]))
                return false;
        }
    }
    const IString address = text.subString(1, end - 1);
    if (address.length() == 0)
        return false;
    unsigned long i = 1;
    // A leading '.' means a point alone. For "2:5020/1.4" the cursor reads 2, ':' and 5020,
    // requires '/', reads 1, then ".4", and ends at 11, past length 10.
    if (address[1] != '.') {
        if (!readNumber(address, i))
            return false;
        // After zone: a net closed by '/' must follow, so "2:5020" is refused.
        if (i <= address.length() && address[i] == ':') {
            ++i;
            if (!readNumber(address, i) || i > address.length() || address[i] != '/')
                return false;
        }
        if (i <= address.length() && address[i] == '/') {
            ++i;
            if (!readNumber(address, i))
                return false;
        }
    }
    if (i <= address.length() && address[i] == '.') {
        ++i;
        if (!readNumber(address, i))
            return false;
    }
    // Any character left over, such as a letter, means the text is not an address.
    return i > address.length();
}
