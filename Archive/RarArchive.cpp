#include "RarArchive.h"

#include "ByteOrder.h"

namespace {

constexpr long blockHeaderSize = 7;
constexpr long fileHeaderSize = 32;
constexpr uint8_t fileBlock = 0x74;
constexpr uint16_t hasAddSize = 0x8000;
constexpr uint16_t largeFile = 0x0100;
constexpr long largeFileFields = 8; // the upper halves of both sizes, before the name

} // namespace

int CRarArchive::initialize()
{
    m_nextBlock = 0;
    return 1;
}

int CRarArchive::ReadNextItem(CArchiveItem& item)
{
    for (;;) {
        const int64_t blockStart = m_nextBlock;
        m_nextBlock = -1;
        if (blockStart < 0 || Seek(blockStart) != blockStart)
            return 0;
        const long got = Read(buffer(), fileHeaderSize);
        if (got < blockHeaderSize)
            return 0;
        const char* header = buffer();
        const uint16_t flags = ReadLE16(header + 3);
        const long size = ReadLE16(header + 5);
        if (size < blockHeaderSize)
            return 0;
        // The block's data follow its header: ADD_SIZE bytes, with the upper 32 bits of
        // a large file's packed size among the file fields. Where that would lead beyond
        // the end of the file, the walk ends after this block.
        uint64_t dataSize = 0;
        if (flags & hasAddSize) {
            if (got < blockHeaderSize + 4 || size < blockHeaderSize + 4)
                return 0;
            dataSize = ReadLE32(header + 7);
        }
        if (static_cast<uint8_t>(header[2]) != fileBlock) {
            m_nextBlock = offsetAfter(blockStart + size, dataSize);
            continue;
        }

        if (got < fileHeaderSize || size < fileHeaderSize)
            return 0;
        int64_t unpackedSize = ReadLE32(header + 11);
        const uint16_t time = ReadLE16(header + 20);
        const uint16_t date = ReadLE16(header + 22);
        const long nameLength = ReadLE16(header + 26);
        long nameStart = fileHeaderSize;
        if (flags & largeFile) {
            if (Read(buffer() + fileHeaderSize, largeFileFields) != largeFileFields)
                return 0;
            dataSize |= static_cast<uint64_t>(ReadLE32(header + 32)) << 32;
            unpackedSize |= static_cast<int64_t>(ReadLE32(header + 36)) << 32;
            nameStart += largeFileFields;
        }
        m_nextBlock = offsetAfter(blockStart + size, dataSize);
        // The name belongs to the header; one that reaches beyond it is damage.
        if (nameStart + nameLength > size || !readHeader(nameLength))
            return 0;
        item.SetFileName(nameAt(buffer(), nameLength))
            .SetFileSize(static_cast<long>(unpackedSize))
            .SetFileDate(date)
            .SetFileTime(time);
        return 1;
    }
}
