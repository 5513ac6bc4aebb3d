/*
 * Keeps fixed-length blocks in a file behind a little-endian header that holds the root, the block
 * length and both ends of a list of freed blocks. Open or Use hands a descriptor to start, which
 * writes or reads the header and sets up a small block cache. Close writes back dirty slots and,
 * unless the file is read-only, the header. ReadNode and WriteNode go through the cache. AddNode
 * reuses freed blocks before it grows the file, and RemoveNode queues freed blocks.
 */
#include "C_IsamNodeSpaceBase.h"

#include "OpenRegularFile.h"
#include "WholeAt.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Marks "no block" in the root, in both ends of the free list and in the next word of a free
// block; C_BTreeBase reads a root of -1 as an empty tree.
constexpr int32_t noBlock = -1;
constexpr int32_t deletedMark = 1;
constexpr long nextFreeWord = 4;       // second int32 of a free block
constexpr unsigned long staleTicks = 150;
constexpr unsigned long stampMargin = 10;

constexpr mode_t readPermission = S_IRUSR | S_IRGRP | S_IROTH;
constexpr mode_t writePermission = S_IWUSR | S_IWGRP | S_IWOTH;

// Stores int32 values with the least significant byte first, whatever the host's byte order.
void putLE32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

uint32_t getLE32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

C_IsamNodeSpaceBase::C_IsamNodeSpaceBase()
{
    setHeader32(rootField, noBlock);
    setHeader32(freeHeadField, noBlock);
    setHeader32(freeTailField, noBlock);
}

C_IsamNodeSpaceBase::~C_IsamNodeSpaceBase()
{
    Close();
}

int C_IsamNodeSpaceBase::Open(const char* path, int flags)
{
    Close();
    if (!path)
        return 0;
    const long blockLength = BlockLength();
    int access = flags & readOnly ? O_RDONLY : flags & writeOnly ? O_WRONLY : O_RDWR;
    if (flags & createFile) {
        // The header in memory must describe blocks the cache can hold.
        if (blockLength < minBlockLength || blockLength > maxBlockLength)
            return 0;
        access |= O_CREAT | O_TRUNC;
    }
    mode_t mode = (flags & noReadPermission ? 0 : readPermission) | (flags & noWritePermission ? 0 : writePermission);
    // As C_File reads: only a regular file.
    m_handle = access == O_RDONLY ? OpenRegularFile(path, access) : ::open(path, access | O_CLOEXEC, mode);
    if (m_handle < 0)
        return 0;
    // Set before start, so a failed start closes the descriptor opened here.
    m_ownsHandle = 1;
    if (!start(flags))
        return 0;
    m_path = path;
    return 1;
}

// Takes a descriptor the caller opened; it is not closed here, neither on failure nor by Close.
int C_IsamNodeSpaceBase::Use(int handle, int flags)
{
    Close();
    if (handle < 0)
        return 0;
    if ((flags & createFile) && (BlockLength() < minBlockLength || BlockLength() > maxBlockLength))
        return 0;
    m_handle = handle;
    m_ownsHandle = 0;
    m_path = C_String();
    return start(flags);
}

int C_IsamNodeSpaceBase::start(int flags)
{
    m_readOnly = flags & readOnly ? 1 : 0;
    m_writeFailed = 0;
    // Creating writes the header built in memory; opening reads the file's header and then checks
    // the block length it states.
    int ok = flags & createFile ? writeHeader() : readHeader();
    if (ok && !(flags & createFile)) {
        const long length = BlockLength();
        ok = length >= minBlockLength && length <= maxBlockLength;
    }
    if (!ok) {
        if (m_ownsHandle)
            ::close(m_handle);
        m_handle = -1;
        return 0;
    }
    // The mapping is read-only, and mmap needs a descriptor that was opened for reading.
    if ((flags & createFile) && !(flags & writeOnly))
        mapCreatedFile();
    initCache();
    return 1;
}

