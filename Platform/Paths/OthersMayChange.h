#pragma once
// Whether an account other than the user and root may change a file or a
// folder: write the file, or add, remove or rename the entries of the
// folder. The one judgement of who else writes, behind the rule for writes
// (WritePlace.h), the private folders and the check of the programs we
// start.
//
// The mode does not tell it alone. Where an access ACL is set, the group bits
// of the mode are only its mask: named entries can let other accounts and
// groups write a folder whose mode and group look like the user's alone, as
// an outbound shared with the mailer's account by setfacl is.

#include <sys/types.h>

// True when what fd holds (any descriptor, one opened with O_PATH too)
// belongs to neither the user nor root; or every account may write it; or,
// within the mask, an entry of its ACL lets write it: a named account other
// than the user and root, or the owning or a named group that is not the
// user's private group (PrivateGroup.h). A file system without ACLs is
// judged by the mode alone. True too when that cannot be told: its status or
// its ACL cannot be read.
bool OthersMayChange(int fd);

// Whether account is the user or root: the accounts that may change anything
// of the user's anyway.
bool IsUserOrRoot(uid_t account);
