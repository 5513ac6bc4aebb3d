/*
 * Passes path to TemporaryPathBeside as a byte string and converts the name it returns back.
 */
#include "TemporaryFileName.h"

IString TemporaryNameBeside(const IString& path)
{
    const std::string name = TemporaryPathBeside(std::string(path, path.length()));
    return IString(name.data(), name.size());
}
