/*
 * Keeps one node's block image in m_image and edits it in place. Count, first child and entries
 * are little-endian fields at IndexLayout's offsets. Read, Write, Add and Remove pass the image or
 * its offset to the node space. Insert and Split put an item one past the position FindKeyAndRef
 * reports, so entries stay ordered by key and then ref.
 */
#include "C_Node.h"

#include "C_IndexKey.h"

#include <new>

using namespace IndexLayout;

namespace {

// 100 with the 200 entries a node holds.
constexpr int half = entriesPerNode / 2;

} // namespace

C_Node::C_Node(C_NodeSpaceBase* nodeSpace)
    : m_nodeSpace(nodeSpace)
{
    // A new node is an empty leaf: no entries and first child -1.
    std::memset(m_image, 0, sizeof m_image);
    SetFirstChild(-1);
}

C_Node::C_Node(C_NodeSpaceBase* nodeSpace, long offset)
    : m_nodeSpace(nodeSpace)
    , m_offset(offset)
{
}

long C_Node::RefAt(int i) const
{
    return int32_t(GetLE32(entry(i) + refField));
}

long C_Node::ChildAt(int i) const
{
    return int32_t(GetLE32(entry(i) + childField));
}

int C_Node::Count() const
{
    return int32_t(GetLE32(m_image + countField));
}

long C_Node::FirstChild() const
{
    return int32_t(GetLE32(m_image + firstChildField));
}

void C_Node::SetRefAt(int i, long ref)
{
    PutLE32(entry(i) + refField, uint32_t(ref));
}

void C_Node::SetChildAt(int i, long child)
{
    PutLE32(entry(i) + childField, uint32_t(child));
}

void C_Node::SetFirstChild(long child)
{
    PutLE32(m_image + firstChildField, uint32_t(child));
}

void C_Node::setCount(int count)
{
    PutLE32(m_image + countField, uint32_t(count));
}

void C_Node::MoveEntries(int to, int from, int n)
{
    std::memmove(entry(to), entry(from), size_t(n) * entryLength);
}

void C_Node::SetEntryAt(int i, const C_NodeItemBase& item)
{
    std::memcpy(entry(i), item.Entry(), entryLength);
}

void C_Node::CopyEntry(const C_NodeBase& other, int to, int from)
{
    CopyEntries(other, to, from, 1);
}

void C_Node::CopyEntries(const C_NodeBase& other, int to, int from, int n)
{
    std::memmove(entry(to), other.EntryAt(from), size_t(n) * entryLength);
}

int C_Node::Read()
{
    if (!m_nodeSpace->ReadNode(m_offset, m_image))
        return 0;
    const int count = Count();
    // A block counts only when it is not marked deleted and holds 1 to entriesPerNode entries, so
    // an empty node is rejected too.
    return GetLE32(m_image + deletedField) == 0 && count >= 1 && count <= entriesPerNode ? 1 : 0;
}

int C_Node::Write()
{
    return m_nodeSpace->WriteNode(m_offset, m_image);
}

int C_Node::Add()
{
    long offset;
    if (!m_nodeSpace->AddNode(&offset, m_image))
        return 0;
    // The offset changes only when AddNode succeeds.
    m_offset = offset;
    return 1;
}

int C_Node::Remove()
{
    return m_nodeSpace->RemoveNode(m_offset);
}

int C_Node::placeOf(const C_NodeItemBase& item)
{
    int pos;
    if (FindKeyAndRef(item.Key(), item.Ref(), &pos) == 0)
        return -1;
    return pos + 1;
}

int C_Node::Insert(const C_NodeItemBase* item)
{
    const int count = Count();
    const int place = placeOf(*item);
    // A full node takes nothing here; Split covers that case.
    if (place < 0 || count >= entriesPerNode)
        return 0;
    MoveEntries(place + 1, place, count - place);
    SetEntryAt(place, *item);
    setCount(count + 1);
    return 1;
}

// Both halves keep 100 entries; the 201st of the 201 goes up in item.
int C_Node::Split(C_NodeBase** newNode, C_NodeItemBase* item)
{
    const int place = placeOf(*item);
    if (place < 0)
        return 0;
    auto* upper = new (std::nothrow) C_Node(m_nodeSpace);
    if (!upper)
        return 0;

    uint8_t middle[entryLength];
    // With place 40, entries 100 to 199 go to the new node and entry 99 becomes the middle.
    // Entries 40 to 98 shift one to the right and the item takes 40, leaving 100 in each half.
    if (place < half) {
        upper->CopyEntries(*this, 0, half, half);
        std::memcpy(middle, entry(half - 1), entryLength);
        MoveEntries(place + 1, place, half - 1 - place);
        SetEntryAt(place, *item);
    } else if (place == half) {
        // At place 100 the item itself is the middle, and both halves stay as they are.
        upper->CopyEntries(*this, 0, half, half);
        std::memcpy(middle, item->Entry(), entryLength);
    } else {
        // With place 150, before is 49: entries 101 to 149, then the item, then 150 to 199 fill
        // the new node with 100, and entry 100 goes up.
        const int before = place - (half + 1);
        upper->CopyEntries(*this, 0, half + 1, before);
        upper->SetEntryAt(before, *item);
        upper->CopyEntries(*this, before + 1, place, entriesPerNode - place);
        std::memcpy(middle, entry(half), entryLength);
    }
    setCount(half);
    upper->setCount(half);
    // The middle's child becomes the new node's first child, and item takes the middle's key and
    // ref.
    upper->SetFirstChild(int32_t(GetLE32(middle + childField)));
    item->SetKey(middle);
    item->SetRef(int32_t(GetLE32(middle + refField)));
    *newNode = upper;
    return 1;
}

int C_Node::CompareKey(const void* a, const void* b, int prefix) const
{
    return CompareKeys(a, b, prefix);
}

int C_Node::CompareKeyAndRef(const void* a, long refA, const void* b, long refB) const
{
    int order = CompareKeys(a, b, 0);
    if (order != 0)
        return order;
    // Equal keys are ordered by ref, so entries with the same name and size stay distinct, and
    // Next and Prev can find the exact entry they start from.
    return refA < refB ? -1 : refA > refB ? 1 : 0;
}
