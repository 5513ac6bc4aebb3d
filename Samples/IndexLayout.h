#pragma once
// The layout of the local file index FILES.VSK: the node-space header with
// the index's own values, blocks of 200 entries of 32 bytes each, and an
// entry's 24-byte key followed by its ref and child. Numbers are little-endian.

#include <cstdint>
#include <cstring>

namespace IndexLayout {

constexpr uint16_t version = 1;
constexpr int keyLength = 24;
constexpr int entryLength = 32;
constexpr int entriesPerNode = 200;
constexpr int nodeHeaderLength = 12;
constexpr long blockLength = nodeHeaderLength + entriesPerNode * entryLength;
static_assert(blockLength == 6412);

// Header fields the index fills beyond the node space's own.
constexpr int signatureField = 0;
constexpr int headerLengthField = 4;
constexpr int versionField = 8;
constexpr int keyLengthField = 16;
constexpr int entriesPerNodeField = 18;

// A block: deleted mark, entry count, child before entry 0, the entries.
constexpr int deletedField = 0;
constexpr int countField = 4;
constexpr int firstChildField = 8;

// An entry: the key (name, size, DOS date, directory number), ref, child.
constexpr int nameLength = 16;
constexpr int maxName = nameLength - 1;
constexpr int sizeField = 16;
constexpr int dateField = 20;
constexpr int directoryField = 22;
constexpr int refField = 24;
constexpr int childField = 28;

inline void PutLE16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

inline void PutLE32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

inline uint16_t GetLE16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

inline uint32_t GetLE32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace IndexLayout
