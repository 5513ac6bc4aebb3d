#include "LinesOf.h"

#include <string_view>

std::unordered_set<std::string> LinesOf(const IString& text)
{
    std::unordered_set<std::string> lines;
    const std::string_view bytes(text, text.length());
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lineFeed = bytes.find('\n', start);
        std::size_t end = lineFeed == std::string_view::npos ? bytes.size() : lineFeed;
        // The CR of a CR LF, also of one cut short after its CR.
        if (end > start && bytes[end - 1] == '\r')
            --end;
        if (end > start)
            lines.emplace(bytes.substr(start, end - start));
        start = lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1;
    }
    return lines;
}
