#pragma once
// Writes local file indexes (FILES.VSK) for tests, laid out as the index builder
// lays them: a 64-byte header, then B-tree blocks of 6412 bytes holding up to
// 200 entries of 32 bytes each, all numbers little-endian.

#include <cstdint>
#include <string>
#include <vector>

struct FileIndexEntry {
    std::string name;     // stored as given, at most 15 bytes
    uint32_t size = 0;
    uint16_t dosDate = 0; // DOS packed date
    uint16_t directory = 0;
    int32_t number = 0;
};

namespace FileIndexLayout {
constexpr long headerSize = 64;
constexpr long versionOffset = 8;
constexpr long rootOffset = 20;
constexpr long blockLengthOffset = 32;
constexpr long blockSize = 6412;
constexpr long countOffset = 4;
constexpr long firstSubtreeOffset = 8;
constexpr long entriesOffset = 12;
constexpr long entrySize = 32;
constexpr long subtreeOffset = 28;
constexpr int maxEntries = 200;
}

// The bytes of an index holding the entries, sorted by name, as a balanced
// B-tree with at most perBlock entries in a block: a small perBlock gives a
// deep tree from a few entries. Without entries the root is -1.
std::string MakeFileIndex(std::vector<FileIndexEntry> entries, int perBlock = FileIndexLayout::maxEntries);

// File offset of the n-th block (from 0).
constexpr long BlockOffset(int n)
{
    return FileIndexLayout::headerSize + n * FileIndexLayout::blockSize;
}

// Patches a 16- or 32-bit little-endian number into index bytes.
void PatchLE16(std::string& bytes, long offset, uint16_t value);
void PatchLE32(std::string& bytes, long offset, uint32_t value);
