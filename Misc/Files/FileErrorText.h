#pragma once
// Why a file could not be read or written, in the program's words: the text a
// message box shows for the errno of a failed open or write.

#include "IString.h"

// A short sentence for the error: no permission, no regular file, a link that
// is not followed, a read error, or else the system's error number.
IString FileErrorText(int error);

// The message that the file at path is there but cannot be read: the path, an
// empty line, the statement and, on a line of its own, FileErrorText(error).
IString UnreadableFileText(const IString& path, int error);

// The same for a write: no permission to write, a full disk, a write error, a
// file with several names in a folder others may change or a file of another
// account in a folder that all may change, else what FileErrorText says.
IString WriteErrorText(int error);

// The message that the file or folder at path could not be written: the
// path, an empty line, the statement and, on a line of its own,
// WriteErrorText(error).
IString UnwritableFileText(const IString& path, int error);
// The same with the reason given.
IString UnwritableFileText(const IString& path, const IString& reason);
