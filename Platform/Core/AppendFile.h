#pragma once
// AppendFile: a file that other programs read, and may delete once read,
// while we add to its end (a mailer's request file, FILES.BBS, a log).
//
// Whatever one request adds goes in with one write in append mode, so a
// reader sees all of it or none, and a kill leaves at most its beginning up
// to a page boundary of the file, which the next writer completes. What was
// added is on the disk before append reports it written. The
// writer holds an exclusive advisory lock while it reads and adds, and
// makes sure that the path still names the file it locked: a mailer that
// deleted the file after reading it would otherwise take our lines with it.

#include "FileOperations.h"
#include "IString.h"
#include "WritablePath.h"

class AppendFile {
public:
    AppendFile() = default;
    // Closes the file, which gives up the lock.
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Opens path for appending, creating it with the permissions when it is
    // missing. Only a regular file is opened, through a link only under the
    // rule for writes (WritablePath.h): then the link's target is appended
    // to; a file with more than one name in a folder that others may change
    // is not (EMLINK). A file for no others that we own loses what it gave
    // others before. False when it can neither be opened nor created, or the
    // name holds something else.
    bool open(const IString& path, IFilePermissions permissions = IFilePermissions::standard);
    // Takes the exclusive lock, waiting a short while for another holder;
    // once it holds the lock, opens the path again (and locks that) when the
    // path no longer names the open file. False when the file stays locked
    // by another (errno EWOULDBLOCK), cannot be locked or cannot be opened
    // again.
    bool lock();
    // Gives the lock up; the file stays open.
    void unlock();
    bool isOpen() const { return m_fd >= 0; }
    // The length now; 0 when it cannot be told.
    long length() const;
    // Whether open created the file.
    bool created() const { return m_created; }
    // Whether users beside the owner and the group may read the file: one
    // that others own keeps the mode they gave it.
    bool othersMayRead() const;

    // The whole content; false when it could not be read completely.
    bool read(IString& content) const;
    // Adds bytes at the end in one write and syncs them, and the directory
    // when open created the file. Bytes that would pass the process's
    // file-size limit are refused before the write (errno EFBIG). When they
    // do not all reach the file (a full disk) or cannot be synced, what did
    // is cut off again; false then.
    bool append(const IString& bytes);
    // Adds lines, each with its line end, as append does, on a line of their
    // own. A last line without a line end gets only the rest of the lines
    // when a kill of ours can have cut them there (KillMayHaveCutAt) and it
    // is their beginning; any other one is another program's line, which is
    // ended first, so that neither swallows the other.
    bool appendLines(const IString& lines);
    // Takes back everything appended since the lock was taken: the file is
    // cut back to its length then, or removed when open created it. False
    // when that failed.
    bool takeBack();
    // False when the system reported an error on closing.
    bool close();

private:
    // Whether the path leads to the open file still.
    bool refersToPath() const;
    // Whether the name it was opened by, in the folder held, names it still.
    bool placeNamesOpenFile() const;

    IString m_path;
    WritablePath m_place;  // where the path led when it was opened
    IFilePermissions m_permissions = IFilePermissions::standard;
    int m_fd = -1;
    bool m_created = false;
    long m_lockedLength = 0;  // the length when the lock was taken
    bool m_directorySynced = false;  // the name of the file open created is on the disk
};

// Whether a kill during one of our appends can have left the file at this
// length. Linux stops a killed write between the pages it copies, so the
// file then ends at a page boundary; a write that ran short of room on a
// full disk ends there too before it is cut back, and one that would pass a
// file-size limit is never made.
bool KillMayHaveCutAt(long fileLength);
