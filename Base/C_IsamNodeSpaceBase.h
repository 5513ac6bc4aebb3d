#pragma once
// C_IsamNodeSpaceBase: a node space in one binary file: a 64-byte header, then
// blocks of the length the header names, a list of freed blocks for reuse and
// a write-back cache of 20 blocks. A subclass fills the header's user fields
// (signature, version, key length, block length, ...) before Open creates a
// file; the class keeps the root and the free list in the header itself.
//
// Blocks changed while cached reach the file at eviction, Flush or Close; a
// block placed by AddNode is on disk at once. Results are 1 for success and 0
// for failure; nothing is thrown.

#include "C_NodeSpaceBase.h"
#include "C_String.h"

#include <cstddef>
#include <cstdint>

class C_IsamNodeSpaceBase : public C_NodeSpaceBase {
public:
    static constexpr int headerLength = 64;
    static constexpr int cacheSlots = 20;
    // A header naming a block shorter than the free-list words or longer than
    // this is refused: the cache holds 20 blocks in memory.
    static constexpr long minBlockLength = 8;
    static constexpr long maxBlockLength = 1L << 20;

    // Header fields this class keeps.
    static constexpr int rootField = 20;
    static constexpr int freeHeadField = 24;
    static constexpr int freeTailField = 28;
    static constexpr int blockLengthField = 32;

    // Open flags, as for C_File.
    static constexpr int createFile = 0x01;
    static constexpr int noReadPermission = 0x02;
    static constexpr int noWritePermission = 0x04;
    static constexpr int readOnly = 0x08;
    static constexpr int writeOnly = 0x10;

    // Closed, with a header that names no root and no free block.
    C_IsamNodeSpaceBase();
    ~C_IsamNodeSpaceBase() override;
    C_IsamNodeSpaceBase(const C_IsamNodeSpaceBase&) = delete;
    C_IsamNodeSpaceBase& operator=(const C_IsamNodeSpaceBase&) = delete;

    // With createFile the file is created or truncated and the header held in
    // memory is written; otherwise the header is read from the file and its
    // block length must lie within minBlockLength..maxBlockLength.
    virtual int Open(const char* path, int flags);
    // The same for the file open at handle, which stays the caller's: Close
    // leaves it open, so that the caller can sync it and give it its name.
    // With createFile the file must be new and empty, and open for reading
    // and writing unless writeOnly is given.
    int Use(int handle, int flags);
    // Writes back the cached blocks and, unless the file was opened read-only,
    // the header; a file that Open opened is closed in any case. 0 when this
    // or any earlier write since Open failed: a block that did not reach the
    // file may have cost the tree a split, so the file is not whole.
    virtual int Close();

    int WriteNode(long offset, const void* src) override;
    int ReadNode(long offset, void* dst) override;
    int AddNode(long* offset, const void* src) override;
    int RemoveNode(long offset) override;
    // Writes the header, then the cached blocks, and empties the cache.
    int Flush() override;
    long Root() override;
    void SetRoot(long offset) override;

    int IsOpen() const { return m_handle >= 0; }
    // 1 once a write to the file has failed since Open (a full disk, a file
    // size limit); the operation that met it may have reported success, as an
    // eviction behind a read does.
    int WriteFailed() const { return m_writeFailed; }
    const C_String& Path() const { return m_path; }
    long BlockLength() const;

protected:
    // The header's fields, for subclasses that fill or check them.
    uint8_t* header() { return m_header; }
    const uint8_t* header() const { return m_header; }
    void setHeader32(int offset, int32_t value);
    int32_t header32(int offset) const;
    void setHeader16(int offset, uint16_t value);
    uint16_t header16(int offset) const;

    virtual int readHeader();
    virtual int writeHeader();
    virtual void initCache();
    virtual void deinitCache();
    virtual int emptyCache();
    virtual int addToCache(long offset, const void* src);
    virtual int readFromCache(long offset, void* dst);
    virtual int writeToCache(long offset, const void* src);
    virtual void removeFromCache(long offset);
    virtual int readBlock(long offset, void* dst);
    virtual int writeBlock(long offset, const void* src);

private:
    struct Slot {
        long offset = -1;
        int useCount = 0;        // 0: the slot is free
        unsigned long stamp = 0; // the use clock at the slot's last use
        int dirty = 0;
        char* buffer = nullptr;
    };

    static constexpr size_t mappedLength = size_t(INT32_MAX) + 1;

    // Takes the file open at m_handle into use as Open's flags say.
    int start(int flags);
    void mapCreatedFile();
    Slot* findSlot(long offset);
    int chooseSlot() const;
    int readInt32(long offset, int32_t* value);
    int writeInt32(long offset, int32_t value);
    // Remembers a failed write for WriteFailed; gives 1 for a whole write.
    int noteWrite(bool written);
    bool holdsBlock(long offset) const;

    int m_handle = -1;
    int m_ownsHandle = 0;
    int m_readOnly = 0;
    int m_writeFailed = 0;
    int m_slotCount = 0;
    unsigned long m_clock = 0;
    C_String m_path;
    const char* m_map = nullptr;  // the whole file, when it is read through a mapping
    long m_mappedSize = 0;        // bytes of the file the mapping may be read in
    Slot m_slots[cacheSlots];
    uint8_t m_header[headerLength] = {};
};
