/*
 * Helpers for stress tests that compare a directory before and after a writer ran: a snapshot of
 * file bytes keyed by relative path, name tests on those paths, and backdating of a file's
 * modification time.
 */
#include "DirectorySnapshot.h"

#include "TempDir.h"
#include "TemporaryFileName.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

DirectorySnapshot TakeSnapshot(const fs::path& dir)
{
    DirectorySnapshot files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        // symlink_status does not follow links, so a link is neither read nor listed under its own
        // name.
        if (entry.symlink_status().type() == fs::file_type::regular)
            files[fs::relative(entry.path(), dir).string()] = ReadFileBytes(entry.path());
    }
    return files;
}

std::string BaseName(const std::string& relativePath)
{
    const size_t slash = relativePath.rfind('/');
    return slash == std::string::npos ? relativePath : relativePath.substr(slash + 1);
}

bool HasExtension(const std::string& relativePath, const char* extension)
{
    const size_t length = std::strlen(extension);
    // A path shorter than the extension cannot end in it. For example, "A.TIC" against ".tic"
    // compares its last four characters without regard to case and gives true.
    if (relativePath.size() < length)
        return false;
    return std::equal(relativePath.end() - long(length), relativePath.end(), extension,
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

bool IsTemporary(const std::string& relativePath)
{
    return IsTemporaryName(BaseName(relativePath).c_str());
}

void Backdate(const fs::path& file, std::time_t seconds)
{
    // From the clock the writers see, which may stand still behind the
    // file system's.
    const std::time_t then = std::time(nullptr) - seconds;
    // Access and modification time are both set to the same moment.
    const timespec times[2] = {{then, 0}, {then, 0}};
    // Flags 0 follows a symbolic link, so a link's target is backdated.
    utimensat(AT_FDCWD, file.c_str(), times, 0);
}
