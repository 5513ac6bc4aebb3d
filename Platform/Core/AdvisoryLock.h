#pragma once
// Exclusive advisory locks (flock) between our own processes, for files and
// directories that several of them rewrite.

#include "IString.h"

// Takes the exclusive lock on an open file, waiting a short while for
// another holder (one holds it for the moment of one request). False when
// it stays held; true also on a file system without locks.
bool LockExclusively(int fd);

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

    // False when the directory cannot be opened or stays locked by another.
    bool lock(const IString& directory);
    void unlock();

private:
    int m_fd = -1;
};
