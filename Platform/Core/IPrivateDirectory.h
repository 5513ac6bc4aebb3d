#pragma once
// IPrivateDirectory: a directory of this user's alone, worked on through a
// descriptor held open from its creation.
//
// Its name lies in a directory that others may be able to write to (the
// temporary-list directory need not have the sticky bit), where that name can
// be swapped for a symbolic link or another directory at any moment. So once
// the directory is made, looking into it, emptying it and removing it never
// go by its path again: a swapped name can never redirect a deletion.

#include "IString.h"

class IPrivateDirectory {
public:
    // Makes the directory name in parent, readable by the owner only, or takes
    // the one of that name when it is a directory of this user that nobody
    // else may change. Parent is reached under the rule for writes
    // (WritablePath.h); a symbolic link at name is never followed. isOpen()
    // tells whether the directory is held.
    IPrivateDirectory(const IString& parent, const IString& name);
    // A new directory in parent, reached likewise, whose name is prefix
    // followed by six characters that make it unique.
    static IPrivateDirectory createUnique(const IString& parent, const IString& prefix);
    // Closes the descriptor and leaves the directory as it is.
    ~IPrivateDirectory();
    IPrivateDirectory(IPrivateDirectory&& other) noexcept;
    IPrivateDirectory& operator=(IPrivateDirectory&& other) noexcept;
    IPrivateDirectory(const IPrivateDirectory&) = delete;
    IPrivateDirectory& operator=(const IPrivateDirectory&) = delete;

    bool isOpen() const { return m_self >= 0; }
    // The path it was made under, for a program that is to run in it.
    const IString& path() const { return m_path; }
    // A path that reaches the directory through the held descriptor, whatever
    // has become of its name meanwhile; for this process only.
    IString heldPath() const;

    // The regular file at relativePath inside the directory (its parts
    // separated by "/" or "\"), each part found in its exact spelling or else
    // without regard to case ("A" to "Z" folded). No symbolic link is followed
    // on the way, and "." or ".." never lead anywhere. The path relative to
    // the directory in the spelling found, parts separated by "/"; empty when
    // there is no such file.
    IString findFile(const IString& relativePath) const;
    // Removes everything inside; symbolic links are removed, never followed.
    bool empty();
    // Empties the directory and removes its name when that still names this
    // directory, then closes it. True when the directory is gone.
    bool remove();

private:
    IPrivateDirectory() = default;
    // Opens name in m_parent and keeps it when it is private.
    bool take(const IString& name);
    void close();

    int m_parent = -1;
    int m_self = -1;
    IString m_name;
    IString m_path;
};
