#include "LhaArchive.h"

#include "ByteOrder.h"

#include <algorithm>

namespace {

constexpr long headerStart = 22; // size byte up to the name length
constexpr long headerCrcSize = 2;

} // namespace

int CLhaArchive::initialize()
{
    return Seek(0) == 0;
}

int64_t CLhaArchive::nextHeader(long headerSize, long nameLength, uint32_t packedSize)
{
    // The header size counts from offset 2; a header that ends before its name does is
    // damaged and would send the walk backwards.
    const long restOfHeader = headerSize - (headerStart - 2) - nameLength;
    if (restOfHeader < 0)
        return -1;
    return Tell() + restOfHeader + packedSize;
}

int CLhaArchive::ReadNextItem(CArchiveItem& item)
{
    if (!readHeader(headerStart))
        return 0;
    const char* header = buffer();
    const long headerSize = header[0];
    if (headerSize == 0)
        return 0;
    const uint32_t packedSize = ReadLE32(header + 7);
    const uint32_t size = ReadLE32(header + 11);
    const uint16_t time = ReadLE16(header + 15);
    const uint16_t date = ReadLE16(header + 17);
    const long nameLength = header[21];
    if (!readHeader(nameLength))
        return 0;
    const IString name = nameAt(buffer(), nameLength);
    const int64_t next = nextHeader(headerSize, nameLength, packedSize);
    // A member whose data run past the end of the file is not reported.
    if (next < 0 || !skipTo(next))
        return 0;
    item.SetFileName(name).SetFileSize(size).SetFileDate(date).SetFileTime(time);
    return 1;
}

int CLzhArchive::initialize()
{
    return 1;
}

int64_t CLzhArchive::nextHeader(long headerSize, long nameLength, uint32_t packedSize)
{
    // A level-1 header holds more than the CRC behind the name; its size byte says
    // how much, and stepping only over the CRC would land inside the member.
    const long restOfHeader = headerSize - (headerStart - 2) - nameLength;
    return Tell() + std::max(restOfHeader, headerCrcSize) + packedSize;
}
