/*
 * Builds archive fixtures for the tests, either by running real archivers or by writing ZOO and
 * RAR bytes by hand. The writers build each header with the little-endian Put/Set helpers and
 * checksum it with the local CRC-16 or CRC-32. A test adds members, takes bytes(), and may then
 * damage fields at the offsets the writers expose. RunProgram runs an archiver in a forked child
 * and captures its output through a pipe. SetFileTime and the Pack helpers give files and headers
 * known times, and RenameArjMember patches an archive the real arj made, then recomputes its
 * header CRC in place.
 */
#include "ArchiveFixtures.h"

#include "TempDir.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The CRC-32 of zip and RAR (reflected polynomial 0xEDB88320).
uint32_t Crc32(const std::string& bytes)
{
    // The register starts at all ones and is inverted at the end, so the CRC of empty input comes
    // out as 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1u) ? 0xEDB88320u : 0u);
    }
    return ~crc;
}

// The CRC-16 of ARC and ZOO (reflected polynomial 0xA001, start 0).
uint16_t Crc16(const std::string& bytes)
{
    // There is no starting inversion and no final one, so empty input also gives 0.
    uint16_t crc = 0;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc >> 1) ^ ((crc & 1u) ? 0xA001u : 0u));
    }
    return crc;
}

// Written in the archive header and at the start of every directory entry, the end entry included.
constexpr uint32_t zooTag = 0xFDC4A7DCu;

} // namespace

