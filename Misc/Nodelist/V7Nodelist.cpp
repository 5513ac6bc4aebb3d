#include "V7Nodelist.h"

#include "ByteOrder.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// Control record at the start of an index.
constexpr long controlSize = 26;
constexpr int blockSizeOffset = 0;
constexpr int rootOffset = 2;

// Of every block only the standard block size is read; its entries and keys
// must lie within it.
constexpr long blockReadSize = 512;
constexpr int firstSubtreeOffset = 0;
constexpr int32_t leafMark = -1;
constexpr int countOffset = 12;
constexpr int entriesOffset = 16;
constexpr int leafEntrySize = 8;
constexpr int indexEntrySize = 12;
constexpr int entryKeyOffset = 0;
constexpr int entryKeyLength = 2;
constexpr int entryRecord = 4;
constexpr int entrySubtree = 8;
constexpr int maxKeyLength = 63;

constexpr long fixedSize = 22;
constexpr int speedUnit = 300;
// A length byte can say 255; the buffers hold that much, whatever the record claims.
constexpr int maxField = 255;
constexpr int maxUnpacked = maxField / 2 * 3;

// Base-40 digits of packed text: 39 characters, and the terminating NUL as the
// digit 39, which no compiler writes and which ends the text.
const char packAlphabet[] = " EANROSTILCHBDMUGPKYWFVJXZQ-'0123456789";
constexpr unsigned packRadix = 40;
static_assert(sizeof packAlphabet == packRadix);

struct AddrKey {
    uint16_t zone, net, node, point;
};

// Stored minus searched: zone, net and node, then the point of an 8-byte key;
// a 6-byte key is the node itself (point 0).
int CompareAddr(const void* stored, const void* searched, int length)
{
    const auto* key = static_cast<const uint8_t*>(stored);
    const auto* addr = static_cast<const AddrKey*>(searched);
    const uint16_t wanted[] = {addr->zone, addr->net, addr->node};
    for (int i = 0; i < 3; ++i) {
        int difference = int(ReadLE16(key + 2 * i)) - int(wanted[i]);
        if (difference != 0)
            return difference;
    }
    if (length >= 8)
        return int(ReadLE16(key + 6)) - int(addr->point);
    return addr->point == 0 ? 0 : -1;
}

// The stored name against the start of the searched one, ignoring case.
int CompareName(const void* stored, const void* searched, int length)
{
    return IString::compareIgnoringCase(static_cast<const char*>(stored),
                                        static_cast<const char*>(searched), length);
}

CV7Nodelist::_vers7 ParseFixed(const uint8_t* data)
{
    CV7Nodelist::_vers7 fixed;
    fixed.zone = ReadLE16(data);
    fixed.net = ReadLE16(data + 2);
    fixed.node = ReadLE16(data + 4);
    fixed.hubNode = ReadLE16(data + 6);
    fixed.callCost = ReadLE16(data + 8);
    fixed.msgFee = ReadLE16(data + 10);
    fixed.nodeFlags = ReadLE16(data + 12);
    fixed.modemType = data[14];
    fixed.phoneLength = data[15];
    fixed.passwordLength = data[16];
    fixed.systemLength = data[17];
    fixed.sysopLength = data[18];
    fixed.cityLength = data[19];
    fixed.packedLength = data[20];
    fixed.speed = data[21];
    return fixed;
}

// Reads up to `length` bytes at `at` as a text, which ends at the first NUL,
// and moves `at` behind them.
IString ReadField(CKeptFile& file, long& at, int length)
{
    char field[maxField + 1];
    const long got = file.ReadAt(at, field, length);
    at += got;
    field[got] = '\0';
    return field;
}

// The next `length` characters of an unpacked text (fewer at its end), with
// the capitalisation of a name.
IString CutName(const char* text, int textLength, int& position, int length)
{
    int count = std::min(length, textLength - position);
    char name[maxField + 1];
    std::memcpy(name, text + position, count);
    name[count] = '\0';
    position += count;
    return CV7Nodelist::adjustName(name);
}

} // namespace

CV7Nodelist::CV7Nodelist() = default;

CV7Nodelist::~CV7Nodelist() = default;

int CV7Nodelist::NodelistExists()
{
    return locate("NODEX.NDX").length() != 0 && locate("NODEX.DAT").length() != 0;
}

int CV7Nodelist::FindAddr(const CFidoAddr& addr)
{
    const IString file = locate("NODEX.NDX");
    const CKeptFile::Hold index(m_index, file);
    if (!index)
        return unreadable(file, m_index);
    AddrKey key{addr.Zone(), addr.Net(), addr.Node(), addr.Point()};
    return find(&key, CompareAddr);
}

