#pragma once
// Where a rewrite of a file lands when its name may be a symbolic link. A
// link the user could have made (a stow-managed index, an index kept on
// another disk) is followed, so that the rewrite replaces what it leads to
// and the link stays; a link that another account planted in a shared
// folder is refused, so that nothing is written where it leads. The rule is
// Linux's fs.protected_symlinks, applied in every folder.

#include "C_String.h"

// The kernel's bound on the links of one path.
constexpr int maxFollowedLinks = 40;

// The path a rewrite of path replaces: path itself when it names no
// symbolic link (or nothing); else the end of its chain of links, each one
// belonging to the user, to root or to the owner of the folder it stands
// in, a relative link text taken from that folder. Empty when a link on the
// way belongs to any other account, the chain is longer than
// maxFollowedLinks, or a name on the way cannot be examined.
C_String RewriteTarget(const char* path);

// The folder path stands in: "." for a bare name.
C_String FolderOf(const char* path);
