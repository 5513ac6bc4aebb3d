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

std::FILE* CreateNewTicFile(const IString& directory, int dayOfYear, long secondsSinceMidnight, IString* path)
{
    for (long seconds = secondsSinceMidnight; seconds <= largestSecondsNumber; ++seconds) {
        const IString name = directory + TicFileName(dayOfYear, seconds);
        if (std::FILE* file = OpenFileStream(name, "wbx")) {
            if (path)
                *path = name;
            return file;
        }
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}