int CV7Nodelist::FindSysop(const char* name)
{
    if (!name)
        return 0;
    const IString file = locate("SYSOP.NDX");
    const CKeptFile::Hold index(m_index, file);
    return index ? find(name, CompareName) : unreadable(file, m_index);
}

int CV7Nodelist::find(const void* key, int (*compare)(const void*, const void*, int))
{
    uint8_t control[controlSize];
    if (m_index.ReadAt(0, control, controlSize) != controlSize)
        return 0;
    long blockSize = ReadLE16(control + blockSizeOffset);
    auto current = int32_t(ReadLE32(control + rootOffset));

    // A damaged index may point back up the tree: no block is read twice.
    std::set<long> visited;
    uint8_t block[blockReadSize];
    for (;;) {
        long offset = blockSize * current;
        if (current < 0 || !visited.insert(offset).second)
            return 0;
        if (m_index.ReadAt(offset, block, blockReadSize) != blockReadSize)
            return 0;
        auto firstSubtree = int32_t(ReadLE32(block + firstSubtreeOffset));
        bool leaf = firstSubtree == leafMark;
        int entrySize = leaf ? leafEntrySize : indexEntrySize;
        int count = int16_t(ReadLE16(block + countOffset));
        if (count <= 0 || entriesOffset + count * entrySize > blockReadSize)
            return 0;
        auto entry = [&](int index) { return block + entriesOffset + entrySize * index; };

        int low = 0, high = count - 1, middle = 0, order = 0;
        while (low <= high) {
            middle = (low + high) / 2;
            int keyOffset = ReadLE16(entry(middle) + entryKeyOffset);
            int keyLength = ReadLE16(entry(middle) + entryKeyLength);
            if (keyLength > maxKeyLength || keyOffset + keyLength > blockReadSize)
                return 0;
            char stored[maxKeyLength + 1] = {};
            std::memcpy(stored, block + keyOffset, keyLength);
            order = compare(stored, key, keyLength);
            if (order == 0)
                return loadRecord(locate("NODEX.DAT"), long(int32_t(ReadLE32(entry(middle) + entryRecord))));
            if (order < 0)
                low = middle + 1;
            else
                high = middle - 1;
        }
        if (leaf)
            return 0;
        if (order < 0)
            current = int32_t(ReadLE32(entry(middle) + entrySubtree));
        else if (middle == 0)
            current = firstSubtree;
        else
            current = int32_t(ReadLE32(entry(middle - 1) + entrySubtree));
    }
}

int CV7Nodelist::loadRecord(const char* file, long offset)
{
    Record record;
    if (!readRecord(file, offset, record))
        return 0;
    SetFidoNode(record.node);
    return 1;
}

int CV7Nodelist::readRecord(const char* file, long offset, Record& record)
{
    if (!file || !*file || offset < 0)
        return 0;
    const CKeptFile::Hold data(m_data, file);
    if (!data)
        return unreadable(file, m_data);
    uint8_t fixed[fixedSize];
    if (m_data.ReadAt(offset, fixed, fixedSize) != fixedSize)
        return 0;
    long at = offset + fixedSize;
    record.fixed = ParseFixed(fixed);
    const _vers7& f = record.fixed;

    // The hub field holds the point number only in a point's record.
    uint16_t point = (f.nodeFlags & pointFlag) ? f.hubNode : 0;
    record.node.SetAddr(CFidoAddr(f.zone, f.net, f.node, point, ""));
    record.node.SetBps(long(f.speed) * speedUnit);
    record.node.SetPhone(ReadField(m_data, at, f.phoneLength));
    ReadField(m_data, at, f.passwordLength);

    char packed[maxField];
    long packedLength = m_data.ReadAt(at, packed, f.packedLength);
    char text[maxUnpacked + 1];
    unpack(text, packed, int(packedLength));
    int textLength = int(std::strlen(text));

    int position = 0;
    record.node.SetSystem(CutName(text, textLength, position, f.systemLength));
    record.node.SetSysop(CutName(text, textLength, position, f.sysopLength));
    record.node.SetCity(CutName(text, textLength, position, f.cityLength));
    record.trailer = text + position;
    return 1;
}

void CV7Nodelist::unpack(char* text, const char* packed, int length)
{
    for (int i = 0; i + 1 < length; i += 2) {
        unsigned word = ReadLE16(packed + i);
        *text++ = packAlphabet[word / (packRadix * packRadix) % packRadix];
        *text++ = packAlphabet[word / packRadix % packRadix];
        *text++ = packAlphabet[word % packRadix];
    }
    *text = '\0';
}

char* CV7Nodelist::adjustName(char* text)
{
    for (char* c = text; *c; ++c)
        if (c != text && *c >= 'A' && *c <= 'Z' && c[-1] != ' ' && c[-1] != '-')
            *c = char(*c - 'A' + 'a');
    return text;
}
