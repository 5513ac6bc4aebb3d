/*
 * Parses a line-based text of numbered strings into a map from id to IString, converting each text
 * from UTF-8 to code page 437. It also keeps one process-wide user table, which setUserLibrary
 * replaces and loadUserString reads, both under one mutex.
 */
#include "IStringTable.h"

#include "CodePage437.h"
#include "ExecutableDirectory.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace {

// The text of a line after its tab, with its escapes resolved.
std::string Unescaped(const std::string& raw)
{
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        // A backslash followed by any byte yields that byte, and "n" yields a line end; a
        // backslash at the very end stays as it is.
        if (raw[i] == '\\' && i + 1 < raw.size()) {
            ++i;
            text += raw[i] == 'n' ? '\n' : raw[i];
        } else {
            text += raw[i];
        }
    }
    return text;
}

std::mutex userTableLock;

IStringTable& UserTable()
{
    static IStringTable table;
    return table;
}

}  // namespace

IStringTable::IStringTable(const char* libraryName)
{
    std::ifstream file(ExecutableDirectory() + libraryName + ".str", std::ios::binary);
    if (!file)
        return;
    std::ostringstream text;
    text << file.rdbuf();
    *this = fromText(text.str());
}

IStringTable IStringTable::fromText(const std::string& text)
{
    IStringTable table;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Drops the CR of CRLF line ends, so files with either line end read alike.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
            continue;
        const std::string number = line.substr(0, tab);
        // The id must be all decimal digits; a line that fails this, or has no text before its
        // tab, is skipped.
        if (number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const unsigned long id = std::strtoul(number.c_str(), nullptr, 10);
        const std::string utf8 = Unescaped(line.substr(tab + 1));
        // A later line with the same id replaces the earlier text.
        table.m_strings[id] = FromUtf8ToCp437(utf8.data(), utf8.size());
    }
    return table;
}

IString IStringTable::loadString(unsigned long id) const
{
    const auto found = m_strings.find(id);
    return found == m_strings.end() ? IString() : found->second;
}

void IStringTable::setUserLibrary(const char* libraryName)
{
    // The file is read before the lock is taken, so concurrent loadUserString calls wait only for
    // the move.
    IStringTable table(libraryName);
    const std::lock_guard lock(userTableLock);
    UserTable() = std::move(table);
}

IString IStringTable::loadUserString(unsigned long id)
{
    const std::lock_guard lock(userTableLock);
    return UserTable().loadString(id);
}
