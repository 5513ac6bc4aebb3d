#include "BookmarkFile.h"

#include "Alias.h"
#include "Config.h"

#include "FileOperations.h"
#include "FileStatus.h"
#include "IAtomicFile.h"
#include "LocalTime.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace BookmarkFile {

namespace {

constexpr const char* extension = ".BKM";
constexpr unsigned long hexDigits = 8;
constexpr long lastSecondPart = 0xFFFFF;

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

IString nameFor(int dayOfYear, long seconds)
{
    char name[24];
    std::snprintf(name, sizeof name, "%03X%05lX%s", static_cast<unsigned>(dayOfYear), seconds, extension);
    return name;
}

// A path under TempListPath for a new file: the day of the year and the
// second of the day, the seconds counted up while the name is taken.
IString newPath(const IString& avoid)
{
    const std::tm now = LocalTimeNow();
    long seconds = now.tm_hour * 3600L + now.tm_min * 60L + now.tm_sec;
    for (; seconds <= lastSecondPart; ++seconds) {
        const IString path = config.TempListPath() + nameFor(now.tm_yday + 1, seconds);
        if (path != avoid && QueryEntryKind(path) == IEntryKind::none)
            return path;
    }
    return IString();
}

// The line's bookmark: the number up to the first byte outside 0x21-0x7F,
// one separator byte, the text to the end. False for a line without a text
// or whose number is not a line of a list.
bool parse(const IString& line, CBookmark& bookmark)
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
    bookmark = CBookmark(static_cast<int32_t>(number), text + end + 1);
    return true;
}

// The next line without its end, at most lineLimit bytes of it; false at the end of the file.
bool readLine(std::FILE* file, IString& line)
{
    char buffer[lineLimit + 1];
    unsigned long length = 0;
    int c;
    while ((c = std::getc(file)) != EOF && c != '\n') {
        if (length < lineLimit)
            buffer[length++] = static_cast<char>(c);
    }
    if (c == EOF && length == 0)
        return false;
    if (length && buffer[length - 1] == '\r')
        --length;
    line = IString(buffer, length);
    return true;
}

void deleteOwnFile(const IString& path)
{
    if (IsOwnFile(path))
        DeleteFile(path);
}

}  // namespace

bool IsOwnFile(const IString& path)
{
    const IString& directory = config.TempListPath();
    const unsigned long nameLength = hexDigits + 4;
    if (path.length() != directory.length() + nameLength || std::strncmp(path, directory, directory.length()) != 0)
        return false;
    const char* name = static_cast<const char*>(path) + directory.length();
    for (unsigned long i = 0; i < hexDigits; ++i) {
        if (!isHexDigit(name[i]))
            return false;
    }
    return IString(name + hexDigits) == extension;
}

bool Read(const CAlias& alias, ISortedMap<CBookmark, long>& bookmarks)
{
    const IString& path = alias.BookmarkFileName();
    if (!IsOwnFile(path) || QueryEntryKind(path) != IEntryKind::regularFile)
        return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), std::fclose);
    if (!file)
        return false;
    bookmarks.removeAll();
    IString line;
    CBookmark bookmark;
    while (readLine(file.get(), line)) {
        if (parse(line, bookmark))
            bookmarks.add(bookmark);
    }
    return true;
}

bool Save(CAlias& alias, const ISortedMap<CBookmark, long>& bookmarks)
{
    const IString oldPath = alias.BookmarkFileName();
    if (bookmarks.isEmpty()) {
        deleteOwnFile(oldPath);
        alias.SetBookmarkFileName("");
        return true;
    }
    const IString path = newPath(oldPath);
    if (path.length() == 0)
        return false;
    IAtomicFile file(path);
    ISortedMap<CBookmark, long>::Cursor cursor(bookmarks);
    forCursor(cursor) {
        const CBookmark& bookmark = cursor.element();
        char number[16];
        std::snprintf(number, sizeof number, "%ld ", static_cast<long>(bookmark.Line));
        file.write(IString(number) + bookmark.Text + "\r\n");
    }
    if (!file.isGood() || !file.commit())
        return false;
    alias.SetBookmarkFileName(path);
    deleteOwnFile(oldPath);
    return true;
}

}  // namespace BookmarkFile
