#pragma once
// Exclusive advisory locks (flock) between our own processes, for files and
// directories that several of them rewrite.

#include "IString.h"

// Takes the exclusive lock on an open file, waiting a short while for
// another holder (one holds it for the moment of one request). True also on
// a file system without locks. False when it stays held (errno EWOULDBLOCK)
// or the lock fails (errno says why, EBADF for a descriptor not open).
bool LockExclusively(int fd);

// One attempt at an flock operation (LOCK_EX, LOCK_SH or LOCK_UN) without
// waiting, with the outcomes of LockExclusively.
bool TryLock(int fd, int operation);

// DirectoryLock: the exclusive lock on a directory, for files in it that are
// replaced by renaming or do not exist yet, where a lock on the file itself
// would not keep two writers apart.
class DirectoryLock {
public:
    DirectoryLock() = default;
    // Gives the lock up.
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // False when the directory cannot be opened, stays locked by another
    // (errno EWOULDBLOCK) or cannot be locked.
    bool lock(const IString& directory);
    void unlock();

private:
    int m_fd = -1;
};
