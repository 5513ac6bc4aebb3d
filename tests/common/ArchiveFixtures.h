#pragma once
// Archive fixtures for the tests: real archivers run in a temporary directory, and
// byte-exact writers for the two formats (ZOO, RAR 1.5-2.x) that Debian has no
// program to create. The writers follow the published formats field by field and
// are cross-checked with an independent lister by the archive tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What a child program printed and how it ended (-1 when it could not run or died).
struct ProgramResult {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

// Runs a program found on PATH with the given arguments inside `dir`, with TZ=UTC so
// that the DOS times archivers write and listers print are the files' UTC times.
ProgramResult RunProgram(const std::filesystem::path& dir, const std::vector<std::string>& argv);

// Sets a file's modification time to the given UTC time.
void SetFileTime(const std::filesystem::path& file, int year, int month, int day, int hour,
                 int minute, int second);

// DOS packed date and time words, written here independently of the code under test.
uint16_t PackDosDate(int year, int month, int day);
uint16_t PackDosTime(int hour, int minute, int second);

// One member of a hand-made archive; its data are stored uncompressed.
struct FixtureMember {
    std::string name;
    std::string data;
    uint16_t date = PackDosDate(1998, 3, 5);
    uint16_t time = PackDosTime(12, 34, 56);
};

// A ZOO 2.x archive: header, a chain of directory entries each followed by its data,
// and the chain's empty end entry.
class ZooWriter {
public:
    void add(const FixtureMember& member, bool deleted = false);
    std::string bytes() const;

    // Offsets into bytes(), for tests that damage particular fields.
    static constexpr int headerSize = 34;
    static constexpr int entrySize = 56;
    static constexpr int tagOffset = 0;
    static constexpr int nextOffset = 6;
    static constexpr int deletedOffset = 30;
    static constexpr int nameOffset = 38;
    // Offset of entry `index` (the end entry has index = number of members).
    std::size_t entryOffset(std::size_t index) const;

private:
    struct Entry {
        FixtureMember member;
        bool deleted;
    };
    std::vector<Entry> m_entries;
};

// A RAR 1.5-2.x archive, block by block: marker, main header, then what the test adds,
// then the end block.
class RarWriter {
public:
    static constexpr uint16_t longBlock = 0x8000;
    static constexpr uint16_t largeFile = 0x0100;
    static constexpr uint16_t unicodeName = 0x0200;

    RarWriter();
    // A file block; `flags` may add largeFile (with `highSize` as the upper 32 bits of
    // the unpacked size) or unicodeName (with `unicodeTail` stored after a NUL behind
    // the name).
    void addFile(const FixtureMember& member, uint16_t flags = 0, uint32_t highSize = 0,
                 const std::string& unicodeTail = std::string());
    // A comment block of the old kind, the comment stored inside the header.
    void addComment(const std::string& text);
    // A newer sub-block (type 0x7a) carrying `data` behind its header.
    void addSubBlock(const std::string& name, const std::string& data);
    std::string bytes() const; // with the end block

    // Start offsets of the blocks added so far (0 is the marker, then the main header).
    const std::vector<std::size_t>& blockOffsets() const { return m_blocks; }

private:
    void addBlock(uint8_t type, uint16_t flags, const std::string& fields, const std::string& data);

    std::string m_bytes;
    std::vector<std::size_t> m_blocks;
};

// Gives the member stored as `from` in an ARJ archive (made by the real arj)
// the name `to` of the same length, as a hostile archive may name it (arj
// itself would never store such a name), and puts the header's CRC right.
void RenameArjMember(const std::filesystem::path& archive, const std::string& from, const std::string& to);

// Little-endian field writers for the fixtures.
void PutLe16(std::string& bytes, uint16_t value);
void PutLe32(std::string& bytes, uint32_t value);
void SetLe16(std::string& bytes, std::size_t offset, uint16_t value);
void SetLe32(std::string& bytes, std::size_t offset, uint32_t value);
