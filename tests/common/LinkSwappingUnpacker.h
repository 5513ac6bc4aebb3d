#pragma once
// An unpacker that plays the other local user who may write into the
// temporary-list directory: unzip unpacks the member into the target
// directory, then the directory is moved aside and a symbolic link to a
// victim folder (a file and a file in a subfolder) put in its place, while
// the program still believes it owns the directory.

#include "TempDir.h"

#include <string>

class LinkSwappingUnpacker {
public:
    // Writes the victim folder and the script into dir.
    explicit LinkSwappingUnpacker(const TempDir& dir);

    // The unpacker command, with the placeholders %A, %F and %T.
    std::string command() const;
    // True when the victim's files are still there with their contents.
    bool victimUntouched() const;

private:
    const TempDir& m_dir;
};
