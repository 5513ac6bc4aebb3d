/*
 * Names TIC files after the day and second in hexadecimal, writes a new one under the first free
 * name from a given second upward, and looks for one with equal content so that a repeated request
 * is not filed twice.
 */
#include "NewTicFile.h"

#include "DirectorySearch.h"
#include "FileHandle.h"
#include "WriteNewFile.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// The seconds part has five hexadecimal digits.
constexpr long largestSecondsNumber = 0xFFFFF;

}  // namespace

IString TicFileName(int dayOfYear, long secondsSinceMidnight)
{
    // Day 5 at 01:00 (3600 seconds, 0xE10) gives 00500E10.TIC.
    return IString::format("%03X%05lX.TIC", static_cast<unsigned>(dayOfYear),
                           static_cast<unsigned long>(secondsSinceMidnight));
}

IString WriteNewTicFile(const IString& directory, int dayOfYear, long secondsSinceMidnight, const IString& content)
{
    for (long seconds = secondsSinceMidnight; seconds <= largestSecondsNumber; ++seconds) {
        const IString path = directory + TicFileName(dayOfYear, seconds);
        if (WriteNewFile(path, content, ExistingFile::keep, IFilePermissions::noOthers))
            return path;
        // Only a name that exists already moves on to the next second; any other failure ends the
        // search with an empty path.
        if (errno != EEXIST)
            break;
    }
    return IString();
}

bool HoldsTicFile(const IString& directory, const IString& content)
{
    const long length = static_cast<long>(content.length());
    std::vector<char> bytes(content.length());
    for (const IFileStatus& found : FindFiles(directory + "*.TIC")) {
        // Only files of the content's size are read and compared byte for byte.
        if (found.size != content.length())
            continue;
        FileHandle file;
        // A twin behind a link another account planted would keep ours out.
        if (file.open(directory + found.name, FileHandle::Access::read, FileHandle::Action::openExisting,
                      FileHandle::Share::denyNone, IFilePermissions::standard, IFileLinks::trusted)
            && file.readAt(0, bytes.data(), length) == length
            && std::memcmp(bytes.data(), static_cast<const char*>(content), bytes.size()) == 0)
            return true;
    }
    return false;
}
