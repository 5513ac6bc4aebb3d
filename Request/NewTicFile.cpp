#include "NewTicFile.h"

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

bool CreateNewTicFile(CFile& file, const IString& directory, int dayOfYear, long secondsSinceMidnight)
{
    for (long seconds = secondsSinceMidnight; seconds <= largestSecondsNumber; ++seconds) {
        if (file.Open(directory + TicFileName(dayOfYear, seconds), CFile::createNew | CFile::writeOnly) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}
