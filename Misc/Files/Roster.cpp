#include "Roster.h"

#include "ByteOrder.h"
#include "DosPackedTime.h"
#include "FileStatus.h"

#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string>

namespace {

const char* const indexName = "FILES.VSK";
const char* const controlName = "FILES.CTL";

// FILES.VSK: a 64-byte header, then blocks of 6412 bytes, each a count, the
// offset of the subtree before its first entry and up to 200 entries of 32 bytes.
constexpr long headerSize = 64;
constexpr long versionOffset = 8;
constexpr long rootOffset = 20;
constexpr long blockLengthOffset = 32;
constexpr uint16_t indexVersion = 1;
constexpr long blockSize = 6412;
constexpr long countOffset = 4;
constexpr long firstSubtreeOffset = 8;
constexpr long entriesOffset = 12;
constexpr long entrySize = 32;
constexpr long maxEntries = (blockSize - entriesOffset) / entrySize;
static_assert(maxEntries == 200);
constexpr int32_t noBlock = -1;

// An entry: the name (NUL-terminated, at most 15 characters), size, DOS date,
// directory number, running number and the offset of the subtree behind it.
constexpr long nameField = 16;
constexpr unsigned long maxNameLength = nameField - 1;
constexpr long sizeOffset = 16;
constexpr long dateOffset = 20;
constexpr long directoryOffset = 22;
constexpr long numberOffset = 24;
constexpr long subtreeOffset = 28;

// FILES.CTL lines are directories. The index builder keeps the first 255
// bytes of a line and drops the bytes below "!" at both ends; the same rule
// here names the very directory that the builder listed.
constexpr std::size_t maxDirectoryLength = 255;
constexpr unsigned char firstPrintable = '!';

IString directoryOfLine(const char* line)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(line);
    unsigned long start = 0;
    unsigned long end = std::strlen(line);
    while (start < end && bytes[start] < firstPrintable)
        ++start;
    while (end > start && bytes[end - 1] < firstPrintable)
        --end;
    return IString(line + start, end - start);
}

IString nameOf(const unsigned char* entry)
{
    unsigned long length = 0;
    while (length < nameField && entry[length])
        ++length;
    return IString(entry, length);
}

// The directories of FILES.CTL: LF ends a line, CR is dropped wherever it
// stands, and a line is cut to the bytes the index builder keeps.
std::vector<IString> ReadLines(CKeptFile& file)
{
    std::vector<IString> lines;
    std::string line;
    bool open = false;
    char chunk[4096];
    long got;
    for (long at = 0; (got = file.ReadAt(at, chunk, sizeof chunk)) > 0; at += got) {
        for (long i = 0; i < got; ++i) {
            open = chunk[i] != '\n';
            if (!open) {
                lines.push_back(directoryOfLine(line.c_str()));
                line.clear();
            } else if (chunk[i] != '\r' && line.size() < maxDirectoryLength) {
                line += chunk[i];
            }
        }
    }
    if (open)
        lines.push_back(directoryOfLine(line.c_str()));
    return lines;
}

} // namespace

CRoster::CRoster() = default;

CRoster::~CRoster() = default;

int CRoster::IndexExists()
{
    return FileExists(m_directory + indexName) ? 1 : 0;
}

int CRoster::FindKey(const char* name, Result* result)
{
    IString key(name);
    // The index keeps no longer names.
    if (key.length() > maxNameLength)
        return 0;
    key.lowerCase();
    const CKeptFile::Hold index(m_index, m_directory + indexName);
    return index ? findKey(key, result) : 0;
}

int CRoster::findKey(const char* key, Result* result)
{
    unsigned char header[headerSize];
    if (m_index.ReadAt(0, header, headerSize) != headerSize)
        return 0;
    if (ReadLE16(header + versionOffset) != indexVersion || ReadLE32(header + blockLengthOffset) != blockSize)
        return 0;

    std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[blockSize]);
    if (!block)
        return 0;

    const IString wanted(key);
    // A sound tree is walked from the root down and visits each block once at
    // most; a damaged one cannot lead the walk in circles or beyond the file.
    const long blocksInFile = (m_index.Length() - headerSize) / blockSize + 1;
    std::set<int32_t> visited;
    int32_t offset = static_cast<int32_t>(ReadLE32(header + rootOffset));
    while (offset != noBlock) {
        if (offset < 0 || static_cast<long>(visited.size()) >= blocksInFile || !visited.insert(offset).second)
            return 0;
        if (m_index.ReadAt(offset, block.get(), blockSize) != blockSize)
            return 0;
        const int32_t count = static_cast<int32_t>(ReadLE32(block.get() + countOffset));
        if (count <= 0 || count > maxEntries)
            return 0;

        long low = 0;
        long high = count - 1;
        long middle = 0;
        bool smaller = false;
        while (low <= high) {
            middle = (low + high) / 2;
            const unsigned char* entry = block.get() + entriesOffset + middle * entrySize;
            const auto order = wanted <=> nameOf(entry);
            if (order == 0) {
                Result found;
                found.name = nameOf(entry);
                found.size = ReadLE32(entry + sizeOffset);
                const DosDate date = FromDosPackedDate(ReadLE16(entry + dateOffset));
                found.date = IDate(date.day, static_cast<IDate::Month>(date.month), date.year);
                found.number = static_cast<int32_t>(ReadLE32(entry + numberOffset));
                found.directory = directoryOf(ReadLE16(entry + directoryOffset));
                *result = found;
                return 1;
            }
            smaller = order < 0;
            if (smaller)
                high = middle - 1;
            else
                low = middle + 1;
        }

        const unsigned char* subtree;
        if (!smaller)
            subtree = block.get() + entriesOffset + middle * entrySize + subtreeOffset;
        else if (middle > 0)
            subtree = block.get() + entriesOffset + (middle - 1) * entrySize + subtreeOffset;
        else
            subtree = block.get() + firstSubtreeOffset;
        offset = static_cast<int32_t>(ReadLE32(subtree));
    }
    return 0;
}

IString CRoster::directoryOf(unsigned number)
{
    const CKeptFile::Hold control(m_control, m_directory + controlName);
    if (!control)
        return IString();
    if (m_linesGeneration != m_control.Generation()) {
        m_linesGeneration = m_control.Generation();
        m_lines = ReadLines(m_control);
    }
    return number < m_lines.size() ? m_lines[number] : IString();
}
