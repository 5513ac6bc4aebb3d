#pragma once
// WritablePath: the folder and the name where a write to a path lands,
// following a symbolic link only where no other account could have put it;
// any other link is refused with ELOOP. The rule itself, shared with ROSTER,
// is WritePlace's (WritePlace.h); this is its form for the program's strings.

#include "IString.h"
#include "WritePlace.h"

class WritablePath {
public:
    // Finds where a write to path lands. False, with errno set, when a link
    // on the way is not followed (ELOOP), a folder is missing or no folder.
    bool resolve(const IString& path);
    // The same for the entry name inside the held folder parent.
    bool resolveIn(int parent, const IString& name);
    // Finds only the folder of path, under the rule; the name stays path's
    // last part, whatever stands there.
    bool resolveFolderOf(const IString& path);

    // The folder that holds the file, open as a directory.
    int folder() const { return m_place.folder(); }
    // The file's name in that folder: never a symbolic link as resolve found
    // it; it may not exist yet.
    const IString& name() const { return m_name; }

private:
    // Takes over the name that m_place found; gives found.
    bool took(bool found);

    WritePlace m_place;
    IString m_name;
};

// The directory that holds path's file: "." for a name without one, "/" for
// a file in the root.
IString DirectoryOf(const IString& path);
