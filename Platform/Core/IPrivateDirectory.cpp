/*
 * Makes or takes a private directory, then does all later work through descriptors: the
 * constructor or createUnique opens the parent under the write rule, take() opens the child
 * without following links and checks that it belongs to this user, and findFile, empty and remove
 * work from m_self. Emptying recurses down descriptor by descriptor, and a lookup that ignores
 * case compares the directory's listed names. remove() deletes the name only while it still points
 * to the directory that is held open. close() runs last, from remove() or the destructor.
 */
#include "IPrivateDirectory.h"

#include "Descriptor.h"
#include "OthersMayChange.h"
#include "WritablePath.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int directoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Another process may take a unique name between its choice and its creation.
constexpr int uniqueAttempts = 100;

// Six letters and digits that a unique name ends in, new at every call.
IString UniqueCharacters()
{
    // The alphabet has 62 characters plus the terminating NUL, so sizeof is 63 and pick draws
    // indexes 0 through 61.
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // One generator is shared by all threads, so the mutex serialises each draw.
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device()()};
    const std::lock_guard<std::mutex> lock(mutex);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
    char unique[7] = {};
    for (int i = 0; i < 6; ++i)
        unique[i] = alphabet[pick(generator)];
    return IString(unique);
}

// The names in the directory held by fd, "." and ".." left out. Read through
// a descriptor of its own, so that fd's position is never moved.
std::vector<std::string> EntryNames(int fd)
{
    std::vector<std::string> names;
    // A fresh descriptor is needed because closedir closes the one fdopendir was given.
    const int own = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0)
        return names;
    DIR* directory = fdopendir(own);
    if (!directory) {
        ::close(own);
        return names;
    }
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(directory);
    return names;
}

// Removes all entries under fd, recursing into subdirectories, and keeps going after a failure;
// the result is true only when every removal succeeded.
bool EmptyAt(int fd)
{
    bool emptied = true;
    for (const std::string& name : EntryNames(fd)) {
        // O_NOFOLLOW: a symbolic link is no directory here, and goes itself.
        const Descriptor child(openat(fd, name.c_str(), directoryFlags));
        if (child.get() >= 0) {
            // The recursive call is placed before && so it still runs after an earlier failure.
            emptied = EmptyAt(child.get()) && emptied;
            emptied = unlinkat(fd, name.c_str(), AT_REMOVEDIR) == 0 && emptied;
        } else {
            emptied = unlinkat(fd, name.c_str(), 0) == 0 && emptied;
        }
    }
    return emptied;
}

bool FoldedEqual(const std::string& first, const IString& second)
{
    return IString::compareIgnoringCase(IString(first.c_str()), second) == 0;
}

// The name of the entry in fd that is name in its exact spelling, else the
// first equal to it without regard to case in byte order; empty when none.
std::string EntryName(int fd, const IString& name)
{
    struct stat info;
    // The exact spelling is taken when any entry, even a symbolic link, has that name.
    if (fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) == 0)
        return static_cast<const char*>(name);
    std::string best;
    for (const std::string& candidate : EntryNames(fd))
        if (FoldedEqual(candidate, name) && (best.empty() || candidate < best))
            best = candidate;
    return best;
}

std::vector<IString> PathParts(const IString& relativePath)
{
    std::vector<IString> parts;
    IString part;
    // Characters are read at positions 1 through length(). Empty parts are dropped, so "/a//b\\c/"
    // gives a, b and c.
    for (unsigned long pos = 1; pos <= relativePath.length(); ++pos) {
        const char c = relativePath[pos];
        if (c != '/' && c != '\\') {
            part += IString(c);
        } else if (part.length()) {
            parts.push_back(part);
            part = IString();
        }
    }
    if (part.length())
        parts.push_back(part);
    return parts;
}

IString InParent(const IString& parent, const IString& name)
{
    if (parent.length() == 0)
        return name;
    // "tmp" and "tmp/" both give "tmp/x" for name x; an empty parent gives just the name.
    return parent[parent.length()] == '/' ? parent + name : parent + "/" + name;
}

}  // namespace

IPrivateDirectory::IPrivateDirectory(const IString& parent, const IString& name)
{
    m_parent = OpenFolderForWriting(parent.length() ? static_cast<const char*>(parent) : ".");
    if (m_parent < 0)
        return;
    // A failure here is ignored so that an existing directory of that name can still be taken
    // below.
    mkdirat(m_parent, name, 0700);
    if (take(name))
        m_path = InParent(parent, name);
    else
        close();
}