int C_IsamNodeSpaceBase::Close()
{
    if (m_handle < 0)
        return 1;
    // Handles dirty slots first and the header after; a failed step still lets the later ones run.
    int ok = emptyCache();
    // deinitCache empties the cache again, so a slot the first pass left dirty gets a second write
    // before its buffer is freed.
    deinitCache();
    if (!m_readOnly && !writeHeader())
        ok = 0;
    // A write that failed earlier, even one whose caller ignored the result, makes Close fail.
    if (m_writeFailed)
        ok = 0;
    if (m_map) {
        ::munmap(const_cast<char*>(m_map), mappedLength);
        m_map = nullptr;
    }
    if (m_ownsHandle && ::close(m_handle) != 0)
        ok = 0;
    m_handle = -1;
    return ok;
}

int C_IsamNodeSpaceBase::ReadNode(long offset, void* dst)
{
    if (readFromCache(offset, dst))
        return 1;
    if (!readBlock(offset, dst))
        return 0;
    // A failed eviction keeps its dirty block, which Close writes again.
    addToCache(offset, dst);
    return 1;
}

// A cached block changes only in memory and is marked dirty; an uncached one is written through
// and then cached clean.
int C_IsamNodeSpaceBase::WriteNode(long offset, const void* src)
{
    if (writeToCache(offset, src))
        return 1;
    if (!writeBlock(offset, src))
        return 0;
    addToCache(offset, src);
    return 1;
}

int C_IsamNodeSpaceBase::AddNode(long* offset, const void* src)
{
    if (m_handle < 0 || !offset)
        return 0;
    // Takes the head of the free list while RemoveNode appends at the tail, so freed blocks come
    // back in the order they were freed.
    const int32_t head = header32(freeHeadField);
    long place;
    int32_t next = noBlock;
    if (head != noBlock) {
        // Reads the next link before the block is overwritten, because the write destroys it.
        if (!holdsBlock(head) || !readInt32(head + nextFreeWord, &next))
            return 0;
        place = head;
        // A damaged free list may name a block that is still cached.
        removeFromCache(place);
    } else {
        // lseek gives -1 on failure; that, or a file shorter than the header, yields no valid
        // place.
        place = ::lseek(m_handle, 0, SEEK_END);
        if (place < headerLength)
            return 0;
    }
    if (!writeBlock(place, src))
        return 0;
    // The header changes only after the block has been written, so a failed write leaves the free
    // list as it was.
    if (head != noBlock) {
        setHeader32(freeHeadField, next);
        if (next == noBlock)
            setHeader32(freeTailField, noBlock);
    }
    *offset = place;
    addToCache(place, src);
    return 1;
}

int C_IsamNodeSpaceBase::RemoveNode(long offset)
{
    if (m_handle < 0 || !holdsBlock(offset))
        return 0;
    // Leaves the cache first: removeFromCache writes a dirty copy back now, so the marks below
    // overwrite it rather than the reverse.
    removeFromCache(offset);
    if (!writeInt32(offset, deletedMark) || !writeInt32(offset + nextFreeWord, noBlock))
        return 0;
    // With a tail, the old tail's next word is linked to this block; with an empty list this block
    // becomes the head as well.
    const int32_t tail = header32(freeTailField);
    if (tail != noBlock) {
        if (!holdsBlock(tail) || !writeInt32(tail + nextFreeWord, int32_t(offset)))
            return 0;
    } else {
        setHeader32(freeHeadField, int32_t(offset));
    }
    setHeader32(freeTailField, int32_t(offset));
    return 1;
}

// Unlike Close, writes the header before the cache and keeps the cache's buffers.
int C_IsamNodeSpaceBase::Flush()
{
    if (!writeHeader())
        return 0;
    return emptyCache();
}

long C_IsamNodeSpaceBase::Root()
{
    return header32(rootField);
}

void C_IsamNodeSpaceBase::SetRoot(long offset)
{
    setHeader32(rootField, int32_t(offset));
}

long C_IsamNodeSpaceBase::BlockLength() const
{
    return header32(blockLengthField);
}

void C_IsamNodeSpaceBase::setHeader32(int offset, int32_t value)
{
    putLE32(m_header + offset, uint32_t(value));
}

int32_t C_IsamNodeSpaceBase::header32(int offset) const
{
    return int32_t(getLE32(m_header + offset));
}

