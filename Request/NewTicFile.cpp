#include "NewTicFile.h"

#include "FileOperations.h"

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

std::FILE* CreateNewTicFile(const IString& directory, int dayOfYear, long secondsSinceMidnight)
{
    for (long seconds = secondsSinceMidnight; seconds <= largestSecondsNumber; ++seconds) {
        if (std::FILE* file = OpenFileStream(directory + TicFileName(dayOfYear, seconds), "wbx"))
            return file;
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}
