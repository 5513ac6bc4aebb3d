#include "ListBoxColumn.h"

#include <string>

namespace {

// The separator position of a column whose end is followed by halfGap pixels.
uint16_t separatorAfter(int offset, int width, int halfGap)
{
    return static_cast<uint16_t>(offset + width + halfGap);
}

}  // namespace

void AppendColumn(std::vector<CListBoxColumn>& columns, uint16_t offset, uint16_t width, uint32_t flags)
{
    constexpr int firstColumnGap = 10;
    int halfGap = firstColumnGap;
    if (!columns.empty()) {
        CListBoxColumn& last = columns.back();
        halfGap = (offset - (last.offset + last.width)) / 2;
        last.separator = separatorAfter(last.offset, last.width, halfGap);
    }
    columns.push_back(CListBoxColumn{offset, width, flags, separatorAfter(offset, width, halfGap)});
}

std::vector<IString> SplitColumnTexts(const IString& text, char separator, std::size_t count)
{
    std::vector<IString> texts;
    texts.reserve(count);
    const char* bytes = text;
    const unsigned long length = text.length();
    unsigned long pos = 0;
    while (texts.size() < count) {
        // Every byte of the text stays as it is, a real 0x7F included; only a
        // lone separator ends the column.
        std::string column;
        while (pos < length) {
            if (bytes[pos] != separator) {
                column += bytes[pos++];
            } else if (pos + 1 < length && bytes[pos + 1] == separator) {
                column += separator;
                pos += 2;
            } else {
                ++pos;
                break;
            }
        }
        IString piece(column.data(), column.size());
        texts.push_back(piece.stripTrailing());
    }
    return texts;
}