void C_IsamNodeSpaceBase::setHeader16(int offset, uint16_t value)
{
    m_header[offset] = uint8_t(value);
    m_header[offset + 1] = uint8_t(value >> 8);
}

uint16_t C_IsamNodeSpaceBase::header16(int offset) const
{
    return uint16_t(m_header[offset] | m_header[offset + 1] << 8);
}

int C_IsamNodeSpaceBase::readHeader()
{
    return m_handle >= 0 && ReadWholeAt(m_handle, 0, m_header, headerLength) ? 1 : 0;
}

int C_IsamNodeSpaceBase::writeHeader()
{
    if (m_handle < 0)
        return 0;
    // Goes through noteWrite, so a failed header write also makes Close fail.
    return noteWrite(WriteWholeAt(m_handle, 0, m_header, headerLength));
}

// Allocates one buffer per slot until an allocation fails; the cache then has fewer slots, or
// none, and addToCache keeps nothing.
void C_IsamNodeSpaceBase::initCache()
{
    const long length = BlockLength();
    m_slotCount = 0;
    for (Slot& slot : m_slots) {
        slot.buffer = new (std::nothrow) char[size_t(length)];
        if (!slot.buffer)
            break;
        ++m_slotCount;
    }
    // Resets every slot, including those without a buffer, so each one starts free with a use
    // count of 0.
    for (Slot& slot : m_slots) {
        slot.useCount = 0;
        slot.stamp = 0;
        slot.dirty = 0;
    }
    m_clock = 0;
}

void C_IsamNodeSpaceBase::deinitCache()
{
    emptyCache();
    for (int i = 0; i < m_slotCount; ++i) {
        delete[] m_slots[i].buffer;
        m_slots[i].buffer = nullptr;
    }
    m_slotCount = 0;
    m_clock = 0;
}

int C_IsamNodeSpaceBase::emptyCache()
{
    for (int i = 0; i < m_slotCount; ++i) {
        Slot& slot = m_slots[i];
        if (slot.useCount == 0)
            continue;
        // Stops at the first failed write and leaves that slot and the ones after it as they are.
        if (slot.dirty && !writeBlock(slot.offset, slot.buffer))
            return 0;
        slot = Slot{-1, 0, 0, 0, slot.buffer};
    }
    m_clock = 0;
    return 1;
}

int C_IsamNodeSpaceBase::addToCache(long offset, const void* src)
{
    if (m_slotCount == 0)
        return 1;
    Slot& slot = m_slots[chooseSlot()];
    // Writes the chosen slot back first if it is dirty; when that write fails, the slot stays
    // untouched and 0 is returned.
    if (slot.useCount > 0 && slot.dirty && !writeBlock(slot.offset, slot.buffer))
        return 0;
    std::memcpy(slot.buffer, src, size_t(BlockLength()));
    slot.offset = offset;
    // A use count above 0 marks a slot as filled; each hit raises it, and chooseSlot prefers the
    // lower count on a tie.
    slot.useCount = 1;
    slot.dirty = 0;
    // Each access takes the next clock tick, so the stamps order the slots by their last use.
    slot.stamp = ++m_clock;
    return 1;
}

int C_IsamNodeSpaceBase::readFromCache(long offset, void* dst)
{
    Slot* slot = findSlot(offset);
    if (!slot)
        return 0;
    ++slot->useCount;
    slot->stamp = ++m_clock;
    std::memcpy(dst, slot->buffer, size_t(BlockLength()));
    return 1;
}

int C_IsamNodeSpaceBase::writeToCache(long offset, const void* src)
{
    Slot* slot = findSlot(offset);
    if (!slot)
        return 0;
    ++slot->useCount;
    slot->stamp = ++m_clock;
    std::memcpy(slot->buffer, src, size_t(BlockLength()));
    slot->dirty = 1;
    return 1;
}

void C_IsamNodeSpaceBase::removeFromCache(long offset)
{
    Slot* slot = findSlot(offset);
    if (!slot)
        return;
    if (slot->dirty)
        writeBlock(slot->offset, slot->buffer);
    *slot = Slot{-1, 0, 0, 0, slot->buffer};
}

