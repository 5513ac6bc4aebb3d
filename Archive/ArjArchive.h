#pragma once
// Lists an ARJ archive: the main header first, then one local header per file.

#include "Archive.h"

class CArjArchive : public CArchive {
public:
    int ReadNextItem(CArchiveItem& item) override;

protected:
    int initialize() override;

private:
    // Reads the header at the current position into the work buffer and steps over its
    // extended headers; the basic header's size, or 0 at the end or on damage.
    long readHeaderBlock();
};
