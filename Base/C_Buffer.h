#pragma once
// C_Buffer: a growable block of bytes, owned by the buffer. Writing operations
// grow it to exactly the size they need (never below 64 bytes); reading and
// indexing outside the stored bytes throws C_AccessError. A negative position
// is a fault of use and throws as well, so no operation reaches outside the
// storage.

#include "C_Base.h"

class C_Buffer : public C_Base {
public:
    static constexpr long minimumSize = 64;

    C_Buffer() = default;
    ~C_Buffer() override;
    C_Buffer(const C_Buffer&) = delete;
    C_Buffer& operator=(const C_Buffer&) = delete;

    // New storage of n bytes (at least minimumSize); with keep set the old
    // contents are copied as far as they fit. Shrinks as well as grows.
    // Throws C_Exception "Zuwenig Speicher." and changes nothing when memory
    // runs out. Returns 1.
    int Resize(long n, int keep);

    // Copies n bytes from src to pos, growing first; src may point into
    // this buffer. Nothing for n of 0 or less.
    C_Buffer& WriteTo(const void* src, long n, long pos);
    // Copies n bytes from pos to dst; throws C_AccessError and copies nothing
    // when fewer than n bytes lie at and behind pos.
    C_Buffer& ReadFrom(void* dst, long n, long pos);
    C_Buffer& SetAt(long pos, int c);
    C_Buffer& Fill(int c, long n, long pos);
    // Moves n bytes from src to dst (ranges may overlap); n is cut to the
    // bytes behind src, nothing when src is not below the size.
    C_Buffer& Move(long dst, long src, long n);

    // The byte at pos as 0..255; C_AccessError outside 0..Size() - 1.
    int operator[](long pos) const;

    long Size() const { return m_size; }
    char* Data() { return m_data; }
    const char* Data() const { return m_data; }

private:
    void ensureSize(long pos, long n);

    char* m_data = nullptr;
    long m_size = 0;
};
