#pragma once
// IAtomicFile: the new content of a file, written beside it and put in place
// at once, with the previous content kept as its backup.
//
// The content goes into a temporary file in the same directory (named as
// TemporaryFileName.h says; stale ones there are removed first). commit()
// flushes it to the disk and then rotates: the old backup goes, the present
// file becomes the backup (on a file system without hard links, a copy of
// it), the temporary file becomes the present file, in that order. Other programs see either the old file or the whole new one,
// never a part. When a step fails, the present file stays as it was and the
// temporary file is removed; the backup may already hold the present content.
// The backup gets the new file's permissions: a backup of a file that holds
// passwords is no more open to others than the file itself.
//
// A path that is a symbolic link the rule for writes follows (WritablePath.h)
// is written through: the temporary file and the backup lie beside the
// link's target, which is replaced, and the link stays. Any other link is
// refused. With a backup asked for, a present file with more than one name in
// a folder that others may change is neither backed up nor replaced (EMLINK):
// the backup would be one more name of a file that may be any of the user's.

#include "FileOperations.h"
#include "IString.h"
#include "WritablePath.h"

#include <sys/types.h>

class IAtomicFile {
public:
    // Opens the temporary file for path. With an empty backupPath the present
    // file is simply replaced; else the backup takes backupPath's name in the
    // folder of the file replaced. A file written with standard permissions takes
    // over the mode of the file it replaces.
    explicit IAtomicFile(const IString& path, const IString& backupPath = IString(),
                         IFilePermissions permissions = IFilePermissions::standard);
    // Without a commit the temporary file is removed and nothing changes.
    ~IAtomicFile();
    IAtomicFile(const IAtomicFile&) = delete;
    IAtomicFile& operator=(const IAtomicFile&) = delete;

    // False when the temporary file could not be created or a write failed.
    bool isGood() const { return m_fd >= 0 && !m_failed; }

    // Appends bytes; false when they could not all be written, with errno
    // telling why (also why no temporary file was made).
    bool write(const void* bytes, unsigned long length);
    bool write(const IString& bytes) { return write(static_cast<const char*>(bytes), bytes.length()); }

    // Puts the new content in place (see above). True when the new file and
    // its backup are in place; false when the present file is unchanged,
    // which is the case whenever the backup cannot be made, with errno
    // telling why (ELOOP for a link that is not followed). Only one commit
    // per object.
    bool commit();
    // Puts the new content in place only when no file has the name yet, with
    // no backup: a new file that other programs scan the directory for, seen
    // whole or not at all. False, with errno EEXIST, when the name is taken;
    // the file of that name stays as it is.
    bool commitAsNew();

private:
    // Flushes and closes the temporary file; false (with the file removed)
    // when the content may not be complete on the disk.
    bool finish();
    bool rotate();
    void discard();

    WritablePath m_place;  // the file replaced
    IString m_backupName;
    IString m_tempName;
    int m_fd = -1;
    mode_t m_mode = 0;  // the new file's permission bits
    bool m_failed = false;
    int m_error = 0;  // why no temporary file was made
};

// Syncs the directory that holds path's file, so that the file's name
// survives a power cut; false when that failed.
bool SyncDirectoryOf(const IString& path);
