/*
 * Builds and splits 16- and 32-bit unsigned numbers one byte at a time through unsigned char
 * pointers. The buffer therefore needs no alignment, and the result is the same whatever the
 * host's own byte order. Each read takes, and each write fills, exactly two or four bytes, which
 * the caller must provide.
 */
#pragma once
// Reads and writes of 16- and 32-bit unsigned numbers in a byte buffer, in
// little-endian (the system's file formats) or big-endian order, byte by byte.

#include <cstdint>

inline uint16_t ReadLE16(const void* buffer)
{
    const auto* p = static_cast<const unsigned char*>(buffer);
    // The bytes 0x34 0x12 give 0x1234.
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t ReadLE32(const void* buffer)
{
    const auto* p = static_cast<const unsigned char*>(buffer);
    // Each byte is widened to uint32_t before it is shifted: shifting an int left by 24 would
    // overflow once the byte is 0x80 or more.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8
         | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline uint16_t ReadBE16(const void* buffer)
{
    const auto* p = static_cast<const unsigned char*>(buffer);
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

inline uint32_t ReadBE32(const void* buffer)
{
    const auto* p = static_cast<const unsigned char*>(buffer);
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16
         | static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

inline void WriteLE16(void* buffer, uint16_t value)
{
    auto* p = static_cast<unsigned char*>(buffer);
    // The cast keeps only the low eight bits of each shifted value.
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
}

inline void WriteLE32(void* buffer, uint32_t value)
{
    auto* p = static_cast<unsigned char*>(buffer);
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
    p[2] = static_cast<unsigned char>(value >> 16);
    p[3] = static_cast<unsigned char>(value >> 24);
}

inline void WriteBE16(void* buffer, uint16_t value)
{
    auto* p = static_cast<unsigned char*>(buffer);
    p[0] = static_cast<unsigned char>(value >> 8);
    p[1] = static_cast<unsigned char>(value);
}

// 0x12345678 is stored as 12 34 56 78, the reverse of WriteLE32.
inline void WriteBE32(void* buffer, uint32_t value)
{
    auto* p = static_cast<unsigned char*>(buffer);
    p[0] = static_cast<unsigned char>(value >> 24);
    p[1] = static_cast<unsigned char>(value >> 16);
    p[2] = static_cast<unsigned char>(value >> 8);
    p[3] = static_cast<unsigned char>(value);
}
