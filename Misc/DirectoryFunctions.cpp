/*
 * Current-directory and path-creation functions built on std::filesystem, using the error-code
 * overloads so that nothing throws.
 */
#include "DirectoryFunctions.h"

#include "StringFunctions.h"

#include <filesystem>
#include <string>
#include <system_error>

char* QueryCurrentDirectory(char* buf)
{
    std::error_code error;
    std::string current = std::filesystem::current_path(error).string();
    // The text must be shorter than the buffer to leave room for the terminating NUL. A path that
    // is too long, or an error, gives the empty text.
    if (error || current.size() >= static_cast<size_t>(CurrentDirectoryBufferSize))
        current.clear();
    return StrCopy(buf, current.c_str(), CurrentDirectoryBufferSize);
}

int ChangeCurrentDirectory(const char* path)
{
    std::error_code error;
    std::filesystem::current_path(path, error);
    // value() is 0 when the change succeeded.
    return error.value();
}

int CreatePath(const char* path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The result of create_directories is ignored; only whether a directory exists afterwards
    // counts, so an existing directory gives 1 and a file in the way gives 0.
    return std::filesystem::is_directory(path, error) ? 1 : 0;
}
