#pragma once
// Opens a file for reading by its name in a folder that other accounts share,
// where anything may stand at a name: only a regular file is opened, a pipe
// is never waited for and a device never opened.

// Opens the regular file at path for reading with open(2) flags (O_RDONLY;
// O_NOFOLLOW refuses a link at the name with ELOOP); the descriptor is closed
// on exec. Links are followed, as every program's read follows them. The name
// is looked at without opening what it leads to, and the file found is opened
// through /proc, never by its name a second time; without /proc the open
// fails (ENOSYS). EISDIR for a directory, ENXIO for anything else but a
// regular file, EINVAL for flags that would write. -1 on failure.
int OpenRegularFile(const char* path, int flags);
