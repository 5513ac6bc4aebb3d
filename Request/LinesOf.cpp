#include "LinesOf.h"

std::unordered_set<std::string> LinesOf(const IString& text)
{
    std::unordered_set<std::string> lines;
    const char* const bytes = text;
    const std::size_t length = text.length();
    std::size_t start = 0;
    for (std::size_t pos = 0; pos <= length; ++pos) {
        if (pos < length && bytes[pos] != '\r' && bytes[pos] != '\n')
            continue;
        if (pos > start)
            lines.emplace(bytes + start, pos - start);
        start = pos + 1;
    }
    return lines;
}
