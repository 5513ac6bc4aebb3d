/*
 * Converts between code-page bytes and UTF-8. Bytes below 0x80 stand for themselves, and the upper
 * half is looked up in a 128-entry table in both directions. Decoding checks every UTF-8 sequence,
 * so malformed input becomes one substitute per byte and never reads past the given length.
 */
#include "CodePage437.h"

#include <cstring>

namespace {

constexpr unsigned char firstUpperByte = 0x80;
constexpr char32_t replacement = '?';

// Unicode characters of the bytes 0x80 to 0xFF.
constexpr char32_t upperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Every value in the table is below 0x10000, so three bytes are enough. For example, 0xE9 becomes
// 0xC3 (0xC0 | 0xE9 >> 6) followed by 0xA9 (0x80 | 0xE9 & 0x3F).
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes the character at utf8[i] and advances i past it; a malformed or
// overlong sequence or a surrogate yields replacement and advances one byte.
char32_t DecodeUtf8(const unsigned char* utf8, unsigned long length, unsigned long& i)
{
    const unsigned char lead = utf8[i];
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int continuation = 0;
    char32_t c = 0;
    // The least value that needs this many bytes; anything below it was encoded too long. For
    // example, C0 80 decodes to 0.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        c = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        c = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        c = lead & 0x07;
        smallest = 0x10000;
    } else {
        ++i;
        return replacement;
    }
    // The lead byte plus all its continuation bytes must lie before length. With length 5, i 3 and
    // a three-byte lead, only two bytes remain, so the result is replacement.
    if (length - i <= static_cast<unsigned long>(continuation)) {
        ++i;
        return replacement;
    }
    for (int k = 1; k <= continuation; ++k) {
        if ((utf8[i + k] & 0xC0) != 0x80) {
            // Stepping only one byte lets the continuation bytes that follow be read as leads;
            // each one then fails on its own and yields its own replacement.
            ++i;
            return replacement;
        }
        c = (c << 6) | (utf8[i + k] & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return replacement;
    }
    i += continuation + 1;
    return c;
}

} // namespace

char32_t Cp437ToUnicode(unsigned char byte)
{
    return byte < firstUpperByte ? byte : upperHalf[byte - firstUpperByte];
}

unsigned char UnicodeToCp437(char32_t character, unsigned char substitute)
{
    if (character < firstUpperByte)
        return static_cast<unsigned char>(character);
    // The search is linear, and the first entry that matches gives the byte.
    for (unsigned i = 0; i < 128; ++i) {
        if (upperHalf[i] == character)
            return static_cast<unsigned char>(firstUpperByte + i);
    }
    return substitute;
}

std::string FromCp437ToUtf8(const char* bytes, unsigned long length)
{
    std::string out;
    // Each input byte yields at least one output byte, so the reservation is never too large.
    out.reserve(length);
    for (unsigned long i = 0; i < length; ++i)
        AppendUtf8(out, Cp437ToUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

std::string FromCp437ToUtf8(const IString& bytes)
{
    return FromCp437ToUtf8(bytes, bytes.length());
}

IString FromUtf8ToCp437(const char* utf8, unsigned long length)
{
    const auto* in = reinterpret_cast<const unsigned char*>(utf8);
    std::string out;
    // Each character decoded yields exactly one byte, so the output is never longer than the
    // input.
    out.reserve(length);
    for (unsigned long i = 0; i < length;)
        out += static_cast<char>(UnicodeToCp437(DecodeUtf8(in, length, i)));
    return IString(out.data(), out.size());
}

IString Cp437(const char* utf8)
{
    return utf8 ? FromUtf8ToCp437(utf8, std::strlen(utf8)) : IString();
}
