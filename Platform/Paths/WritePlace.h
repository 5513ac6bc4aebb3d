#pragma once
// WritePlace: the folder and the name where a write to a path lands,
// following only the symbolic links that the user could have made.
//
// Our folders are shared with mailers, tossers and the other accounts of
// their group, any of which can put a link at a name, or make a point or
// zone folder of its own and put links in it, to lead our writes into a file
// of the user's. A link is followed for writing only when it belongs to the
// user or to root; any other link is refused with ELOOP, whoever owns the
// folder it stands in (Linux's fs.protected_symlinks also trusts the owner of
// a sticky world-writable folder, who is root there; in a shared mail folder
// the owner is whichever account made it). The rule holds for the file's own
// name and for the last folder of the path, and for every name a followed
// link leads through to reach them; the folders above the last one are the
// user's choice and followed as they are. A followed link is read on a
// descriptor of the link itself, so what it says cannot change between its
// check and its use.

#include "Descriptor.h"

#include <string>

class WritePlace {
public:
    // Finds where a write to path lands. False, with errno set, when a link
    // on the way is not followed (ELOOP), a folder is missing or no folder.
    bool resolve(const char* path);
    // The same for the entry name inside the held folder parent.
    bool resolveIn(int parent, const char* name);
    // Finds only the folder of path, under the rule; the name stays path's
    // last part, whatever stands there.
    bool resolveFolderOf(const char* path);

    // The folder that holds the file, open as a directory.
    int folder() const { return m_folder.get(); }
    // The file's name in that folder: never a symbolic link as resolve found
    // it; it may not exist yet.
    const std::string& name() const { return m_name; }

private:
    Descriptor m_folder;
    std::string m_name;
};

// Opens the folder at path, to make or change files in it, under the same
// rule for its last part (and where a followed link leads). A descriptor of
// the directory, -1 with errno on failure.
int OpenFolderForWriting(const char* path);
// The same for the folder name inside the held folder parent.
int OpenFolderForWritingIn(int parent, const char* name);

// The folder that holds path's file: "." for a name without one, "/" for a
// file in the root.
std::string FolderOfPath(const std::string& path);
