#include "TempListFile.h"

#include "Config.h"
#include "File.h"

#include "FileOperations.h"
#include "FileStatus.h"
#include "IAtomicFile.h"
#include "LocalTime.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr unsigned long hexDigits = 8;
constexpr long lastSecondPart = 0xFFFFF;
constexpr long readBufferSize = 32768;

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The line's entry: the number up to the first byte outside 0x21-0x7F, one
// separator byte, the text to the end. False for a line without a text or
// whose number is not a line of a list.
bool parse(const IString& line, CTempListFile::Entry& entry)
{
    const char* text = line;
    unsigned long end = 0;
    while (text[end] >= 0x21 && text[end] <= 0x7F)
        ++end;
    if (text[end] == '\0' || text[end + 1] == '\0')
        return false;
    int64_t number = 0;
    for (unsigned long i = 0; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10 + (text[i] - '0');
        if (number > INT32_MAX)
            return false;
    }
    entry = CTempListFile::Entry{static_cast<int32_t>(number), text + end + 1};
    return true;
}

}  // namespace

CTempListFile::CTempListFile(const char* extension, unsigned long lineLimit)
    : m_extension(extension), m_lineLimit(lineLimit)
{
}

bool CTempListFile::IsOwnFile(const IString& path) const
{
    const IString& directory = config.TempListPath();
    const unsigned long nameLength = hexDigits + m_extension.length();
    if (path.length() != directory.length() + nameLength || std::strncmp(path, directory, directory.length()) != 0)
        return false;
    const char* name = static_cast<const char*>(path) + directory.length();
    for (unsigned long i = 0; i < hexDigits; ++i) {
        if (!isHexDigit(name[i]))
            return false;
    }
    return IString(name + hexDigits) == m_extension;
}

bool CTempListFile::Read(const IString& path, Entries& entries) const
{
    if (path.length() == 0 || QueryEntryKind(path) != IEntryKind::regularFile)
        return false;
    CFile file(readBufferSize);
    if (file.Open(path, CFile::readOnly) != 0)
        return false;
    entries.clear();
    // Read as every other text file of ours: a CR is dropped wherever it stands.
    std::vector<char> line(m_lineLimit + 1);
    Entry entry{0, IString()};
    while (file.Gets(line.data(), static_cast<int>(line.size())) > 0) {
        if (parse(IString(line.data()), entry))
            entries.push_back(entry);
    }
    return true;
}

IString CTempListFile::Replace(const IString& oldPath, const Entries& entries) const
{
    const IString path = newPath(oldPath);
    if (path.length() == 0)
        return path;
    IAtomicFile file(path);
    for (const Entry& entry : entries) {
        char number[16];
        std::snprintf(number, sizeof number, "%ld ", static_cast<long>(entry.line));
        file.write(IString(number) + entry.text + "\r\n");
    }
    if (!file.isGood() || !file.commit())
        return IString();
    return path;
}

// A path for a new file: the day of the year and the second of the day, the
// seconds counted up while the name is taken.
IString CTempListFile::newPath(const IString& avoid) const
{
    const std::tm now = LocalTimeNow();
    long seconds = now.tm_hour * 3600L + now.tm_min * 60L + now.tm_sec;
    for (; seconds <= lastSecondPart; ++seconds) {
        char name[16];
        std::snprintf(name, sizeof name, "%03X%05lX", static_cast<unsigned>(now.tm_yday + 1), seconds);
        const IString path = config.TempListPath() + name + m_extension;
        if (path != avoid && QueryEntryKind(path) == IEntryKind::none)
            return path;
    }
    return IString();
}
