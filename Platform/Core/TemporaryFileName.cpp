#include "TemporaryFileName.h"

#include <atomic>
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

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

bool isUniqueCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

IString TemporaryNameBeside(const IString& path)
{
    static std::atomic<unsigned long> counter{std::random_device()()};
    unsigned long number = counter++ * 2654435761ul;
    char unique[temporaryUniqueLength + 1] = {};
    for (unsigned long i = 0; i < temporaryUniqueLength; ++i, number /= alphabetSize)
        unique[i] = uniqueAlphabet[number % alphabetSize];
    const unsigned long slash = path.lastIndexOf('/');
    const IString directory = slash == 0 ? IString() : path.subString(1, slash);
    return directory + "." + path.subString(slash + 1) + temporaryNameMark + unique;
}

bool IsTemporaryName(const char* name)
{
    const size_t length = std::strlen(name);
    const size_t markLength = std::strlen(temporaryNameMark);
    // A dot, a name of at least one byte, the mark and the unique characters.
    if (name[0] != '.' || length < 2 + markLength + temporaryUniqueLength)
        return false;
    const char* unique = name + length - temporaryUniqueLength;
    if (std::strncmp(unique - markLength, temporaryNameMark, markLength) != 0)
        return false;
    for (unsigned long i = 0; i < temporaryUniqueLength; ++i) {
        if (!isUniqueCharacter(unique[i]))
            return false;
    }
    return true;
}

void RemoveStaleTemporaryFilesIn(int folder, std::time_t now)
{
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
        if (fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(status.st_mode) && status.st_uid == user && now - status.st_mtime > staleTemporaryAge)
            unlinkat(folder, entry->d_name, 0);
    }
}
