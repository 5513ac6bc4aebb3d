/*
 * Lists a ZIP archive from its central directory. initialize finds the end record in the file's
 * tail and seeks to the directory. ReadNextItem then reads one fixed entry plus its variable part
 * per call, counting down the entries the end record announced.
 */
#include "ZipArchive.h"

#include "ByteOrder.h"

#include <algorithm>

namespace {

constexpr uint32_t endRecordSignature = 0x06054b50;
constexpr long endRecordSize = 22;
constexpr uint32_t centralEntrySignature = 0x02014b50;
constexpr long centralEntrySize = 46;

} // namespace

int CZipArchive::initialize()
{
    m_entriesLeft = 0;
    // Only the last BufferSize bytes are searched, so the end record and its comment must lie
    // within them.
    const long tail = static_cast<long>(std::min<int64_t>(Length(), BufferSize));
    if (tail < endRecordSize || Seek(Length() - tail) != Length() - tail || !readHeader(tail))
        return 0;
    // The end record is searched from the last place where all of it fits, so that its
    // fields always lie inside what was read.
    for (long at = tail - endRecordSize; at >= 0; --at) {
        const char* record = buffer() + at;
        if (ReadLE32(record) != endRecordSignature)
            continue;
        // The walk stops after this many entries, even if further headers follow.
        m_entriesLeft = ReadLE16(record + 8);
        const int64_t directory = ReadLE32(record + 16);
        return Seek(directory) == directory;
    }
    return 0;
}

int CZipArchive::ReadNextItem(CArchiveItem& item)
{
    if (m_entriesLeft <= 0)
        return 0;
    if (!readHeader(centralEntrySize) || ReadLE32(buffer()) != centralEntrySignature)
        return 0;
    const char* entry = buffer();
    const uint16_t time = ReadLE16(entry + 12);
    const uint16_t date = ReadLE16(entry + 14);
    const uint32_t size = ReadLE32(entry + 24);
    const long nameLength = ReadLE16(entry + 28);
    // Name, extra field and comment are read past in one step. A sum above BufferSize makes
    // readHeader fail and ends the listing.
    const long variable = nameLength + ReadLE16(entry + 30) + ReadLE16(entry + 32);
    if (!readHeader(variable))
        return 0;
    item.SetFileName(nameAt(buffer(), nameLength))
        .SetFileSize(size)
        .SetFileDate(date)
        .SetFileTime(time);
    --m_entriesLeft;
    return 1;
}
