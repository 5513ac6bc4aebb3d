#pragma once
// The one form of the temporary files that the program and ROSTER write
// beside a file before putting them in its place, ".<name>.vsk-tmp.XXXXXX",
// and the removal of those that a killed writer left behind.
//
// The leading dot keeps the file out of directory listings (ROSTER's scan,
// wildcard searches, a file area's list), and no name of this form ends in an
// extension that a mailer or tosser scans for (.tic, .msg, .req).

#include <ctime>
#include <string>
#include <sys/types.h>

// The part between the file's name and the unique characters.
constexpr const char* temporaryNameMark = ".vsk-tmp.";
// The unique characters at the end: letters and digits, as mkstemp makes them.
constexpr unsigned long temporaryUniqueLength = 6;
// A temporary file unchanged for longer than this belongs to no running writer.
constexpr std::time_t staleTemporaryAge = 3600;

// A name for a new temporary file beside path, in path's directory; a fresh
// one at every call. The caller creates it exclusively and asks again when
// the name is taken.
std::string TemporaryPathBeside(const std::string& path);

// True when name (without a directory) has the temporary form.
bool IsTemporaryName(const char* name);

// Creates a new temporary file for the name beside (a name in the folder, no
// path) in the folder held by the descriptor folder, open for reading and
// writing, with mode as the umask lets it; whatever stands at a name tried,
// a link too, is left as it is. The descriptor, with the file's name in
// name; -1 with errno when none could be made.
int CreateTemporaryFileIn(int folder, const std::string& beside, mode_t mode, std::string& name);

// Removes the regular files of the temporary form in the folder held by the
// descriptor folder that belong to the process's user and were last modified
// more than staleTemporaryAge before now. Every writer calls it before it
// writes, so a folder holds no temporary file older than that for long.
void RemoveStaleTemporaryFilesIn(int folder, std::time_t now = std::time(nullptr));
