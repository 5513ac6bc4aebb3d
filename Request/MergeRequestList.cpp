#include "MergeRequestList.h"

#include <vector>

namespace {

const IString lineEnd("\r\n");

// The lines of the text: LF ends a line, a CR before it belongs to the line
// end, and text after the last LF is a last line of its own.
std::vector<IString> SplitLines(const IString& text)
{
    std::vector<IString> lines;
    unsigned long start = 1;
    while (start <= text.length()) {
        const unsigned long lf = text.indexOf('\n', start);
        const unsigned long end = lf == 0 ? text.length() + 1 : lf;
        IString line = text.subString(start, end - start);
        if (lf != 0 && line.length() != 0 && line[line.length()] == '\r')
            line.remove(line.length());
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

IString MergeRequestList(const IString& oldList, const IString& address)
{
    const std::vector<IString> lines = SplitLines(oldList);
    IString others;
    IString own;
    std::size_t next = 0;
    while (next < lines.size()) {
        const IString& first = lines[next];
        const bool isOwn = IString(first).strip() == address;
        IString& target = isOwn ? own : others;
        target += first + lineEnd;
        ++next;
        // An empty line at the top is a block of its own; otherwise the
        // block runs up to its closing empty line.
        bool closed = first.length() == 0;
        while (!closed && next < lines.size()) {
            const IString& line = lines[next++];
            closed = line.length() == 0;
            if (!closed || !isOwn)
                target += line + lineEnd;
        }
        if (!closed && !isOwn)
            others += lineEnd;
    }
    if (own.length() == 0)
        own = address + lineEnd;
    return others + own;
}
