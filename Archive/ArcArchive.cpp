#include "ArcArchive.h"

#include "ByteOrder.h"

namespace {

constexpr char headerMark = 0x1A;
constexpr char endOfArchive = 0; // the method byte of the closing header
constexpr long headerSize = 29;
constexpr long nameSize = 13;

} // namespace

int CArcArchive::ReadNextItem(CArchiveItem& item)
{
    if (!readHeader(headerSize))
        return 0;
    const char* header = buffer();
    if (header[0] != headerMark || header[1] == endOfArchive)
        return 0;
    item.SetFileName(nameAt(header + 2, nameSize))
        .SetFileSize(ReadLE32(header + 25))
        .SetFileDate(ReadLE16(header + 19))
        .SetFileTime(ReadLE16(header + 21));
    // Data that run past the end of the file leave nothing to follow this member.
    skipTo(Tell() + ReadLE32(header + 15));
    return 1;
}
