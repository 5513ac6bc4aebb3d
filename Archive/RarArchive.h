#pragma once
// Lists a RAR archive (format 1.5 to 2.x) by walking its blocks and reporting the file
// blocks.

#include "Archive.h"

class CRarArchive : public CArchive {
public:
    int ReadNextItem(CArchiveItem& item) override;

protected:
    int initialize() override;

private:
    int64_t m_nextBlock = 0; // -1: the walk has ended
};
