#pragma once
// Writers of small nodelist files for the reader tests: raw nodelist lines, the
// FrontDoor index NODELIST.FDX, and the Version 7 files NODEX.NDX / SYSOP.NDX,
// NODEX.DAT and NODEX.DTP. Each writer lays the bytes out as the compilers do,
// field by field, so a test can also write damaged files on purpose.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fixture {

// A raw nodelist in FTS-0005 form: "keyword,number,system,location,sysop,phone,speed,flags".
class RawNodelist {
public:
    // Appends one line ending in CR LF and returns the file offset of the text
    // behind the number field (where an index points a reader).
    int32_t add(const std::string& keyword, const std::string& number, const std::string& rest);
    void addComment(const std::string& text);
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// ---- FrontDoor NODELIST.FDX -------------------------------------------------

struct FdxEntry {
    uint16_t zone = 0, net = 0, node = 0, point = 0;
    int32_t offset = 0;        // of the node's fields in the raw nodelist
    int32_t subtree = -1;      // keys between this entry and the next
};

struct FdxBlock {
    int32_t firstSubtree = -1; // keys below the first entry
    std::vector<FdxEntry> entries;
    std::optional<uint8_t> count {}; // stored instead of entries.size() when set
};

struct FdxIndex {
    int32_t root = 1;
    std::string extension = "214"; // raw nodelist extension, bytes 257 to 259
    std::vector<FdxBlock> blocks;  // blocks[0] is block 1 (block 0 is the control block)

    std::string bytes() const;
};

constexpr int fdxBlockSize = 741;

// ---- Version 7 ----------------------------------------------------------------

// Packs text (blanks, upper-case letters, digits, "-" and "'") three characters to
// a 16-bit word; the text is padded with blanks to a multiple of three.
std::string Pack(const std::string& text);

// Address keys of NODEX.NDX: zone, net, node (6 bytes) and point (8 bytes).
std::string NodeKey(uint16_t zone, uint16_t net, uint16_t node);
std::string PointKey(uint16_t zone, uint16_t net, uint16_t node, uint16_t point);

struct NdxEntry {
    std::string key;
    int32_t record = 0;        // offset in NODEX.DAT
    int32_t subtree = -1;      // index blocks: keys above this entry
    std::optional<uint16_t> keyOffset {}; // stored instead of the laid-out offset when set
    std::optional<uint16_t> keyLength {}; // stored instead of key.size() when set
};

struct NdxBlock {
    bool leaf = true;
    int32_t firstSubtree = -1; // index blocks: keys below the first entry
    std::vector<NdxEntry> entries;
    std::optional<int16_t> count {}; // stored instead of entries.size() when set
};

struct NdxIndex {
    uint16_t blockSize = 512;
    int32_t root = 1;
    std::vector<NdxBlock> blocks; // blocks[0] is block 1 (block 0 holds the control record)

    std::string bytes() const;
};

constexpr int ndxBlockSize = 512;

struct V7Record {
    uint16_t zone = 0, net = 0, node = 0;
    uint16_t hubOrPoint = 0;
    uint16_t nodeFlags = 0;
    uint8_t modemType = 0;
    uint8_t speedBy300 = 0;
    std::string phone, password;
    std::string system, sysop, city; // upper case, packed
    std::string trailer;             // packed after the city (the Version 7+ pointer)
    // Stored instead of the true lengths when set.
    std::optional<uint8_t> phoneLength {}, passwordLength {}, packedLength {};
    std::optional<uint8_t> systemLength {}, sysopLength {}, cityLength {};

    std::string bytes() const;
};

// NODEX.DAT: records one after the other.
class DatFile {
public:
    int32_t add(const V7Record& record); // returns the record's offset
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

constexpr uint16_t pointFlag = 0x1000;

// NODEX.DTP: the 6-byte header, then entries of a 16-bit length and the raw line.
// A reader adds header byte 3 to a point's pointer, bytes 3 and 4 to a node's.
class DtpFile {
public:
    DtpFile(uint8_t byte3, uint8_t byte4);
    // Adds a raw line and returns the pointer a record of that kind carries
    // (the entry's offset less the skip the reader adds).
    uint32_t add(const std::string& line, bool point);
    uint32_t addNoLine(bool point); // length 0xFFFF
    const std::string& bytes() const { return m_bytes; }

private:
    uint32_t pointerTo(size_t offset, bool point) const;

    uint8_t m_byte3;
    uint8_t m_byte4;
    std::string m_bytes;
};

// The eight characters a Version 7+ record packs behind the city: the pointer in hex.
std::string DtpPointer(uint32_t pointer);

} // namespace fixture
