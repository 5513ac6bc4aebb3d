#pragma once
// C_IndexNodeSpace: the node space of FILES.VSK, whose header carries the
// index's own values: signature "ISAM", header length 64, version 1, key
// length 24, 200 entries per node and blocks of 6412 bytes.

#include "C_IsamNodeSpaceBase.h"

class C_IndexNodeSpace : public C_IsamNodeSpaceBase {
public:
    C_IndexNodeSpace();

    // Whether the header read by Open is that of a file index: version 1 and
    // blocks of 6412 bytes, as every reader of the index checks.
    int IsIndex() const;
};
