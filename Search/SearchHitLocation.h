#pragma once
// CSearchHitLocation: where a hit of the global search lies, posted to the
// main window to open a browser there. The main window owns it once posted.

#include "IString.h"

class CAlias;

struct CSearchHitLocation {
    // The alias in the search window's own map; only its system name is used.
    const CAlias* Alias = nullptr;
    // The list file, or the member of an archived list, that holds the hit.
    IString FileName;
    long Line = 0;
};
