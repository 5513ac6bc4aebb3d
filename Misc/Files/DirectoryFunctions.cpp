/*
 * The same directory functions, built on the FileOperations helpers.
 */
#include "DirectoryFunctions.h"

#include "FileOperations.h"
#include "StringFunctions.h"

#include <cerrno>

char* QueryCurrentDirectory(char* buf)
{
    IString current = CurrentDirectory();
    // The empty text is copied when the directory does not fit with its NUL.
    return StrCopy(buf, current.length() < CurrentDirectoryBufferSize ? current : "",
                   CurrentDirectoryBufferSize);
}

int ChangeCurrentDirectory(const char* path)
{
    // On failure this returns the errno that the failed call left.
    return SetCurrentDirectory(path) ? 0 : errno;
}

int CreatePath(const char* path)
{
    return CreateDirectories(path) ? 1 : 0;
}
