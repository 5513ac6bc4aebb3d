#include "IAtomicFile.h"

#include "FileOperations.h"
#include "TemporaryFileName.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IString DirectoryOf(const IString& path)
{
    const unsigned long slash = path.lastIndexOf('/');
    return slash == 0 ? IString(".") : slash == 1 ? IString("/") : path.subString(1, slash - 1);
}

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

// The kind of entry at path, with info filled: 0 for none, else its type
// bits; -1 when unknown.
int EntryType(const IString& path, struct stat& info)
{
    if (lstat(path, &info) == 0)
        return static_cast<int>(info.st_mode & S_IFMT);
    return errno == ENOENT ? 0 : -1;
}

// Gives mode to the file at name, a second name of the present file, when
// that is still the regular file that was judged (present). Another program
// may have put a link or another file at either name meanwhile: the name is
// opened without following a link and the mode set on that descriptor, so it
// never reaches a file we did not mean. A file of another owner keeps its
// permissions. False when name leads to another file than the one judged.
bool GiveModeToPresentFile(const IString& name, const struct stat& present, mode_t mode)
{
    const int fd = OpenFile(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat found;
    const bool same = fstat(fd, &found) == 0 && found.st_dev == present.st_dev && found.st_ino == present.st_ino;
    if (same)
        fchmod(fd, mode);
    close(fd);
    return same;
}

// A copy of the present file, judged as present, under a temporary name
// beside the backup path, with mode, on the disk; its name, or empty when it
// could not be made. For a file system without hard links, where the backup
// cannot be a second name of the present file.
IString CopyUnderTemporaryName(const IString& path, const struct stat& present, const IString& backupPath, mode_t mode)
{
    const int from = OpenFile(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (from < 0)
        return IString();
    struct stat found;
    IString copy;
    int to = -1;
    if (fstat(from, &found) == 0 && found.st_dev == present.st_dev && found.st_ino == present.st_ino) {
        for (int attempt = 0; attempt < creationAttempts && to < 0; ++attempt) {
            copy = TemporaryNameBeside(backupPath);
            to = open(copy, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (to < 0 && errno != EEXIST)
                break;
        }
    }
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
        unlink(copy);
        return IString();
    }
    return copy;
}

}  // namespace

IAtomicFile::IAtomicFile(const IString& path, const IString& backupPath, IFilePermissions permissions)
    : m_path(path), m_backupPath(backupPath)
{
    RemoveStaleTemporaryFilesBeside(path);
    const int flags = O_WRONLY | O_CREAT | O_EXCL;
    for (int attempt = 0; attempt < creationAttempts && m_fd < 0; ++attempt) {
        m_tempPath = TemporaryNameBeside(path);
        m_fd = OpenFile(m_tempPath, flags, permissions);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0)
        return;
    struct stat present;
    if (permissions == IFilePermissions::standard && stat(path, &present) == 0 && S_ISREG(present.st_mode))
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
    if (!isGood())
        return false;
    const char* next = static_cast<const char*>(bytes);
    while (length > 0) {
        const ssize_t written = ::write(m_fd, next, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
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
        unlink(m_tempPath);
        return false;
    }
    SyncDirectoryOf(m_path);
    return true;
}

bool IAtomicFile::commitAsNew()
{
    if (!finish())
        return false;
    if (!RenameFile(m_tempPath, m_path)) {
        const int error = errno;
        unlink(m_tempPath);
        errno = error;
        return false;
    }
    SyncDirectoryOf(m_path);
    return true;
}

bool IAtomicFile::finish()
{
    if (!isGood()) {
        if (m_fd >= 0)
            discard();
        return false;
    }
    const bool flushed = fsync(m_fd) == 0;
    const bool closed = close(m_fd) == 0;
    m_fd = -1;
    if (!flushed || !closed) {
        unlink(m_tempPath);
        return false;
    }
    return true;
}

void IAtomicFile::discard()
{
    close(m_fd);
    m_fd = -1;
    unlink(m_tempPath);
}

bool IAtomicFile::rotate()
{
    struct stat present;
    const int presentType = EntryType(m_path, present);
    if (presentType != 0 && presentType != S_IFREG)
        return false;  // only a regular file is replaced: never a directory or a link
    if (m_backupPath.length() == 0)
        return rename(m_tempPath, m_path) == 0;
    if (presentType == 0) {
        if (unlink(m_backupPath) != 0 && errno != ENOENT)
            return false;
        return rename(m_tempPath, m_path) == 0;
    }

    // A second name for the present file becomes the backup while the file
    // stays in place; only then does the new file replace it, in one step.
    // The old content is never without a name.
    const IString backupLink = LinkUnderTemporaryName(m_path, m_backupPath);
    if (backupLink.length()) {
        // The old content may hold what the new permissions keep from others;
        // it is still the present file, about to be replaced by one with them.
        const bool backedUp = GiveModeToPresentFile(backupLink, present, m_mode)
                              && rename(backupLink, m_backupPath) == 0;
        unlink(backupLink);  // still there when the backup already was this file
        return backedUp && rename(m_tempPath, m_path) == 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK)
        return false;
    // A file system without hard links: the backup is a copy of the present
    // file, so that its content never lacks its name, as it would between
    // moving it to the backup name and moving the new file in.
    const IString backupCopy = CopyUnderTemporaryName(m_path, present, m_backupPath, m_mode);
    if (backupCopy.length() == 0)
        return false;
    if (rename(backupCopy, m_backupPath) != 0) {
        unlink(backupCopy);
        return false;
    }
    return rename(m_tempPath, m_path) == 0;
}
