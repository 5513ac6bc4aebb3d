#pragma once
// A PAK archive opens but lists no members. (File-type detection takes PAK files for
// ARC archives, whose reader lists them.)

#include "Archive.h"

class CPakArchive : public CArchive {
};
