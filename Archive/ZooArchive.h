#pragma once
// Lists a ZOO archive by following the chain of its directory entries.

#include "Archive.h"

class CZooArchive : public CArchive {
public:
    int ReadNextItem(CArchiveItem& item) override;

protected:
    int initialize() override;

private:
    int64_t m_nextEntry = 0; // 0: the chain has ended
};
