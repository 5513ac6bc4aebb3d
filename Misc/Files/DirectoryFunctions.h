#pragma once
// The process's current directory and the creation of directory paths.
//
// The current directory belongs to the whole process: nothing may change it
// while another thread runs that depends on it. Programs started for the user
// get a working directory of their own instead.

// Buffer size for QueryCurrentDirectory.
constexpr int CurrentDirectoryBufferSize = 260;

// Writes the current directory as an absolute path: "/" at the root, no
// trailing "/" elsewhere. A directory that does not fit the buffer, or that
// cannot be told, gives the empty text. buf holds CurrentDirectoryBufferSize.
char* QueryCurrentDirectory(char* buf);

// Makes path the current directory; a relative path counts from the current
// one. 0 on success, else the system's error number.
int ChangeCurrentDirectory(const char* path);

// Creates the directory path and every missing directory above it; 1 when a
// directory of that name exists afterwards (also when it existed before),
// 0 otherwise, for instance when a file of that name is in the way.
int CreatePath(const char* path);
