/*
 * Reads at most the first 128 bytes into a zeroed sample and tests the signatures in a fixed
 * order. A sample that fits more than one gets the kind tested first. A sample that fits none is
 * judged text or binary by its bytes.
 */
#include "FileType.h"

#include "File.h"

#include <cstring>

namespace {

constexpr long sampleSize = 128;
constexpr long fileBufferSize = 32768;

bool IsRar(const unsigned char* head, long n)
{
    static const unsigned char marker[] = {'R', 'a', 'r', '!', 0x1A, 0x07, 0x00};
    // All seven marker bytes are compared, the trailing zero included.
    return n >= 7 && std::memcmp(head, marker, sizeof marker) == 0;
}

// An LHA header: its size byte, then a checksum over the header's bytes from offset 2,
// then a method id such as "-lh5-".
bool IsLhaHeader(const unsigned char* head, long n)
{
    const long size = head[0];
    // The size byte counts header bytes from offset 2, so the sample must hold size + 2 bytes for
    // the checksum loop to stay inside what was read.
    if (n < 7 || n < size + 2)
        return false;
    unsigned char sum = 0;
    for (long i = 2; i < size + 2; ++i)
        sum = static_cast<unsigned char>(sum + head[i]);
    return sum == head[1] && head[2] == '-' && head[3] == 'l' && head[4] == 'h' && head[6] == '-';
}

bool IsTextByte(unsigned char c)
{
    return c >= 0x20 || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

} // namespace

TFileType QueryFileType(const char* fileName)
{
    CFile file(fileBufferSize);
    if (file.Open(fileName, CFile::readOnly + CFile::denyWrite) != 0)
        return ftNone;
    unsigned char head[sampleSize] = {};
    const long n = file.Read(head, sampleSize);
    file.Close();

    if (IsRar(head, n))
        return ftRar;
    if (IsLhaHeader(head, n))
        return head[5] <= '1' ? ftLzh : ftLha; // lh0 and lh1 are the old LZH methods
    if (n >= 2 && head[0] == 0x60 && head[1] == 0xEA)
        return ftArj;
    if (n >= 2 && head[0] == 'P' && head[1] == 'K')
        return ftZip;
    if (n >= 3 && head[0] == 'Z' && head[1] == 'O' && head[2] == 'O')
        return ftZoo;
    if (n >= 25 && head[0] == 0x1A)
        return ftArc;
    // An empty file reads no bytes, passes this loop and counts as text.
    for (long i = 0; i < n; ++i)
        if (!IsTextByte(head[i]))
            return ftBinary;
    return ftText;
}
