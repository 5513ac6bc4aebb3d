/*
 * Writes the byte images of nodelist files for the reader tests. Each index's bytes allocates a
 * zero-filled buffer of whole blocks, a control block followed by one per data block, and writes
 * every field at a fixed offset with the little- or big-endian helpers. Optional counts and
 * lengths replace the computed ones, so a test can write inconsistent files on purpose.
 * RawNodelist, DatFile and DtpFile append entries and return the offset or pointer an index or
 * record must carry to reach them, so a test builds the target first and the index that points at
 * it after.
 */
#include "NodelistFixtures.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace fixture {

namespace {

// A character's position in this string is its digit in base 40; blank is 0, so padding packs as
// zero digits.
const std::string packAlphabet = " EANROSTILCHBDMUGPKYWFVJXZQ-'0123456789";

// Overwrites bytes in place, so the caller must have sized out already.
void PutLE16(std::string& out, size_t at, uint16_t value)
{
    out[at] = char(value & 0xFF);
    out[at + 1] = char(value >> 8);
}

void PutLE32(std::string& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((value >> (8 * i)) & 0xFF);
}

// High byte first; only the address fields of FDX entries use it.
void PutBE16(std::string& out, size_t at, uint16_t value)
{
    out[at] = char(value >> 8);
    out[at + 1] = char(value & 0xFF);
}

std::string LE16(uint16_t value)
{
    std::string out(2, '\0');
    PutLE16(out, 0, value);
    return out;
}

} // namespace

// Example: add("", "7", text) on an empty list writes ",7," first, so it returns 3, where text
// starts.
int32_t RawNodelist::add(const std::string& keyword, const std::string& number, const std::string& rest)
{
    std::string head = keyword + "," + number + ",";
    int32_t offset = int32_t(m_bytes.size() + head.size());
    m_bytes += head + rest + "\r\n";
    return offset;
}

void RawNodelist::addComment(const std::string& text)
{
    m_bytes += ";" + text + "\r\n";
}

std::string FdxIndex::bytes() const
{
    // Block 0 is the control block holding the root at 8 and up to three extension characters at
    // 257; all other bytes stay zero.
    std::string out(size_t(fdxBlockSize) * (blocks.size() + 1), '\0');
    PutLE32(out, 8, uint32_t(root));
    for (size_t i = 0; i < 3 && i < extension.size(); ++i)
        out[257 + i] = extension[i];

    for (size_t b = 0; b < blocks.size(); ++b) {
        const FdxBlock& block = blocks[b];
        size_t base = fdxBlockSize * (b + 1);
        // Without an override the count byte is the number of entries.
        out[base] = char(block.count.value_or(uint8_t(block.entries.size())));
        PutLE32(out, base + 1, uint32_t(block.firstSubtree));
        for (size_t i = 0; i < block.entries.size(); ++i) {
            // Entries are 23 bytes after a 5-byte header: 5 + 23 * 31 + 23 = 741 still fits, so 32
            // entries fit and a 33rd throws.
            size_t at = base + 5 + 23 * i;
            if (at + 23 > base + fdxBlockSize)
                throw std::logic_error("too many entries for one FDX block");
            const FdxEntry& e = block.entries[i];
            PutLE32(out, at, uint32_t(e.offset));
            PutLE32(out, at + 4, uint32_t(e.subtree));
            // Byte 8 of an entry is left zero; the address is stored high byte first, unlike the
            // offsets.
            PutBE16(out, at + 9, e.zone);
            PutBE16(out, at + 11, e.net);
            PutBE16(out, at + 13, e.node);
            PutBE16(out, at + 15, e.point);
        }
    }
    return out;
}

std::string Pack(const std::string& text)
{
    std::string padded = text;
    // Pads to whole triples; "AB" becomes "AB ", digits 2, 12, 0, packed as 2 * 1600 + 12 * 40 + 0
    // = 3680.
    while (padded.size() % 3)
        padded += ' ';
    std::string out;
    for (size_t i = 0; i < padded.size(); i += 3) {
        uint16_t word = 0;
        for (size_t k = 0; k < 3; ++k) {
            size_t index = packAlphabet.find(padded[i + k]);
            // Lower-case letters and any other character not in the alphabet throw.
            if (index == std::string::npos)
                throw std::logic_error("character outside the packing alphabet");
            word = uint16_t(word * 40 + index);
        }
        out += LE16(word);
    }
    return out;
}

// Each part little-endian: 6 bytes for a node key, 8 with the point.
std::string NodeKey(uint16_t zone, uint16_t net, uint16_t node)
{
    return LE16(zone) + LE16(net) + LE16(node);
}

std::string PointKey(uint16_t zone, uint16_t net, uint16_t node, uint16_t point)
{
    return NodeKey(zone, net, node) + LE16(point);
}

