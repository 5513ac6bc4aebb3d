#include "IAtomicFile.h"

#include "FileOperations.h"
#include "TemporaryFileName.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

bool SyncDirectoryOf(const IString& path)
{
    const int fd = open(DirectoryOf(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

namespace {

constexpr int creationAttempts = 100;

// The last part of path, after its last "/".
IString NameOf(const IString& path)
{
    return path.subString(path.lastIndexOf('/') + 1);
}

// The kind of entry name in folder, with info filled: 0 for none, else its
// type bits; -1 when unknown.
int EntryType(int folder, const IString& name, struct stat& info)
{
    if (fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0)
        return static_cast<int>(info.st_mode & S_IFMT);
    return errno == ENOENT ? 0 : -1;
}

// Opens name in folder for reading when it is still the regular file that
// was judged (present); -1 when it leads elsewhere. Another program may have
// put a link or another file there meanwhile.
int OpenPresentFile(int folder, const IString& name, const struct stat& present)
{
    const int fd = OpenFileIn(folder, name, O_RDONLY);
    struct stat found;
    if (fd >= 0 && fstat(fd, &found) == 0 && found.st_dev == present.st_dev && found.st_ino == present.st_ino)
        return fd;
    if (fd >= 0) {
        close(fd);
        // Another program replaced the file meanwhile.
        errno = ESTALE;
    }
    return -1;
}

// Gives mode to the file at name, a second name of the present file, when
// that is still the file judged; the mode is set on a descriptor, so it never
// reaches a file we did not mean. A file of another owner keeps its
// permissions. False when name leads to another file than the one judged.
bool GiveModeToPresentFile(int folder, const IString& name, const struct stat& present, mode_t mode)
{
    const int fd = OpenPresentFile(folder, name, present);
    if (fd < 0)
        return false;
    fchmod(fd, mode);
    close(fd);
    return true;
}

// A copy of the present file (name in folder, judged as present) under a
// temporary name for the backup's name, with mode, on the disk; its name, or
// empty when it could not be made. For a file system without hard links,
// where the backup cannot be a second name of the present file.
IString CopyUnderTemporaryName(int folder, const IString& name, const struct stat& present,
                               const IString& backupName, mode_t mode)
{
    const int from = OpenPresentFile(folder, name, present);
    if (from < 0)
        return IString();
    std::string made;
    const int to = CreateTemporaryFileIn(folder, std::string(backupName, backupName.length()), mode, made);
    const IString copy(made.data(), made.size());
    bool copied = to >= 0 && fchmod(to, mode) == 0;
    char buffer[65536];
    for (ssize_t got = 1; copied && got > 0;) {
        got = read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        for (ssize_t done = 0; copied && got > 0 && done < got;) {
            const ssize_t written = ::write(to, buffer + done, static_cast<size_t>(got - done));
            if (written < 0 && errno == EINTR)
                continue;
            copied = written > 0;
            done += written;
        }
        copied = copied && got >= 0;
    }
    close(from);
    if (to < 0)
        return IString();
    copied = fsync(to) == 0 && copied;
    copied = close(to) == 0 && copied;
    if (!copied) {
        unlinkat(folder, copy, 0);
        return IString();
    }
    return copy;
}

}  // namespace

IAtomicFile::IAtomicFile(const IString& path, const IString& backupPath, IFilePermissions permissions)
    : m_backupName(backupPath.length() ? NameOf(backupPath) : IString())
{
    // A link not followed stays as it is: commit refuses to replace it, and
    // commitAsNew finds its name taken.
    if (!m_place.resolve(path) && !(errno == ELOOP && m_place.resolveFolderOf(path))) {
        m_error = errno;
        return;
    }
    const int folder = m_place.folder();
    struct stat present;
    if (m_backupName.length() && EntryType(folder, m_place.name(), present) == S_IFREG
        && !MayChangeFileIn(folder, present)) {
        m_error = errno;
        return;
    }
    RemoveStaleTemporaryFilesIn(folder);
    const int flags = O_WRONLY | O_CREAT | O_EXCL;
    for (int attempt = 0; attempt < creationAttempts && m_fd < 0; ++attempt) {
        m_tempName = TemporaryNameBeside(m_place.name());
        m_fd = OpenFileIn(folder, m_tempName, flags, permissions);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    if (permissions == IFilePermissions::standard && EntryType(folder, m_place.name(), present) == S_IFREG)
        fchmod(m_fd, present.st_mode & 07777);
    struct stat created;
    if (fstat(m_fd, &created) == 0)
        m_mode = created.st_mode & 07777;
}

IAtomicFile::~IAtomicFile()
{
    if (m_fd >= 0)
        discard();
}

bool IAtomicFile::write(const void* bytes, unsigned long length)
{
    if (!isGood()) {
        if (m_error)
            errno = m_error;
        return false;
    }
    const char* next = static_cast<const char*>(bytes);
    while (length > 0) {
        const ssize_t written = ::write(m_fd, next, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // Kept for the commit that reports it; a write of nothing is a
            // full disk.
            m_error = written < 0 ? errno : ENOSPC;
            errno = m_error;
            m_failed = true;
            return false;
        }
        next += written;
        length -= static_cast<unsigned long>(written);
    }
    return true;
}

bool IAtomicFile::commit()
{
    if (!finish())
        return false;
    if (!rotate()) {
        const int error = errno;
        unlinkat(m_place.folder(), m_tempName, 0);
        errno = error;
        return false;
    }
    fsync(m_place.folder());
    return true;
}

bool IAtomicFile::commitAsNew()
{
    if (!finish())
        return false;
    if (!RenameFileAt(m_place.folder(), m_tempName, m_place.folder(), m_place.name())) {
        const int error = errno;
        unlinkat(m_place.folder(), m_tempName, 0);
        errno = error;
        return false;
    }
    fsync(m_place.folder());
    return true;
}

bool IAtomicFile::finish()
{
    if (!isGood()) {
        if (m_fd >= 0)
            discard();
        if (m_error)
            errno = m_error;
        return false;
    }
    const bool flushed = fsync(m_fd) == 0;
    const bool closed = close(m_fd) == 0;
    m_fd = -1;
    if (!flushed || !closed) {
        unlinkat(m_place.folder(), m_tempName, 0);
        return false;
    }
    return true;
}

void IAtomicFile::discard()
{
    close(m_fd);
    m_fd = -1;
    unlinkat(m_place.folder(), m_tempName, 0);
}

bool IAtomicFile::rotate()
{
    const int folder = m_place.folder();
    const IString& name = m_place.name();
    struct stat present;
    const int presentType = EntryType(folder, name, present);
    if (presentType != 0 && presentType != S_IFREG) {
        // Only a regular file is replaced: never a directory or a link.
        if (presentType > 0)
            errno = presentType == S_IFLNK ? ELOOP : presentType == S_IFDIR ? EISDIR : ENXIO;
        return false;
    }
    if (m_backupName.length() == 0)
        return renameat(folder, m_tempName, folder, name) == 0;
    if (presentType == 0) {
        if (unlinkat(folder, m_backupName, 0) != 0 && errno != ENOENT)
            return false;
        return renameat(folder, m_tempName, folder, name) == 0;
    }
    // A second name that another account gave a file of the user's would
    // get the new permissions and stay as the backup.
    if (!MayChangeFileIn(folder, present))
        return false;

    // A second name for the present file becomes the backup while the file
    // stays in place; only then does the new file replace it, in one step.
    // The old content is never without a name.
    const IString backupLink = LinkUnderTemporaryName(folder, name, m_backupName);
    if (backupLink.length()) {
        // The old content may hold what the new permissions keep from others;
        // it is still the present file, about to be replaced by one with them.
        const bool backedUp = GiveModeToPresentFile(folder, backupLink, present, m_mode)
                              && renameat(folder, backupLink, folder, m_backupName) == 0;
        unlinkat(folder, backupLink, 0);  // still there when the backup already was this file
        return backedUp && renameat(folder, m_tempName, folder, name) == 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK)
        return false;
    // A file system without hard links: the backup is a copy of the present
    // file, so that its content never lacks its name, as it would between
    // moving it to the backup name and moving the new file in.
    const IString backupCopy = CopyUnderTemporaryName(folder, name, present, m_backupName, m_mode);
    if (backupCopy.length() == 0)
        return false;
    if (renameat(folder, backupCopy, folder, m_backupName) != 0) {
        unlinkat(folder, backupCopy, 0);
        return false;
    }
    return renameat(folder, m_tempName, folder, name) == 0;
}
