#pragma once
// FileHandle: one open operating-system file with positioned reads and writes.
// The sharing modes of an open ("others may not write", "others may not read")
// become advisory locks, so they hold between our own processes and between
// handles of one process; other programs are not held back by them.

#include "FileOperations.h"
#include "IString.h"

class FileHandle {
public:
    enum class Access { read, write, readWrite };
    // createNew makes a file that does not exist yet and never opens one that does.
    enum class Action { openExisting, createOrTruncate, createNew };
    enum class Share { denyNone, denyWrite, denyRead, denyReadWrite };

    FileHandle() = default;
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Opens the file; false, with nothing open, when it is missing (and not to
    // be created), exists but must be new, is no regular file (a pipe is not
    // waited for), cannot be accessed, lies behind a link that is not
    // followed, or an open handle's sharing mode forbids this access.
    // Truncation happens only once the lock is held, so a refused open never
    // empties the file. Permissions and links as OpenFile takes them: files
    // that hold secrets ask for ownerOnly.
    bool open(const IString& name, Access access, Action action, Share share,
              IFilePermissions permissions = IFilePermissions::standard,
              IFileLinks links = IFileLinks::byAccess);
    // False when the system reported an error on closing. Closing a closed
    // handle does nothing and returns true.
    bool close();
    bool isOpen() const { return m_fd >= 0; }

    // Takes, on the open file, the lock of a reader with this sharing mode;
    // denyNone gives the lock up. False when another handle's mode forbids it.
    bool share(Share share);

    // The file's size now; 0 when it cannot be told.
    long size() const;
    // Whether path names the open file now: false once another file has
    // taken its name (a rewrite put in place by renaming).
    bool refersTo(const IString& path) const;
    // Reads up to count bytes at offset; the number read, fewer only at the
    // end of the file or on an error.
    long readAt(long offset, void* data, long count) const;
    // Writes count bytes at offset; the number that reached the file, fewer
    // on an error such as a full disk.
    long writeAt(long offset, const void* data, long count);

private:
    int m_fd = -1;
};
