#include "NewTicFile.h"

#include "WriteNewFile.h"

#include <cerrno>

namespace {

// The seconds part has five hexadecimal digits.
constexpr long largestSecondsNumber = 0xFFFFF;

}  // namespace

IString TicFileName(int dayOfYear, long secondsSinceMidnight)
{
    return IString::format("%03X%05lX.TIC", static_cast<unsigned>(dayOfYear),
                           static_cast<unsigned long>(secondsSinceMidnight));
}

IString WriteNewTicFile(const IString& directory, int dayOfYear, long secondsSinceMidnight, const IString& content)
{
    for (long seconds = secondsSinceMidnight; seconds <= largestSecondsNumber; ++seconds) {
        const IString path = directory + TicFileName(dayOfYear, seconds);
        if (WriteNewFile(path, content, ExistingFile::keep, IFilePermissions::noOthers))
            return path;
        if (errno != EEXIST)
            break;
    }
    return IString();
}
