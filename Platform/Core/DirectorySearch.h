#pragma once
// Directory search with DOS wild cards, and the case-insensitive lookup of a
// name that another program wrote.
//
// Wild cards: "*" stands for any run of bytes (also none, also dots), "?" for
// exactly one byte. As on DOS and OS/2, a pattern that ends in ".*" also
// matches a name without that part, so "*.*" matches every name and
// "README.*" matches README. Letters match without regard to case, folding
// "A" to "Z" only; code-page bytes match only themselves.

#include "FileStatus.h"
#include "IString.h"

#include <vector>

enum IFindAttributes : unsigned {
    findNormal = 0,        // regular files only: always searched
    findHidden = 1,        // also names that start with "."
    findDirectories = 2,   // also directories ("." and ".." never)
};

bool MatchesWildcard(const IString& name, const IString& pattern);

// The entries that match a path pattern: a directory part (up to the
// last "/"; none means the current directory) and a pattern. Regular files
// are always candidates; the attributes add hidden entries and directories.
// Symbolic links count as what they point to. Sorted by name; empty when
// the directory cannot be read.
std::vector<IFileStatus> FindFiles(const IString& pathPattern, unsigned attributes = findNormal);

// The path of the entry in directory whose name equals name without regard
// to case ("A" to "Z" folded): the exact spelling when it exists, else the
// first such name in byte order. Empty when there is none.
IString FindFileIgnoringCase(const IString& directory, const IString& name);
