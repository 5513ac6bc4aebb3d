/*
 * Runs every write through ensureSize, which checks the position, guards pos + n against overflow
 * and grows through Resize. Reads check their range and throw instead of growing.
 */
#include "C_Buffer.h"

#include "C_Exception.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

const char* const invalidIndex = "Ungültiger Array-Index.";

// Compares addresses as integers, because ordering pointers into unrelated objects with < is
// unspecified; gives false for a buffer without storage.
bool pointsInto(const void* p, const char* data, long size)
{
    auto address = reinterpret_cast<std::uintptr_t>(p);
    auto start = reinterpret_cast<std::uintptr_t>(data);
    return data && address >= start && address < start + std::uintptr_t(size);
}

} // namespace

C_Buffer::~C_Buffer()
{
    delete[] m_data;
}

int C_Buffer::Resize(long n, int keep)
{
    // Raised to 64, so Resize(10, 1) allocates 64 bytes; the old storage stays in place until the
    // new allocation has succeeded.
    if (n < minimumSize)
        n = minimumSize;
    char* data = new (std::nothrow) char[n];
    if (!data)
        throw C_Exception(C_FAULT_TEXT("Zuwenig Speicher."));
    if (keep && m_data)
        std::memcpy(data, m_data, n < m_size ? n : m_size);
    delete[] m_data;
    m_data = data;
    m_size = n;
    return 1;
}

// Grows the storage so that n bytes fit from pos on; a negative position
// would address bytes before the storage.
void C_Buffer::ensureSize(long pos, long n)
{
    if (pos < 0)
        throw C_AccessError(C_FAULT_TEXT(invalidIndex));
    // Rejects a pos + n that would overflow long, before the sum is formed.
    if (n > LONG_MAX - pos)
        throw C_Exception(C_FAULT_TEXT("Zuwenig Speicher."));
    // Grows to exactly pos + n: writing 10 bytes at 100 into 64 bytes gives a size of 110.
    if (pos + n > m_size)
        Resize(pos + n, 1);
}

C_Buffer& C_Buffer::WriteTo(const void* src, long n, long pos)
{
    if (n <= 0)
        return *this;
    const char* from = static_cast<const char*>(src);
    if (pointsInto(from, m_data, m_size)) {
        // Growing releases the old storage; copy from the new one instead.
        long offset = from - m_data;
        ensureSize(pos, n);
        from = m_data + offset;
    } else {
        ensureSize(pos, n);
    }
    std::memmove(m_data + pos, from, n);
    return *this;
}

C_Buffer& C_Buffer::ReadFrom(void* dst, long n, long pos)
{
    if (n <= 0)
        return *this;
    if (pos < 0)
        throw C_AccessError(C_FAULT_TEXT(invalidIndex));
    // Written as n > m_size - pos so the test itself cannot overflow.
    if (pos >= m_size || n > m_size - pos)
        throw C_AccessError(C_FAULT_TEXT("Versuchtes Lesen über Puffergrenze."));
    std::memmove(dst, m_data + pos, n);
    return *this;
}

C_Buffer& C_Buffer::SetAt(long pos, int c)
{
    ensureSize(pos, 1);
    m_data[pos] = char(c);
    return *this;
}

C_Buffer& C_Buffer::Fill(int c, long n, long pos)
{
    if (n <= 0)
        return *this;
    ensureSize(pos, n);
    std::memset(m_data + pos, c, n);
    return *this;
}

C_Buffer& C_Buffer::Move(long dst, long src, long n)
{
    // A src at or past the end returns here, before the test for a negative src.
    if (n <= 0 || src >= m_size)
        return *this;
    if (src < 0)
        throw C_AccessError(C_FAULT_TEXT(invalidIndex));
    // For size 64, src 60 and n 10, only 4 bytes move, and ensureSize grows the buffer if dst + 4
    // lies beyond it.
    if (n > m_size - src)
        n = m_size - src;
    ensureSize(dst, n);
    std::memmove(m_data + dst, m_data + src, n);
    return *this;
}

int C_Buffer::operator[](long pos) const
{
    if (pos < 0 || pos >= m_size)
        throw C_AccessError(C_FAULT_TEXT(invalidIndex));
    // Goes through unsigned char, so the byte 0xFF reads as 255, not -1.
    return static_cast<unsigned char>(m_data[pos]);
}
