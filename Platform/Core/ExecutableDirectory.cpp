/*
 * Reads the /proc/self/exe link and keeps its text up to and including the last "/"; empty when
 * reading fails.
 */
#include "ExecutableDirectory.h"

#include <climits>
#include <unistd.h>

std::string ExecutableDirectory()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::string();
    const std::string file(path, static_cast<size_t>(length));
    return file.substr(0, file.rfind('/') + 1);
}