int C_IsamNodeSpaceBase::readBlock(long offset, void* dst)
{
    const long length = BlockLength();
    if (m_handle < 0 || offset < headerLength)
        return 0;
    // Reads through the mapping only below m_mappedSize, the end of the furthest block written,
    // because mapped pages beyond the file's end cannot be read.
    if (m_map) {
        if (offset > m_mappedSize - length)
            return 0;
        std::memcpy(dst, m_map + offset, size_t(length));
        return 1;
    }
    return ReadWholeAt(m_handle, offset, dst, length) ? 1 : 0;
}

// Offsets live in int32 fields of the file, so no block may end beyond them.
int C_IsamNodeSpaceBase::writeBlock(long offset, const void* src)
{
    const long length = BlockLength();
    if (m_handle < 0 || offset < headerLength || offset > INT32_MAX - length)
        return 0;
    if (!noteWrite(WriteWholeAt(m_handle, offset, src, length)))
        return 0;
    // Widens the part of the mapping that readBlock may use.
    if (offset + length > m_mappedSize)
        m_mappedSize = offset + length;
    return 1;
}

// A file this object created is known to no one else, so it can be read
// through a mapping: a build reads a block at nearly every insertion, and a
// copy from the mapping costs no system call. The mapping spans every offset
// a block can have; only the part the writes have reached is read.
void C_IsamNodeSpaceBase::mapCreatedFile()
{
    void* map = ::mmap(nullptr, mappedLength, PROT_READ, MAP_SHARED, m_handle, 0);
    if (map == MAP_FAILED)
        return;
    m_map = static_cast<const char*>(map);
    m_mappedSize = headerLength;
}

C_IsamNodeSpaceBase::Slot* C_IsamNodeSpaceBase::findSlot(long offset)
{
    for (int i = 0; i < m_slotCount; ++i)
        if (m_slots[i].useCount > 0 && m_slots[i].offset == offset)
            return &m_slots[i];
    return nullptr;
}

// The first free slot; else the first clean slot left unused for more than
// 150 ticks; else the least recently used, where stamps within 10 of each
// other count as a tie that the smaller use count wins.
int C_IsamNodeSpaceBase::chooseSlot() const
{
    int candidate = 0;
    for (int i = 0; i < m_slotCount; ++i) {
        const Slot& slot = m_slots[i];
        if (slot.useCount == 0)
            return i;
        // A slot that is clean and stale is taken at once; a stale dirty slot only becomes the
        // candidate, and the search goes on.
        if (m_clock > slot.stamp + staleTicks) {
            candidate = i;
            if (!slot.dirty)
                return i;
        } else {
            const Slot& best = m_slots[candidate];
            // With stamps 120 and 105, 105 + 10 < 120 makes the second slot the candidate; with
            // 110 and 105 the first one stays.
            if (slot.stamp + stampMargin < best.stamp || (slot.stamp == best.stamp && slot.useCount < best.useCount))
                candidate = i;
        }
    }
    return candidate;
}

// Reads and writes the free list's links in the file itself, past the cache; RemoveNode drops the
// cached copy first.
int C_IsamNodeSpaceBase::readInt32(long offset, int32_t* value)
{
    uint8_t bytes[4];
    if (!ReadWholeAt(m_handle, offset, bytes, 4))
        return 0;
    *value = int32_t(getLE32(bytes));
    return 1;
}

int C_IsamNodeSpaceBase::writeInt32(long offset, int32_t value)
{
    uint8_t bytes[4];
    putLE32(bytes, uint32_t(value));
    return noteWrite(WriteWholeAt(m_handle, offset, bytes, 4));
}

// Sets a flag on any failed write; start clears it and Close reports it.
int C_IsamNodeSpaceBase::noteWrite(bool written)
{
    if (!written)
        m_writeFailed = 1;
    return written ? 1 : 0;
}

// A block that lies wholly within the file, behind the header.
bool C_IsamNodeSpaceBase::holdsBlock(long offset) const
{
    struct stat status;
    if (offset < headerLength || ::fstat(m_handle, &status) != 0)
        return false;
    // Written as offset <= size - length so the whole block must fit: with a size of 4096 and a
    // length of 512 the last valid offset is 3584.
    return offset <= status.st_size - BlockLength();
}
