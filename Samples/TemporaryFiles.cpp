/*
 * Creates, recognises and clears temporary files of the form ".<name>.vsk-tmp.XXXXXX" next to the
 * file they become. CreateTemporaryFile builds that path and lets mkstemp fill in the six
 * characters. RemoveStaleTemporaryFiles lists a folder and deletes only this user's old regular
 * files of that form.
 */
#include "TemporaryFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const temporaryMark = ".vsk-tmp.";
constexpr size_t uniqueLength = 6;

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

bool isUniqueCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

bool IsTemporaryFileName(const char* name)
{
    const size_t length = std::strlen(name);
    const size_t markLength = std::strlen(temporaryMark);
    // The shortest match is a dot, one name byte, the 9-byte mark and six characters, which is 17
    // bytes.
    if (name[0] != '.' || length < 2 + markLength + uniqueLength)
        return false;
    const char* unique = name + length - uniqueLength;
    // The mark must sit directly before the last six bytes.
    if (std::strncmp(unique - markLength, temporaryMark, markLength) != 0)
        return false;
    for (size_t i = 0; i < uniqueLength; ++i) {
        if (!isUniqueCharacter(unique[i]))
            return false;
    }
    return true;
}

bool CreateTemporaryFile(const char* name, char* path, unsigned long pathSize)
{
    const char* const slash = std::strrchr(name, '/');
    const int folderLength = slash ? int(slash - name + 1) : 0;
    // "dir/FILES.VSK" gives "dir/.FILES.VSK.vsk-tmp.XXXXXX".
    const int length = std::snprintf(path, pathSize, "%.*s.%s%sXXXXXX", folderLength, name, name + folderLength,
                                      temporaryMark);
    // A path cut short by pathSize would make mkstemp create the wrong name.
    if (length < 0 || static_cast<unsigned long>(length) >= pathSize)
        return false;
    const int handle = ::mkstemp(path);
    if (handle < 0)
        return false;
    // The umask can only be read by setting it, so it is put straight back. mkstemp creates the
    // file with mode 0600; fchmod widens it to what the umask leaves of 0666.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(handle, 0666 & ~mask);
    ::close(handle);
    return true;
}

void RemoveStaleTemporaryFiles(const char* directory, std::time_t now)
{
    std::unique_ptr<DIR, DirectoryCloser> listing(::opendir(directory));
    if (!listing)
        return;
    const int handle = ::dirfd(listing.get());
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!IsTemporaryFileName(entry->d_name))
            continue;
        struct stat status;
        // The name is looked up in the opened folder itself. A link is examined as a link, so it
        // fails S_ISREG and is kept.
        if (::fstatat(handle, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // A file with now minus mtime equal to 3601 seconds is removed; one at exactly 3600
        // seconds is kept.
        if (S_ISREG(status.st_mode) && status.st_uid == user && now - status.st_mtime > staleTemporaryFileAge)
            ::unlinkat(handle, entry->d_name, 0);
    }
}
