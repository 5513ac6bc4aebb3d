#pragma once
// What the file system knows of one entry, and the existence tests.

#include "IString.h"

#include <cstdint>
#include <ctime>

struct IFileStatus {
    IString name;             // the last part of the path
    std::uint64_t size = 0;   // in bytes; 0 for a directory
    std::time_t lastWrite = 0;
    bool isDirectory = false;
    bool isHidden = false;    // the name starts with "."
};

// Fills status for the entry at path (a symbolic link counts as what it
// points to). False, with status unchanged, when there is no such entry.
bool QueryFileStatus(const IString& path, IFileStatus& status);

// Which file a path leads to and how it stands: any replacement of the file or
// write to it changes the version.
struct IFileVersion {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since 1970
    std::int64_t changed = 0;   // status change, nanoseconds since 1970

    bool operator==(const IFileVersion&) const = default;
};
// The version of the regular file at path; false when there is none.
bool QueryFileVersion(const IString& path, IFileVersion& version);

// True when path is a regular file, or a directory, respectively.
bool FileExists(const IString& path);
bool DirectoryExists(const IString& path);

// What kind of entry path itself names: a symbolic link is not followed and
// counts as other, like devices, pipes and sockets.
enum class IEntryKind { none, regularFile, directory, other };
IEntryKind QueryEntryKind(const IString& path);

// True when both paths lead to one and the same existing file (symbolic and
// hard links included).
bool IsSameFile(const IString& first, const IString& second);

// True when path still leads to the file open on descriptor fd: false once the
// file was deleted or another file was renamed into its place.
bool NamesOpenFile(const IString& path, int fd);
