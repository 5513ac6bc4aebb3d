/*
 * Maps object names to files in a per-user directory and checks that directory before use.
 * SystemObjectPath joins SystemObjectFileName, which escapes the name, with SystemObjectDirectory,
 * which makes the directory and checks it. OpenSubstituteObjectDirectory applies similar checks to
 * .SEM32 under HOME through descriptors, and Describe fills the optional fault record.
 */
#include "SystemObjectName.h"

#include "OthersMayChange.h"
#include "WritePlace.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char namePrefix[] = "\\SEM32\\";
// Counts the prefix bytes without the terminating NUL.
constexpr unsigned long namePrefixLength = sizeof(namePrefix) - 1;
constexpr char substituteName[] = ".SEM32";

void Describe(SystemObjectDirectoryFault* fault, const IString& folder, int error)
{
    if (!fault)
        return;
    fault->folder = folder;
    fault->error = error;
    struct stat status;
    // lstat reports a symbolic link at the name as the link itself; owner and isLink stay
    // unchanged when lstat fails.
    if (lstat(folder, &status) == 0) {
        fault->owner = static_cast<long>(status.st_uid);
        fault->isLink = S_ISLNK(status.st_mode);
    }
}

// Describe, for a substitute directory that cannot serve; an unopened
// descriptor, to return.
Descriptor Refused(SystemObjectDirectoryFault* fault, const IString& folder, int error, bool othersMayChange = false)
{
    Describe(fault, folder, error);
    if (fault)
        fault->othersMayChange = othersMayChange;
    return Descriptor();
}

bool StandsForItself(unsigned char c, bool isFirst)
{
    // Only upper-case letters are listed because the name is upper-cased first; a leading dot
    // would make a hidden name, or "." and "..".
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || (c == '.' && !isFirst);
}

// The folder that HOME names, without a "/" at its end.
IString HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/')
        return IString();
    IString folder(home);
    // Strips trailing slashes but keeps a lone "/", so "/home/u//" becomes "/home/u".
    while (folder.length() > 1 && folder[folder.length()] == '/')
        folder = folder.subString(1, folder.length() - 1);
    return folder;
}

}  // namespace

IString SystemObjectDirectory(SystemObjectDirectoryFault* fault)
{
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    const bool inRuntimeDirectory = runtimeDir && runtimeDir[0] == '/';
    const IString dir = inRuntimeDirectory
                            ? IString(runtimeDir) + "/SEM32"
                            : IString::format("/tmp/SEM32-%lu", static_cast<unsigned long>(geteuid()));
    if (fault)
        fault->inRuntimeDirectory = inRuntimeDirectory;
    // An existing entry is accepted here and checked by the lstat below; on any other failure the
    // fault names the parent folder.
    if (mkdir(dir, S_IRWXU) != 0 && errno != EEXIST) {
        const int error = errno;
        Describe(fault, inRuntimeDirectory ? IString(runtimeDir) : IString("/tmp"), error);
        return IString();
    }
    struct stat status;
    if (lstat(dir, &status) != 0) {
        const int error = errno;
        Describe(fault, dir, error);
        return IString();
    }
    // lstat does not follow links, so a link to a directory fails S_ISDIR too, and the fault then
    // has error 0.
    if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid()) {
        Describe(fault, dir, 0);
        return IString();
    }
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 && chmod(dir, S_IRWXU) != 0) {
        const int error = errno;
        Describe(fault, dir, error);
        return IString();
    }
    return dir + "/";
}

IString SystemObjectFileName(const IString& name)
{
    IString rest = name;
    // The comparison is bounded to the prefix's length; subString's 1-based start then skips
    // exactly those bytes.
    if (IString::compareIgnoringCase(rest, namePrefix, namePrefixLength) == 0)
        rest = rest.subString(namePrefixLength + 1);
    rest.upperCase();

    IString fileName;
    for (unsigned long pos = 1; pos <= rest.length(); ++pos) {
        const unsigned char c = rest[pos];
        if (StandsForItself(c, pos == 1))
            fileName += IString(static_cast<char>(c));
        else
            fileName += IString::format("%%%02X", c);
    }
    if (fileName.length() == 0 || fileName.length() > NAME_MAX)
        return IString();
    return fileName;
}

IString SystemObjectPath(const IString& name)
{
    const IString fileName = SystemObjectFileName(name);
    if (fileName.length() == 0)
        return IString();
    const IString dir = SystemObjectDirectory();
    if (dir.length() == 0)
        return IString();
    return dir + fileName;
}

Descriptor OpenSubstituteObjectDirectory(SystemObjectDirectoryFault* fault)
{
    const IString home = HomeFolder();
    if (home.length() == 0)
        return Refused(fault, IString(), 0);
    const Descriptor folder(OpenFolderForWriting(home));
    if (!folder.isOpen())
        return Refused(fault, home, errno);
    if (OthersMayChange(folder.get()))
        return Refused(fault, home, 0, true);
    const IString path = SubstituteObjectDirectory();
    const IString name = path.subString(1, path.length() - 1);
    // mkdirat and openat act relative to the folder's descriptor, so they work on the folder
    // already checked, even if HOME's path is changed meanwhile.
    if (mkdirat(folder.get(), substituteName, S_IRWXU) != 0 && errno != EEXIST)
        return Refused(fault, name, errno);
    // O_NOFOLLOW fails on a symbolic link at the name and O_DIRECTORY on anything that is not a
    // directory, which is why ELOOP and ENOTDIR are reported as error 0.
    Descriptor dir(openat(folder.get(), substituteName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status;
    if (!dir.isOpen() || fstat(dir.get(), &status) != 0)
        return Refused(fault, name, errno == ELOOP || errno == ENOTDIR ? 0 : errno);
    if (status.st_uid != geteuid())
        return Refused(fault, name, 0);
    // Mode 0700 also takes write from every entry of an ACL (its mask).
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 && fchmod(dir.get(), S_IRWXU) != 0)
        return Refused(fault, name, errno);
    return dir;
}

IString SubstituteObjectDirectory()
{
    const IString home = HomeFolder();
    if (home.length() == 0)
        return IString();
    // A home of "/" would otherwise give "//.SEM32/".
    return (home == "/" ? home : home + "/") + substituteName + "/";
}
