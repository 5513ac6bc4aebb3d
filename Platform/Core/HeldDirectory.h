#pragma once
// HeldDirectory: a directory below one that others share (a zone or point
// folder of a mailer's outbound), entered from its parent through held
// descriptors instead of by its name.
//
// Another account may put a symbolic link at a folder's name, or swap the
// folder for one at any moment: files made by name would then land wherever
// the link leads. A held directory follows a link at its name only where no
// other account could have put it (WritablePath.h), and everything made
// inside goes through its descriptor.

#include "Descriptor.h"
#include "IString.h"

class HeldDirectory {
public:
    HeldDirectory() = default;

    // Holds the directory at path, which the user named, reached under the
    // rule. With createMissing, each missing folder of the path is made on
    // the way, one at a time inside the folder held above it. False when it
    // is no directory, cannot be made or opened, or a link is not followed
    // (ELOOP).
    bool open(const IString& path, bool createMissing = false);
    // Holds the directory name inside parent, through a symbolic link at the
    // name only under the rule. With create, a missing one is made first, with the
    // permissions of the user's umask (created() tells). False when the name
    // holds anything but a directory or it cannot be made or opened.
    bool openIn(const HeldDirectory& parent, const IString& name, bool create);

    bool isOpen() const { return m_fd.isOpen(); }
    // Writes the directory's entries to the disk; false when that fails.
    bool sync() const;
    // Whether the last openIn made the directory.
    bool created() const { return m_created; }
    // A path that reaches the directory through the held descriptor,
    // whatever has become of its name meanwhile, ending in "/"; for this
    // process only. Names looked up below it are looked up inside the held
    // directory.
    IString path() const;

private:
    Descriptor m_fd;
    bool m_created = false;
};
