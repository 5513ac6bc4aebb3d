#pragma once
// Lists LHA and LZH archives with level 0 or level 1 headers. The two readers differ
// only in where they expect the next header: CLhaArchive goes by the header size and
// refuses a size that ends before the name does; CLzhArchive also goes by a header
// size that reaches beyond the name's CRC (level 1), and otherwise takes the header
// for a plain level-0 one that ends with its CRC right after the name.

#include "Archive.h"

class CLhaArchive : public CArchive {
public:
    int ReadNextItem(CArchiveItem& item) override;

protected:
    int initialize() override;
    // Where the next header starts, given this header's size byte, its name length and
    // the compressed size, with the file just behind the name; -1 when damaged.
    virtual int64_t nextHeader(long headerSize, long nameLength, uint32_t packedSize);
};

class CLzhArchive : public CLhaArchive {
protected:
    int initialize() override;
    int64_t nextHeader(long headerSize, long nameLength, uint32_t packedSize) override;
};
