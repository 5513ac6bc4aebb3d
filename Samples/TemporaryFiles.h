#pragma once
// The form of Vesk/2's temporary files, ".<name>.vsk-tmp.XXXXXX" beside the
// file they become, as ROSTER makes and clears them. ROSTER links none of the
// main program's libraries, so this mirrors the program's own definition
// (Platform/Core/TemporaryFileName.h); the two must stay the same form.

#include <ctime>

// A temporary file unchanged for longer than this belongs to no running writer.
constexpr std::time_t staleTemporaryFileAge = 3600;

// True when name (without a directory) has the temporary form: a dot, the
// name, ".vsk-tmp." and six letters or digits.
bool IsTemporaryFileName(const char* name);

// Creates a new temporary file beside the file name (a bare name: in the
// current directory) with the permissions a new file of that name would get,
// and stores its path in path (of pathSize bytes). False when it could not be
// made.
bool CreateTemporaryFile(const char* name, char* path, unsigned long pathSize);

// Removes the regular files of the temporary form in directory that belong to
// the process's user and were last modified more than staleTemporaryFileAge
// before now.
void RemoveStaleTemporaryFiles(const char* directory, std::time_t now = std::time(nullptr));
