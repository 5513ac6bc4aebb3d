#include "LineEnds.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Spans are counted whole; a few kilobytes keep the search in the last one short.
constexpr ptrdiff_t spanBytes = 4096;

}  // namespace

size_t CountLineEnds(const char* from, const char* end)
{
    // Eight bytes at a time: a byte of a word equal to LF leaves 0x80 in its
    // place in found (exactly, with no carry between bytes); the 0x01 per
    // match add up bytewise for up to 255 words before the bytes are summed.
    constexpr uint64_t lf = 0x0A0A0A0A0A0A0A0AULL;
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr uint64_t evenBytes = 0x00FF00FF00FF00FFULL;
    constexpr uint64_t lanes16 = 0x0001000100010001ULL;
    size_t count = 0;
    while (end - from >= 8) {
        uint64_t sums = 0;
        for (int words = 0; words < 255 && end - from >= 8; ++words, from += 8) {
            uint64_t word;
            std::memcpy(&word, from, sizeof word);
            const uint64_t x = word ^ lf;
            const uint64_t found = ~(((x & low7) + low7) | x | low7);
            sums += found >> 7;
        }
        // Bytes to 16-bit lanes (each at most 510), then the four lanes summed.
        const uint64_t pairs = (sums & evenBytes) + ((sums >> 8) & evenBytes);
        count += static_cast<size_t>((pairs * lanes16) >> 48);
    }
    for (; from < end; ++from)
        count += *from == '\n';
    return count;
}

const char* SkipLineEnds(const char* from, const char* end, long count, long* passed, const char** lastLineStart)
{
    *passed = 0;
    *lastLineStart = from;
    while (from < end) {
        const char* spanEnd = from + std::min(spanBytes, end - from);
        const long inSpan = static_cast<long>(CountLineEnds(from, spanEnd));
        if (*passed + inSpan >= count) {
            for (;;) {
                from = static_cast<const char*>(std::memchr(from, '\n', static_cast<size_t>(spanEnd - from))) + 1;
                *lastLineStart = from;
                if (++*passed == count)
                    return from;
            }
        }
        if (inSpan > 0) {
            *passed += inSpan;
            *lastLineStart = static_cast<const char*>(memrchr(from, '\n', static_cast<size_t>(spanEnd - from))) + 1;
        }
        from = spanEnd;
    }
    return nullptr;
}
