/*
 * Lists a ZOO archive, whose entries form a chain of file offsets. initialize checks the tag in
 * the archive header and takes the first entry's offset. ReadNextItem follows the chain, passing
 * over deleted or unnamed entries, until an offset of 0 or a damaged entry.
 */
#include "ZooArchive.h"

#include "ByteOrder.h"

namespace {

constexpr uint32_t zooTag = 0xFDC4A7DC;
constexpr long archiveHeaderSize = 34;
constexpr long entrySize = 56;
constexpr long shortNameSize = 13;

} // namespace

int CZooArchive::initialize()
{
    m_nextEntry = 0;
    if (Seek(0) != 0 || !readHeader(archiveHeaderSize) || ReadLE32(buffer() + 20) != zooTag)
        return 0;
    m_nextEntry = ReadLE32(buffer() + 24);
    return 1;
}

int CZooArchive::ReadNextItem(CArchiveItem& item)
{
    while (m_nextEntry != 0) {
        const int64_t entryStart = m_nextEntry;
        // Cleared first, so any failure below leaves the walk ended.
        m_nextEntry = 0;
        if (Seek(entryStart) != entryStart || !readHeader(entrySize))
            return 0;
        const char* entry = buffer();
        if (ReadLE32(entry) != zooTag)
            return 0;
        const int64_t next = ReadLE32(entry + 6);
        // A link back to this entry or before it would walk in a circle.
        if (next > entryStart && next <= Length())
            m_nextEntry = next;
        const bool deleted = entry[30] == 1;
        const IString name = nameAt(entry + 38, shortNameSize);
        // A skipped entry still passes its link on, so the walk continues with the next one.
        if (deleted || name.length() == 0)
            continue;
        item.SetFileName(name)
            .SetFileSize(ReadLE32(entry + 20))
            .SetFileDate(ReadLE16(entry + 14))
            .SetFileTime(ReadLE16(entry + 16));
        return 1;
    }
    return 0;
}