std::string NdxIndex::bytes() const
{
    // The control block holds the block size at 0 and the root at 2.
    std::string out(size_t(blockSize) * (blocks.size() + 1), '\0');
    PutLE16(out, 0, blockSize);
    PutLE32(out, 2, uint32_t(root));

    for (size_t b = 0; b < blocks.size(); ++b) {
        const NdxBlock& block = blocks[b];
        // Each block is laid out in 512 bytes and then copied into its slot of blockSize bytes: a
        // smaller size cuts the tail off, a larger one leaves the rest zero.
        std::string data(ndxBlockSize, '\0');
        // A leaf stores all ones where an index block stores its first subtree.
        PutLE32(data, 0, block.leaf ? 0xFFFFFFFFu : uint32_t(block.firstSubtree));
        PutLE16(data, 12, uint16_t(block.count.value_or(int16_t(block.entries.size()))));
        // The entry table starts at 16, 8 bytes per leaf entry and 12 with the subtree; keys
        // follow the table in entry order, so one 6-byte leaf key sits at 24.
        size_t entrySize = block.leaf ? 8 : 12;
        size_t keyAt = 16 + entrySize * block.entries.size();
        for (size_t i = 0; i < block.entries.size(); ++i) {
            const NdxEntry& e = block.entries[i];
            size_t at = 16 + entrySize * i;
            if (keyAt + e.key.size() > data.size())
                throw std::logic_error("too many keys for one NDX block");
            PutLE16(data, at, e.keyOffset.value_or(uint16_t(keyAt)));
            PutLE16(data, at + 2, e.keyLength.value_or(uint16_t(e.key.size())));
            PutLE32(data, at + 4, uint32_t(e.record));
            if (!block.leaf)
                PutLE32(data, at + 8, uint32_t(e.subtree));
            data.replace(keyAt, e.key.size(), e.key);
            keyAt += e.key.size();
        }
        size_t base = size_t(blockSize) * (b + 1);
        out.replace(base, std::min<size_t>(blockSize, data.size()), data, 0, blockSize);
    }
    return out;
}

// A 22-byte fixed part, then phone, password and the packed text; bytes 8 to 11 stay zero.
std::string V7Record::bytes() const
{
    // System, sysop, city and trailer are packed as one text; their length fields count unpacked
    // characters, while the packed length counts bytes.
    std::string packed = Pack(system + sysop + city + trailer);
    std::string out(22, '\0');
    PutLE16(out, 0, zone);
    PutLE16(out, 2, net);
    PutLE16(out, 4, node);
    PutLE16(out, 6, hubOrPoint);
    PutLE16(out, 12, nodeFlags);
    out[14] = char(modemType);
    out[15] = char(phoneLength.value_or(uint8_t(phone.size())));
    out[16] = char(passwordLength.value_or(uint8_t(password.size())));
    out[17] = char(systemLength.value_or(uint8_t(system.size())));
    out[18] = char(sysopLength.value_or(uint8_t(sysop.size())));
    out[19] = char(cityLength.value_or(uint8_t(city.size())));
    out[20] = char(packedLength.value_or(uint8_t(packed.size())));
    out[21] = char(speedBy300);
    return out + phone + password + packed;
}

int32_t DatFile::add(const V7Record& record)
{
    int32_t offset = int32_t(m_bytes.size());
    m_bytes += record.bytes();
    return offset;
}

DtpFile::DtpFile(uint8_t byte3, uint8_t byte4)
    : m_byte3(byte3), m_byte4(byte4), m_bytes(6, '\0')
{
    m_bytes[3] = char(byte3);
    m_bytes[4] = char(byte4);
}

uint32_t DtpFile::add(const std::string& line, bool point)
{
    // Taken before the append, so the pointer addresses the entry's length word.
    uint32_t pointer = pointerTo(m_bytes.size(), point);
    m_bytes += LE16(uint16_t(line.size())) + line;
    return pointer;
}

uint32_t DtpFile::addNoLine(bool point)
{
    uint32_t pointer = pointerTo(m_bytes.size(), point);
    m_bytes += LE16(0xFFFF);
    return pointer;
}

uint32_t DtpFile::pointerTo(size_t offset, bool point) const
{
    // Example: DtpFile(2, 3) puts the first entry at 6, so a node's pointer is 6 - 5 = 1 and a
    // point's 6 - 2 = 4; the reader adds the skip back.
    size_t skip = point ? m_byte3 : size_t(m_byte3) + m_byte4;
    if (skip > offset)
        throw std::logic_error("DTP skip larger than the entry's offset");
    return uint32_t(offset - skip);
}

std::string DtpPointer(uint32_t pointer)
{
    char text[9];
    // Eight upper-case hex digits with leading zeros; all of them are in the packing alphabet, so
    // Pack accepts the result.
    std::snprintf(text, sizeof text, "%08X", pointer);
    return text;
}

} // namespace fixture
