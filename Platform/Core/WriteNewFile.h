#pragma once
// WriteNewFile: a file that another program scans its directory for (a TIC
// file, a netmail message, a mailer's information file), written so that the
// program never finds it empty or half-written.

#include "FileOperations.h"
#include "IString.h"

enum class ExistingFile {
    keep,     // the name must be free: a file of that name stays as it is
    replace,  // a file of that name is replaced at once
};

// Writes content under a temporary name in the directory of path (through
// IAtomicFile, in the program's one temporary form), flushes it and renames
// it to path, with the permissions asked for. True when the whole file is in
// place; false with nothing left behind when it could not be written (errno
// EEXIST when the name is taken and existing says keep).
bool WriteNewFile(const IString& path, const IString& content, ExistingFile existing,
                  IFilePermissions permissions = IFilePermissions::standard);
