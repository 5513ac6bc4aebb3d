/*
 * Makes, recognises and clears away the dot-led temporary names written beside a file.
 * TemporaryPathBeside draws a fresh name from a counter shared by the process, and
 * CreateTemporaryFileIn keeps drawing until an exclusive create succeeds. IsTemporaryName checks
 * the form, and RemoveStaleTemporaryFilesIn uses it to pick the user's old files for removal.
 */
#include "TemporaryNames.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char uniqueAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr unsigned long alphabetSize = sizeof uniqueAlphabet - 1;
// Another writer may take a name between its choice and its creation.
constexpr int creationAttempts = 100;

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

bool isUniqueCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string TemporaryPathBeside(const std::string& path)
{
    // Starts at a random value in each process; being atomic, callers on different threads each
    // get their own number.
    static std::atomic<unsigned long> counter{std::random_device()()};
    unsigned long number = counter++ * 2654435761ul;
    char unique[temporaryUniqueLength + 1] = {};
    // The number's base-62 digits, lowest first, pick the characters: 63 gives 'B', 'B', then 'A'
    // four times, "BBAAAA".
    for (unsigned long i = 0; i < temporaryUniqueLength; ++i, number /= alphabetSize)
        unique[i] = uniqueAlphabet[number % alphabetSize];
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // "dir/inbox.msg" becomes "dir/.inbox.msg.vsk-tmp." and the six characters; a path without a
    // slash keeps no folder part.
    return path.substr(0, nameStart) + "." + path.substr(nameStart) + temporaryNameMark + unique;
}

bool IsTemporaryName(const char* name)
{
    const size_t length = std::strlen(name);
    const size_t markLength = std::strlen(temporaryNameMark);
    // A dot, a name of at least one byte, the mark and the unique characters.
    if (name[0] != '.' || length < 2 + markLength + temporaryUniqueLength)
        return false;
    // The length check keeps at least one name byte between the dot and the mark.
    const char* unique = name + length - temporaryUniqueLength;
    if (std::strncmp(unique - markLength, temporaryNameMark, markLength) != 0)
        return false;
    for (unsigned long i = 0; i < temporaryUniqueLength; ++i) {
        if (!isUniqueCharacter(unique[i]))
            return false;
    }
    return true;
}

int CreateTemporaryFileIn(int folder, const std::string& beside, mode_t mode, std::string& name)
{
    for (int attempt = 0; attempt < creationAttempts; ++attempt) {
        name = TemporaryPathBeside(beside);
        const int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // EEXIST alone means the name is taken, and a link standing there counts as taken too; any
        // other error ends the attempts at once.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void RemoveStaleTemporaryFilesIn(int folder, std::time_t now)
{
    // A descriptor of its own, since closing the listing closes it, and the caller's folder stays
    // open.
    const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    std::unique_ptr<DIR, DirectoryCloser> directory(fdopendir(listed));
    if (!directory) {
        close(listed);
        return;
    }
    const uid_t user = geteuid();
    while (const dirent* entry = readdir(directory.get())) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        struct stat status;
        // A link is judged as itself, so it is never a regular file and is never removed.
        if (fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(status.st_mode) && status.st_uid == user && now - status.st_mtime > staleTemporaryAge)
            unlinkat(folder, entry->d_name, 0);
    }
}
