#pragma once
// COpenBrowserInfo: where a hit of the global search lies, posted to the
// main window to open a browser there. The main window owns it once posted.

#include "Alias.h"
#include "IString.h"

struct COpenBrowserInfo {
    // A copy of the alias whose list holds the hit; only its system name is
    // used. A copy, because the search window may refill its aliases or drop
    // its results before the message arrives.
    CAlias Alias;
    // The list file, or the member of an archived list as the archive stores
    // it, that holds the hit.
    IString FileName;
    // Counted from 0; -1 for a header line of the results.
    long Line = 0;
};
