#include "ArjArchive.h"

#include "ByteOrder.h"
#include "DosPackedTime.h"
#include "LocalTime.h"

namespace {

constexpr uint16_t headerId = 0xEA60;
// The fields a local header must hold: first-header size up to the unpacked size.
constexpr long minimumFileHeader = 20;
constexpr long crcSize = 4;
// Archives made on Unix hold the modification time as seconds since 1970 (UTC) where
// the others hold a DOS date and time.
constexpr uint8_t hostUnix = 2;

// The DOS date and time words of a time in seconds since 1970, in local time.
void SetUnixTime(CArchiveItem& item, uint32_t seconds)
{
    const std::tm local = LocalTime(seconds);
    item.SetFileDate(ToDosPackedDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday))
        .SetFileTime(ToDosPackedTime(local.tm_hour, local.tm_min, local.tm_sec));
}

} // namespace

long CArjArchive::readHeaderBlock()
{
    if (!readHeader(4) || ReadLE16(buffer()) != headerId)
        return 0;
    const long size = ReadLE16(buffer() + 2);
    if (size == 0 || !readHeader(size))
        return 0;
    if (!skipTo(Tell() + crcSize))
        return 0;
    // The extended headers are skipped without touching the work buffer, which still
    // holds the basic header.
    for (;;) {
        unsigned char extendedSize[2];
        if (Read(extendedSize, 2) != 2)
            return 0;
        const long extended = ReadLE16(extendedSize);
        if (extended == 0)
            return size;
        if (!skipTo(Tell() + extended + crcSize))
            return 0;
    }
}

int CArjArchive::initialize()
{
    return Seek(0) == 0 && readHeaderBlock() != 0;
}

int CArjArchive::ReadNextItem(CArchiveItem& item)
{
    const long size = readHeaderBlock();
    if (size < minimumFileHeader)
        return 0;
    const char* header = buffer();
    const long nameStart = header[0];
    if (nameStart >= size)
        return 0;
    const uint32_t packedSize = ReadLE32(header + 12);
    item.SetFileName(nameAt(header + nameStart, size - nameStart)).SetFileSize(ReadLE32(header + 16));
    if (static_cast<uint8_t>(header[3]) == hostUnix)
        SetUnixTime(item, ReadLE32(header + 8));
    else
        item.SetFileDate(ReadLE16(header + 10)).SetFileTime(ReadLE16(header + 8));
    skipTo(Tell() + packedSize);
    return 1;
}
