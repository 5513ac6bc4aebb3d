#pragma once
// Lists an ARC archive (also PAK, which shares its headers) header by header.

#include "Archive.h"

class CArcArchive : public CArchive {
public:
    int ReadNextItem(CArchiveItem& item) override;
};
