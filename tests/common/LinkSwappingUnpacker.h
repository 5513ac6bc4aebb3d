#pragma once
// An unpacker that plays the other local user who may write into the
// temporary-list directory: the directory the unpacker runs in is moved aside
// and a symbolic link to a victim folder (a file and a file in a subfolder)
// put in its place, while the program still believes it owns the directory;
// unzip unpacks the member into the target it was given, before the swap or
// after it.

#include "TempDir.h"

#include <string>

class LinkSwappingUnpacker {
public:
    enum When { afterUnpacking, beforeUnpacking };

    // Writes the victim folder and the script into dir.
    explicit LinkSwappingUnpacker(const TempDir& dir, When when = afterUnpacking);

    // The unpacker command, with the placeholders %A, %F and %T.
    std::string command() const;
    // True when the victim holds its own files with their contents, and
    // nothing else.
    bool victimUntouched() const;

private:
    const TempDir& m_dir;
};