void PutLe16(std::string& bytes, uint16_t value)
{
    // Low byte first: 0x1234 appends 0x34 and then 0x12.
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

void PutLe32(std::string& bytes, uint32_t value)
{
    // The low half goes first, giving four bytes in little-endian order.
    PutLe16(bytes, static_cast<uint16_t>(value & 0xFFFF));
    PutLe16(bytes, static_cast<uint16_t>(value >> 16));
}

void SetLe16(std::string& bytes, std::size_t offset, uint16_t value)
{
    // at() throws std::out_of_range when the field runs past the end, so a wrong offset fails
    // loudly instead of growing the string.
    bytes.at(offset) = static_cast<char>(value & 0xFF);
    bytes.at(offset + 1) = static_cast<char>(value >> 8);
}

void SetLe32(std::string& bytes, std::size_t offset, uint32_t value)
{
    SetLe16(bytes, offset, static_cast<uint16_t>(value & 0xFFFF));
    SetLe16(bytes, offset + 2, static_cast<uint16_t>(value >> 16));
}

void RenameArjMember(const std::filesystem::path& archive, const std::string& from, const std::string& to)
{
    // The name is overwritten in place, so the header size, the offsets and the CRC position all
    // stay valid only when the lengths match.
    if (from.size() != to.size())
        throw std::invalid_argument("an ARJ member keeps the length of its name");
    std::string bytes = ReadFileBytes(archive);
    // Headers: the id 0x60 0xEA, the basic header's size, the basic header
    // (the name NUL-terminated in it), its CRC-32.
    const std::size_t name = bytes.find(from + '\0');
    // Takes the first place where from is followed by a NUL, then the last header id before it. If
    // the name is missing, npos carries through to the throw below.
    std::size_t header = name == std::string::npos ? name : bytes.rfind("\x60\xEA", name);
    if (header == std::string::npos)
        throw std::runtime_error("no member " + from + " in " + archive.string());
    // The 16-bit little-endian basic-header size sits right after the two id bytes.
    const std::size_t size = static_cast<unsigned char>(bytes[header + 2]) |
                             static_cast<std::size_t>(static_cast<unsigned char>(bytes[header + 3])) << 8;
    bytes.replace(name, to.size(), to);
    // The CRC-32 covers the size bytes that follow the id and stops just before the CRC field at
    // header + 4 + size.
    SetLe32(bytes, header + 4 + size, Crc32(bytes.substr(header + 4, size)));
    WriteFileBytes(archive, bytes);
}

uint16_t PackDosDate(int year, int month, int day)
{
    // Year counts from 1980 in bits 9 and up. PackDosDate(1998, 3, 5) = (18 << 9) | (3 << 5) | 5 =
    // 9317.
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

uint16_t PackDosTime(int hour, int minute, int second)
{
    // DOS time keeps seconds in 2-second steps, so 56 and 57 both store 28. PackDosTime(12, 34,
    // 56) = 24576 | 1088 | 28 = 25692.
    return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

ProgramResult RunProgram(const std::filesystem::path& dir, const std::vector<std::string>& argv)
{
    ProgramResult result;
    int pipeFds[2];
    // exitCode stays -1 when there is nothing to run or no pipe.
    if (argv.empty() || pipe(pipeFds) != 0)
        return result;
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_t child = fork();
    // In the child, stdout and stderr share the pipe so output keeps its interleaving. Stdin comes
    // from /dev/null so a prompting archiver reads EOF instead of waiting.
    if (child == 0) {
        close(pipeFds[0]);
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0)
            dup2(devNull, STDIN_FILENO);
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        setenv("TZ", "UTC", 1);
        execvp(args[0], args.data());
        _exit(127);
    }
    // The parent drops its write end first. Otherwise read would never see EOF after the child
    // exits.
    close(pipeFds[1]);
    if (child < 0) {
        close(pipeFds[0]);
        return result;
    }
    char chunk[4096];
    ssize_t got;
    // Reads until EOF; EINTR is retried, and any other error ends the loop but still reaps the
    // child.
    while ((got = read(pipeFds[0], chunk, sizeof chunk)) != 0) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        result.output.append(chunk, static_cast<std::size_t>(got));
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal leaves exitCode at -1.
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

void SetFileTime(const std::filesystem::path& file, int year, int month, int day, int hour,
                 int minute, int second)
{
    // timegm reads the fields as UTC. The local time zone and tm_isdst therefore play no part.
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    timespec times[2];
    times[0].tv_sec = timegm(&fields);
    times[0].tv_nsec = 0;
    // The access time and the modification time get the same value, and a symlink is followed.
    times[1] = times[0];
    if (utimensat(AT_FDCWD, file.c_str(), times, 0) != 0)
        throw std::runtime_error("cannot set the time of " + file.string());
}

// ZOO ---------------------------------------------------------------------------------

void ZooWriter::add(const FixtureMember& member, bool deleted)
{
    // Members keep the order of the calls, and that order is their order in the archive.
    m_entries.push_back({member, deleted});
}

std::size_t ZooWriter::entryOffset(std::size_t index) const
{
    std::size_t offset = headerSize;
    // An index past the last member is clamped and yields the end entry's offset. Each earlier
    // entry adds a 56-byte entry plus its stored data.
    for (std::size_t i = 0; i < index && i < m_entries.size(); ++i)
        offset += entrySize + m_entries[i].member.data.size();
    return offset;
}

std::string ZooWriter::bytes() const
{
    std::string out = "ZOO 2.10 Archive.\x1a";
    // The 18-character text is padded with NULs to 20 bytes. The tag and the two 32-bit words then
    // bring the header to headerSize, 34.
    out.resize(20, '\0');
    PutLe32(out, zooTag);
    PutLe32(out, headerSize);                           // first directory entry
    // -34 as uint32 is 4294967262, the two's complement of the first entry's offset.
    PutLe32(out, static_cast<uint32_t>(-headerSize));  // its negation, a consistency check
    out += '\x02';                                      // version needed: 2.0
    out += '\x00';

    // One pass more than the member count writes the end entry: tag, type and method, then zeros,
    // so its next pointer is 0.
    for (std::size_t i = 0; i <= m_entries.size(); ++i) {
        const bool endEntry = i == m_entries.size();
        const std::size_t start = out.size();
        std::string entry;
        PutLe32(entry, zooTag);
        entry += '\x02'; // directory entry type 2
        entry += '\x00'; // stored
        if (endEntry) {
            entry.resize(entrySize, '\0');
            out += entry;
            break;
        }
        const FixtureMember& member = m_entries[i].member;
        // Points at where the next entry will start; for the last member that is the end entry.
        PutLe32(entry, static_cast<uint32_t>(entryOffset(i + 1)));  // next entry
        PutLe32(entry, static_cast<uint32_t>(start + entrySize));   // data
        PutLe16(entry, member.date);
        PutLe16(entry, member.time);
        PutLe16(entry, Crc16(member.data));
        PutLe32(entry, static_cast<uint32_t>(member.data.size())); // original size
        PutLe32(entry, static_cast<uint32_t>(member.data.size())); // size now
        entry += '\x02';                                            // made by 2.0
        entry += '\x00';
        entry += m_entries[i].deleted ? '\x01' : '\x00';
        entry += '\x00';        // file structure
        PutLe32(entry, 0);      // no comment
        PutLe16(entry, 0);      // comment size
        // Names are cut to 12 characters and NUL-padded to 13, which puts the fields after them at
        // fixed offsets.
        std::string shortName = member.name.substr(0, 12);
        shortName.resize(13, '\0');
        entry += shortName;
        PutLe16(entry, 0);      // no variable part
        entry += '\x7f';        // time zone not known
        PutLe16(entry, 0);      // directory CRC, filled below
        // The CRC field is still zero here, so the CRC-16 runs over the whole 56-byte entry with
        // that field as zeros, and is then written at offset 54.
        SetLe16(entry, 54, Crc16(entry));
        out += entry;
        out += member.data;
    }
    return out;
}

// RAR ---------------------------------------------------------------------------------

RarWriter::RarWriter()
{
    // Offset 0 is recorded for the marker, which is written directly rather than through addBlock.
    m_blocks.push_back(0);
    // The explicit length keeps the trailing NUL, which a plain C-string constructor would drop.
    m_bytes = std::string("Rar!\x1a\x07\x00", 7);
    // The main header, with six zero bytes of fields: 7 + 6 gives a header size of 13.
    addBlock(0x73, 0, std::string(6, '\0'), std::string());
}

void RarWriter::addBlock(uint8_t type, uint16_t flags, const std::string& fields,
                         const std::string& data)
{
    // The offset is taken before the CRC is written, so it points at the block's first byte.
    m_blocks.push_back(m_bytes.size());
    std::string header;
    header += static_cast<char>(type);
    PutLe16(header, flags);
    // The size counts the CRC, type, flags and size fields (7 bytes) plus the fields, but not the
    // data that follows.
    PutLe16(header, static_cast<uint16_t>(7 + fields.size()));
    header += fields;
    // Only the low 16 bits of a CRC-32 over everything from the type byte on are kept.
    const uint16_t crc = static_cast<uint16_t>(Crc32(header) & 0xFFFF);
    PutLe16(m_bytes, crc);
    m_bytes += header;
    m_bytes += data;
}

void RarWriter::addFile(const FixtureMember& member, uint16_t flags, uint32_t highSize,
                        const std::string& unicodeTail)
{
    std::string fields;
    const uint32_t size = static_cast<uint32_t>(member.data.size());
    // With longBlock set, this first field tells a reader how many data bytes follow the header.
    PutLe32(fields, size);      // packed size (ADD_SIZE)
    PutLe32(fields, size);      // unpacked size
    fields += '\x00';           // host: MS-DOS
    PutLe32(fields, Crc32(member.data));
    PutLe16(fields, member.time);
    PutLe16(fields, member.date);
    fields += '\x14';           // version 2.0 needed
    fields += '\x30';           // stored
    std::string name = member.name;
    if (flags & unicodeName)
        name += std::string(1, '\0') + unicodeTail;
    PutLe16(fields, static_cast<uint16_t>(name.size()));
    PutLe32(fields, 0x20);      // attributes: archive
    if (flags & largeFile) {
        // The upper half of the packed size stays 0; only the unpacked size gets highSize.
        PutLe32(fields, 0);
        PutLe32(fields, highSize);
    }
    fields += name;
    // longBlock is always added so that the stored data after the header is accounted for.
    addBlock(0x74, static_cast<uint16_t>(flags | longBlock), fields, member.data);
}

void RarWriter::addComment(const std::string& text)
{
    std::string fields;
    PutLe16(fields, static_cast<uint16_t>(text.size()));
    fields += '\x0f';           // version 1.5
    fields += '\x30';           // stored
    // The comment's check value is the low 16 bits of a CRC-32 over the text alone.
    PutLe16(fields, static_cast<uint16_t>(Crc32(text) & 0xFFFF));
    fields += text;
    addBlock(0x75, 0, fields, std::string());
}

void RarWriter::addSubBlock(const std::string& name, const std::string& data)
{
    std::string fields;
    const uint32_t size = static_cast<uint32_t>(data.size());
    PutLe32(fields, size);
    PutLe32(fields, size);
    fields += '\x00';
    PutLe32(fields, Crc32(data));
    // Mirrors addFile's layout, with time and date as a zero word and, further on, zero
    // attributes.
    PutLe32(fields, 0);
    fields += '\x1d';
    fields += '\x30';
    PutLe16(fields, static_cast<uint16_t>(name.size()));
    PutLe32(fields, 0);
    fields += name;
    addBlock(0x7a, longBlock, fields, data);
}

std::string RarWriter::bytes() const
{
    // Works on a copy, so the writer can take more blocks and bytes() can be called again.
    // blockOffsets() of the original never includes the end block.
    RarWriter withEnd(*this);
    withEnd.addBlock(0x7b, 0x4000, std::string(), std::string());
    return withEnd.m_bytes;
}
