#pragma once
// WritePlace: the folder and the name where a write to a path lands,
// following only the symbolic links that stand where no other account could
// have put them.
//
// Our folders are shared with mailers, tossers and the other accounts of
// their group. Any of them can put a link at a name in a folder it may
// write, and rename any entry there, the user's own links included, to
// another name or into another such folder: a link of the user's that leads
// to a list file, moved to the name of a request file, leads our request
// into that list. So a link says what the user meant only where no other
// account can change it:
// - in a folder that belongs to the user or root and that nobody else may
//   write by its mode or its ACL (a group that holds the user alone, the
//   user's private group, counts as the user), whoever made the link
//   (OthersMayChange.h);
// - in a sticky folder of the user's or root's, where only the link's owner
//   besides them can rename it (the premise of Linux's fs.protected_symlinks),
//   when the link is the user's or root's and has one name: another account
//   can give a link of the user's a second name there, wherever
//   fs.protected_hardlinks is off.
// Any other link is refused with ELOOP. The rule holds for every name of the
// path, walked one at a time from "/", or from the folder a relative path
// starts in, and for every name of a followed link's text, walked from the
// folder the link stands in; so the links of the user's home and of the
// system's tree are followed as they are. A followed link is read on a
// descriptor of the link itself, so what it says cannot change between its
// check and its use.
//
// A regular file with more than one name is not changed in a folder that
// others may change, for the same reason; nor is a file of another account
// in a folder that every account may change (MayChangeFileIn).

#include "Descriptor.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>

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

// Opens the folder at path, to make or change files in it, reached under the
// rule. A descriptor of the directory, -1 with errno on failure.
int OpenFolderForWriting(const char* path);
// The same for the folder name inside the held folder parent.
int OpenFolderForWritingIn(int parent, const char* name);
// Opens the folder at path as OpenFolderForWriting does, making each missing
// folder of the path on the way, one at a time inside the folder held above
// it (with the permissions the umask leaves of 0777), and going on from the
// folder just made.
int MakeFolderForWriting(const char* path);

// The error of MayChangeFileIn for a file of another account in a folder
// that every account may change; no call of the system gives it for a file.
inline constexpr int othersFileError = EUSERS;
// Whether a write may change the file that status describes, which stands in
// the folder held by folder. False, with errno EMLINK, for a regular file
// with more than one name in a folder that others may change
// (OthersMayChange.h); with othersFileError for a regular file that belongs
// to another account than the user and root in a folder that every account
// may change, which that account may read whatever we write into it.
bool MayChangeFileIn(int folder, const struct stat& status);

// The folder that holds path's file: "." for a name without one, "/" for a
// file in the root.
std::string FolderOfPath(const std::string& path);
