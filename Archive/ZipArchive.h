#pragma once
// Lists a ZIP archive from its central directory, found through the end record.

#include "Archive.h"

class CZipArchive : public CArchive {
public:
    int ReadNextItem(CArchiveItem& item) override;

protected:
    int initialize() override;

private:
    long m_entriesLeft = 0;
};
