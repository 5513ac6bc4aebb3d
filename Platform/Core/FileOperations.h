#pragma once
// Creating, opening, renaming and deleting files and directories. Every
// function reports success or failure by its result and leaves errno set.

#include "IString.h"

enum class IFilePermissions {
    standard,   // what the user's umask allows
    ownerOnly,  // read and write for the owner alone: our own files that hold passwords
    noOthers,   // owner and group as the umask allows, nothing for others: files with a
                // password that a mailer, tosser or point program of the same group reads
};

// Which symbolic links an open follows.
enum class IFileLinks {
    byAccess,  // a read follows every link, as every program does; an open
               // that writes or creates follows only a trusted one
    trusted,   // only a link the rule for writes follows (WritablePath.h),
               // also for a read: one whose content decides what is written
               // into a folder that others share
};

// Opens the regular file at path with open(2) flags; a file it creates gets
// the permissions asked for, and an ownerOnly file opened for writing is made
// owner-only even when it existed before. The descriptor is closed on exec.
// Our folders are shared with other accounts, which can plant anything at a
// name: only a regular file is opened, a pipe is never waited for and a
// device never opened (EISDIR for a directory, ENXIO for anything else), and
// links are followed as links says (a link not followed gives ELOOP); a new
// file asked for (O_CREAT with O_EXCL) finds any link at its name taken
// (EEXIST). An open that writes or empties a file refuses one with more than
// one name in a folder that others may change (EMLINK; WritablePath.h). A
// read is OpenRegularFile's (OpenRegularFile.h): the file found is opened
// through /proc, never by its name a second time; without /proc it fails
// (ENOSYS). -1 on failure.
int OpenFile(const IString& path, int flags, IFilePermissions permissions = IFilePermissions::standard,
             IFileLinks links = IFileLinks::byAccess);
// Opens, as OpenFile does for writing, the entry name in the folder held by
// folder, which a WritablePath found: name is never followed when it is a
// link.
int OpenFileIn(int folder, const IString& name, int flags,
               IFilePermissions permissions = IFilePermissions::standard);
// Removes a file (not a directory), or a link at the name. The folder it
// stands in is reached under the rule for writes (WritablePath.h): a link
// there that the user could not have made is not followed (ELOOP).
bool DeleteFile(const IString& path);
// Creates an empty file at path, or empties the regular file there, through
// a link at the name only when it is trusted; a pipe there holds nothing up.
// False when the name holds anything else or the file cannot be made.
bool CreateEmptyFile(const IString& path);
// Removes an empty directory, its folder reached as DeleteFile does.
bool DeleteDirectory(const IString& path);
// Gives a file or directory a new name, as OS/2 did: it fails when an entry
// of the new name exists, which is never replaced. Both folders are reached
// as DeleteFile reaches its folder.
bool RenameFile(const IString& from, const IString& to);
// The same for names in the held folders fromFolder and toFolder.
bool RenameFileAt(int fromFolder, const IString& from, int toFolder, const IString& to);
// Gives the file name in the held folder a second name (a hard link) there,
// of the program's temporary form for the name beside. The new name; empty
// when none could be made, with errno telling why.
IString LinkUnderTemporaryName(int folder, const IString& name, const IString& beside);
// Creates the directory and every missing directory above it, one at a time
// inside the folder above it, reached under the rule for writes
// (WritablePath.h). True when the directory is there afterwards, also when
// it was before; false when a link on the way is not followed (ELOOP).
bool CreateDirectories(const IString& path);
// A relative path taken from the process's current directory; an absolute
// one unchanged.
IString AbsolutePath(const IString& path);
// The process's current directory, without a trailing "/" except for "/".
IString CurrentDirectory();
// Makes path the process's current directory, for every thread at once.
bool SetCurrentDirectory(const IString& path);