IPrivateDirectory IPrivateDirectory::createUnique(const IString& parent, const IString& prefix)
{
    IPrivateDirectory directory;
    directory.m_parent = OpenFolderForWriting(parent.length() ? static_cast<const char*>(parent) : ".");
    for (int attempt = 0; directory.m_parent >= 0 && attempt < uniqueAttempts; ++attempt) {
        const IString name = prefix + UniqueCharacters();
        if (mkdirat(directory.m_parent, name, 0700) == 0) {
            if (directory.take(name))
                directory.m_path = InParent(parent, name);
            break;
        }
        // Only a name that is already taken gets another attempt; any other error ends the loop.
        if (errno != EEXIST)
            break;
    }
    if (!directory.isOpen())
        directory.close();
    return directory;
}

IPrivateDirectory::~IPrivateDirectory()
{
    close();
}

// Exchanging the descriptors with -1 leaves the moved-from object with nothing for its destructor
// to close.
IPrivateDirectory::IPrivateDirectory(IPrivateDirectory&& other) noexcept
    : m_parent(std::exchange(other.m_parent, -1)), m_self(std::exchange(other.m_self, -1)),
      m_name(std::move(other.m_name)), m_path(std::move(other.m_path))
{
}

IPrivateDirectory& IPrivateDirectory::operator=(IPrivateDirectory&& other) noexcept
{
    if (this != &other) {
        close();
        m_parent = std::exchange(other.m_parent, -1);
        m_self = std::exchange(other.m_self, -1);
        m_name = std::move(other.m_name);
        m_path = std::move(other.m_path);
    }
    return *this;
}

bool IPrivateDirectory::take(const IString& name)
{
    m_self = openat(m_parent, name, directoryFlags);
    struct stat info;
    // O_NOFOLLOW and O_DIRECTORY make a symbolic link or a non-directory at name fail to open, and
    // the owner must be the effective user.
    if (m_self < 0 || fstat(m_self, &info) != 0 || info.st_uid != geteuid() || OthersMayChange(m_self))
        return false;
    m_name = name;
    return true;
}

void IPrivateDirectory::close()
{
    if (m_self >= 0)
        ::close(m_self);
    if (m_parent >= 0)
        ::close(m_parent);
    // Setting both to -1 makes a later close(), such as the destructor's, do nothing.
    m_self = -1;
    m_parent = -1;
}

IString IPrivateDirectory::heldPath() const
{
    // On Linux's /proc, this path resolves through the open descriptor and not through the name.
    return IString::format("/proc/self/fd/%d", m_self);
}

IString IPrivateDirectory::findFile(const IString& relativePath) const
{
    const std::vector<IString> parts = PathParts(relativePath);
    if (!isOpen() || parts.empty())
        return {};
    IString found;
    // m_self stays owned by the object; below owns each intermediate descriptor as the walk goes
    // down.
    int directory = m_self;
    Descriptor below(-1);
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (parts[index] == "." || parts[index] == "..")
            return {};
        const std::string name = EntryName(directory, parts[index]);
        if (name.empty())
            return {};
        // The spelling found is appended, so "Sub\\a.TXT" can come back as "sub/A.txt".
        found += IString(found.length() ? "/" : "") + name.c_str();
        if (index + 1 == parts.size()) {
            struct stat info;
            // The last part is checked without following a link, so a link to a file does not
            // count.
            const bool regular = fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                                 S_ISREG(info.st_mode);
            return regular ? found : IString();
        }
        below.reset(openat(directory, name.c_str(), directoryFlags));
        if (below.get() < 0)
            return {};
        directory = below.get();
    }
    return {};
}

bool IPrivateDirectory::empty()
{
    return isOpen() && EmptyAt(m_self);
}

bool IPrivateDirectory::remove()
{
    if (!isOpen())
        return false;
    bool removed = false;
    struct stat held;
    struct stat named;
    // The name is removed only when its device and inode still match the held descriptor, so a
    // swapped name is left alone.
    if (EmptyAt(m_self) && fstat(m_self, &held) == 0 &&
        fstatat(m_parent, m_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
        removed = unlinkat(m_parent, m_name, AT_REMOVEDIR) == 0;
    // close() runs whether or not the removal succeeded.
    close();
    return removed;
}
