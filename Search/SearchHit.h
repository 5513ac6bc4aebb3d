#pragma once
// CSearchHit: one line a global search found. The worker makes it and posts
// it; the search window owns it from then on. The alias it names is a copy
// the worker made for its run, so nothing in it points into data the window
// may change meanwhile.

#include "Alias.h"
#include "IString.h"

#include <memory>

struct CSearchHit {
    // The matching line as searched (empty for a header line).
    IString Text;
    // The searched file's name without its directory: the list file, or the
    // member of an archived list.
    IString FileName;
    // The member of an archived list as the archive stores it, folders
    // included: what opens that member again. Empty for a plain list.
    IString Member;
    // Counted from 0; -1 marks a header line.
    long Line = 0;
    // Non-zero when the line begins with a file name that can be requested.
    int IsFileEntry = 0;
    // The alias whose list holds the line: one unchanging copy, shared by
    // the hits in that alias's list.
    std::shared_ptr<const CAlias> Alias;
};
