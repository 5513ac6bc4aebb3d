/*
 * Lists directory entries matched against DOS-style wildcards in which "*" and "?" work and ASCII
 * letters compare without case. The wildcard matcher backtracks only to the last star seen.
 * FindFiles filters the matches by what their status says and sorts them by name.
 * FindFileIgnoringCase prefers the exact name and otherwise picks a single entry, the same one
 * each time. An unreadable directory gives the same empty result as an empty one.
 */
#include "DirectorySearch.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

// Only ASCII letters are folded; bytes of 128 or more must match exactly.
unsigned char Fold(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool Matches(const unsigned char* name, unsigned long nameLength, const unsigned char* pattern,
             unsigned long patternLength)
{
    unsigned long n = 0;
    unsigned long p = 0;
    // On a mismatch after a star, the star takes one more name byte and matching resumes behind
    // it. For example, "*.txt" against "ab.txt" retries at name positions 1 and 2 before the dot
    // matches.
    unsigned long starPattern = patternLength;  // none yet
    unsigned long starName = 0;
    while (n < nameLength) {
        if (p < patternLength && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (p < patternLength && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++p;
            ++n;
        } else if (starPattern < patternLength) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over at the end of the pattern match the empty rest.
    while (p < patternLength && pattern[p] == '*')
        ++p;
    return p == patternLength;
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

std::vector<IString> EntryNames(const IString& directory)
{
    std::vector<IString> names;
    // An empty directory means the current one; the deleter closes the stream on every return.
    std::unique_ptr<DIR, DirCloser> dir(opendir(directory.length() ? directory : IString(".")));
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir.get())) {
        const IString name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    return names;
}

IString InDirectory(const IString& directory, const IString& name)
{
    // IString indexes from 1, so directory[length] is its last byte. Both "a/" and "a" lead to
    // "a/b", and an empty directory leaves the name alone.
    if (directory.length() == 0 || directory[directory.length()] == '/')
        return directory + name;
    return directory + "/" + name;
}

}  // namespace

bool MatchesWildcard(const IString& name, const IString& pattern)
{
    const auto* nameBytes = reinterpret_cast<const unsigned char*>(static_cast<const char*>(name));
    const auto* patternBytes = reinterpret_cast<const unsigned char*>(static_cast<const char*>(pattern));
    if (Matches(nameBytes, name.length(), patternBytes, pattern.length()))
        return true;
    // A pattern ending in ".*" also matches names without an extension, by trying it again without
    // those two bytes. So "FOO.*" matches "FOO", and "*.*" matches any name.
    const unsigned long length = pattern.length();
    return length >= 2 && pattern[length - 1] == '.' && pattern[length] == '*'
           && Matches(nameBytes, name.length(), patternBytes, length - 2);
}

std::vector<IFileStatus> FindFiles(const IString& pathPattern, unsigned attributes)
{
    // The directory part keeps its trailing slash, and the pattern is whatever follows the last
    // slash.
    const unsigned long slash = pathPattern.lastIndexOf('/');
    const IString directory = pathPattern.subString(1, slash);
    const IString pattern = pathPattern.subString(slash + 1);

    std::vector<IFileStatus> found;
    for (const IString& name : EntryNames(directory)) {
        if (!MatchesWildcard(name, pattern))
            continue;
        IFileStatus status;
        if (!QueryFileStatus(InDirectory(directory, name), status))
            continue;  // vanished, or a dangling link
        if (status.isHidden && !(attributes & findHidden))
            continue;
        // A directory counts only when it was asked for; any other entry counts only when
        // FileExists accepts its path.
        if (status.isDirectory ? !(attributes & findDirectories)
                               : !FileExists(InDirectory(directory, name)))
            continue;  // neither a directory asked for nor a regular file
        found.push_back(status);
    }
    std::sort(found.begin(), found.end(),
              [](const IFileStatus& a, const IFileStatus& b) { return a.name < b.name; });
    return found;
}

IString FindFileIgnoringCase(const IString& directory, const IString& name)
{
    if (name.length() == 0 || name.includes('/'))
        return IString();
    const IString exact = InDirectory(directory, name);
    struct stat info;
    // lstat is used so that an exact name counts even when it is a link.
    if (lstat(exact, &info) == 0)
        return exact;
    IString best;
    // Among names that differ only in case, the smallest by IString ordering wins, so the result
    // does not depend on the order in which readdir returns entries.
    for (const IString& candidate : EntryNames(directory))
        if (IString::compareIgnoringCase(candidate, name) == 0
            && (best.length() == 0 || candidate < best))
            best = candidate;
    return best.length() ? InDirectory(directory, best) : IString();
}
