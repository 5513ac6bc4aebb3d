#include "FroDoNodelist.h"

#include "ByteOrder.h"

#include <set>

namespace {

constexpr long blockSize = 741;

// Control block (block 0).
constexpr int rootOffset = 8;
constexpr int extensionOffset = 257;
constexpr int extensionLength = 3;

// Index block: a count, the subtree below the first entry, then the entries.
constexpr int firstSubtreeOffset = 1;
constexpr int entriesOffset = 5;
constexpr int entrySize = 23;
constexpr int maxEntries = (blockSize - entriesOffset) / entrySize;
constexpr uint8_t endMark = 255;

// Entry: nodelist offset, subtree above the entry, then the address big-endian.
constexpr int entryNodelistOffset = 0;
constexpr int entrySubtreeOffset = 4;
constexpr int entryAddressOffset = 9;

const uint8_t* Entry(const uint8_t* block, int index)
{
    return block + entriesOffset + entrySize * index;
}

// Negative when the key sorts before the entry, 0 when they are equal.
int Compare(const CFroDoNodelist::TFdAddr& key, const uint8_t* entry)
{
    const uint8_t* stored = entry + entryAddressOffset;
    const uint16_t fields[] = {key.zone, key.net, key.node, key.point};
    for (int i = 0; i < 4; ++i) {
        int difference = int(fields[i]) - int(ReadBE16(stored + 2 * i));
        if (difference != 0)
            return difference;
    }
    return 0;
}

bool IsDigits(const uint8_t* text, int length)
{
    for (int i = 0; i < length; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

} // namespace

CFroDoNodelist::CFroDoNodelist() = default;

CFroDoNodelist::~CFroDoNodelist() = default;

int CFroDoNodelist::NodelistExists()
{
    return locate("NODELIST.FDX").length() != 0;
}

int CFroDoNodelist::FindAddr(const CFidoAddr& addr)
{
    const IString file = locate("NODELIST.FDX");
    const CKeptFile::Hold index(m_index, file);
    if (!index)
        return unreadable(file, m_index);
    TFdAddr key{addr.Zone(), addr.Net(), addr.Node(), addr.Point()};
    return findAddr(&key);
}

int CFroDoNodelist::FindSysop(const char*)
{
    return 0;
}

int CFroDoNodelist::findAddr(const TFdAddr* key)
{
    uint8_t block[blockSize];
    if (m_index.ReadAt(0, block, blockSize) != blockSize)
        return 0;
    // The raw nodelist's extension names a file beside the index; only a
    // number can do so without leading elsewhere.
    const uint8_t* extension = block + extensionOffset;
    if (!IsDigits(extension, extensionLength))
        return 0;
    IString nodelist = "NODELIST." + IString(extension, extensionLength);

    // Block 0 is the control block, so no subtree can start there. A damaged
    // index may point back up the tree: no block is read twice.
    std::set<int32_t> visited;
    for (int32_t current = ReadLE32(block + rootOffset); current > 0;) {
        if (!visited.insert(current).second)
            return 0;
        long offset = long(current) * blockSize;
        if (m_index.ReadAt(offset, block, blockSize) != blockSize)
            return 0;
        int count = block[0];
        if (count == 0 || count == endMark || count > maxEntries)
            return 0;

        int low = 0, high = count - 1, middle = 0, order = 0;
        while (low <= high) {
            middle = (low + high) / 2;
            order = Compare(*key, Entry(block, middle));
            if (order == 0) {
                long lineOffset = ReadLE32(Entry(block, middle) + entryNodelistOffset);
                if (!loadRecord(locate(nodelist), lineOffset))
                    return 0;
                FidoNode().SetAddr(CFidoAddr(key->zone, key->net, key->node, key->point, ""));
                return 1;
            }
            if (order < 0)
                high = middle - 1;
            else
                low = middle + 1;
        }
        if (order > 0)
            current = ReadLE32(Entry(block, middle) + entrySubtreeOffset);
        else if (middle == 0)
            current = ReadLE32(block + firstSubtreeOffset);
        else
            current = ReadLE32(Entry(block, middle - 1) + entrySubtreeOffset);
    }
    return 0;
}
