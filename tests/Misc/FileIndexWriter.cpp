/*
 * Builds the bytes of a file index for the tests. The entries are sorted by name and laid out as a
 * tree of fixed-size blocks behind a header. Each block holds a count and the offset of the
 * subtree before its first entry, then its entries, each followed by the offset of the subtree
 * after it, with -1 for none. CIndexBuilder makes the blocks recursively, parent before children,
 * and MakeFileIndex puts the header in front of them. PatchLE16 and PatchLE32 write little-endian
 * numbers into a string at an offset.
 */
#include "FileIndexWriter.h"

#include "ByteOrder.h"

#include <algorithm>
#include <stdexcept>

using namespace FileIndexLayout;

namespace {

class CIndexBuilder {
public:
    explicit CIndexBuilder(int perBlock) : m_perBlock(perBlock) {}

    // Writes the entries [first, last) as a subtree; its block's offset, or -1.
    int32_t subtree(const FileIndexEntry* first, const FileIndexEntry* last)
    {
        const long count = last - first;
        if (count == 0)
            return -1;
        // The block is reserved before any child is built, so a parent always comes before its
        // children, and the first block made, the root, is block 0.
        const int block = static_cast<int>(m_blocks.size());
        m_blocks.emplace_back(blockSize, '\0');
        if (count <= m_perBlock) {
            fill(block, first, last, {});
            return BlockOffset(block);
        }
        // Separators evenly spread, the entries between them in the children.
        const long separators = std::min<long>(m_perBlock, count / 2);
        const long inChildren = count - separators;
        std::vector<const FileIndexEntry*> chosen;
        std::vector<int32_t> children;
        const FileIndexEntry* next = first;
        for (long child = 0; child <= separators; ++child) {
            // The differences of floor(inChildren × k / (separators + 1)) spread the remainder
            // across the children and always add up to inChildren, so every entry lands in exactly
            // one place.
            const long size = inChildren * (child + 1) / (separators + 1) - inChildren * child / (separators + 1);
            children.push_back(subtree(next, next + size));
            next += size;
            if (child < separators)
                chosen.push_back(next++);
        }
        std::vector<FileIndexEntry> own;
        for (const FileIndexEntry* entry : chosen)
            own.push_back(*entry);
        fill(block, own.data(), own.data() + own.size(), children);
        return BlockOffset(block);
    }

    std::string bytes(int32_t root) const
    {
        // The header starts zeroed. An empty index has root -1, which is stored as 0xFFFFFFFF.
        std::string header(headerSize, '\0');
        PatchLE16(header, versionOffset, 1);
        PatchLE32(header, rootOffset, static_cast<uint32_t>(root));
        PatchLE32(header, blockLengthOffset, blockSize);
        for (const std::string& block : m_blocks)
            header += block;
        return header;
    }

private:
    // children: the subtree before the first entry, then one behind each entry;
    // empty for a leaf.
    void fill(int block, const FileIndexEntry* first, const FileIndexEntry* last, const std::vector<int32_t>& children)
    {
        std::string& bytes = m_blocks[block];
        const long count = last - first;
        PatchLE32(bytes, countOffset, static_cast<uint32_t>(count));
        PatchLE32(bytes, firstSubtreeOffset, static_cast<uint32_t>(children.empty() ? -1 : children[0]));
        for (long i = 0; i < count; ++i) {
            const FileIndexEntry& entry = first[i];
            const long at = entriesOffset + i * entrySize;
            // A name fills bytes at to at + 15. The block starts zeroed and the size field starts
            // at + 16, so the 15-byte limit leaves at least one zero byte after each name.
            if (entry.name.size() > 15)
                throw std::invalid_argument("index names hold at most 15 bytes");
            bytes.replace(at, entry.name.size(), entry.name);
            PatchLE32(bytes, at + 16, entry.size);
            PatchLE16(bytes, at + 20, entry.dosDate);
            PatchLE16(bytes, at + 22, entry.directory);
            PatchLE32(bytes, at + 24, static_cast<uint32_t>(entry.number));
            // children[i + 1] is the subtree after entry i; a leaf writes -1 in every subtree
            // field.
            PatchLE32(bytes, at + subtreeOffset, static_cast<uint32_t>(children.empty() ? -1 : children[i + 1]));
        }
    }

    int m_perBlock;
    std::vector<std::string> m_blocks;
};

} // namespace

std::string MakeFileIndex(std::vector<FileIndexEntry> entries, int perBlock)
{
    // With fewer than one entry per block, subtree could never make progress; the upper bound is
    // the layout's maxEntries.
    if (perBlock < 1 || perBlock > maxEntries)
        throw std::invalid_argument("a block holds 1 to 200 entries");
    // stable_sort keeps entries with equal names in their given order. The vector is taken by
    // value, so the caller's vector stays unsorted.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FileIndexEntry& a, const FileIndexEntry& b) { return a.name < b.name; });
    CIndexBuilder builder(perBlock);
    const int32_t root = builder.subtree(entries.data(), entries.data() + entries.size());
    return builder.bytes(root);
}

void PatchLE16(std::string& bytes, long offset, uint16_t value)
{
    // The caller must keep offset + 2 within the string's size.
    WriteLE16(bytes.data() + offset, value);
}

void PatchLE32(std::string& bytes, long offset, uint32_t value)
{
    // The caller must keep offset + 4 within the string's size.
    WriteLE32(bytes.data() + offset, value);
}
