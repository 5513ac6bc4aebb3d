#include "NewLines.h"

#include "AppendFile.h"
#include "LinesOf.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

const char* const lineEnd = "\r\n";

}  // namespace

NewLines::NewLines(const IString& present)
{
    // Another program's line without a line end is ended as it stands, and
    // so is there; one that a kill of ours can have cut may be completed.
    if (!KillMayHaveCutAt(static_cast<long>(present.length()))) {
        m_known = LinesOf(present);
        return;
    }
    const unsigned long lineFeed = present.lastIndexOf('\n');
    m_known = LinesOf(present.subString(1, lineFeed));
    m_cutLine.assign(static_cast<const char*>(present) + lineFeed, present.length() - lineFeed);
}

void NewLines::add(const IString& line)
{
    std::string bytes(static_cast<const char*>(line), line.length());
    if (m_known.insert(bytes).second)
        m_lines.push_back(std::move(bytes));
}

IString NewLines::text() const
{
    std::vector<std::string> lines = m_lines;
    if (!m_cutLine.empty()) {
        const auto begun = std::find_if(lines.begin(), lines.end(), [this](const std::string& line) {
            return (line + lineEnd).starts_with(m_cutLine);
        });
        if (begun != lines.end())
            std::rotate(lines.begin(), begun, begun + 1);
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + lineEnd;
    return IString(text.data(), text.size());
}
