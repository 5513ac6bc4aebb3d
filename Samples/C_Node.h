#pragma once
// C_Node: a node of the file index, held as its 6412-byte block image: deleted
// mark, count, child before entry 0 and room for 200 entries of 32 bytes.
// Read accepts only a block that can be a live node (mark 0, 1 to 200 entries),
// so a damaged index never leads a search outside the image.

#include "C_NodeBase.h"
#include "C_NodeSpaceBase.h"
#include "IndexLayout.h"

class C_Node : public C_NodeBase {
public:
    // An empty node (count 0, no children, all entries zero) not yet stored.
    explicit C_Node(C_NodeSpaceBase* nodeSpace);
    // A node whose image Read fills from the block at offset; until then the
    // image holds nothing.
    C_Node(C_NodeSpaceBase* nodeSpace, long offset);

    const void* EntryAt(int i) const override { return entry(i); }
    long RefAt(int i) const override;
    long ChildAt(int i) const override;
    int Count() const override;
    long FirstChild() const override;
    long Offset() const override { return m_offset; }
    void SetRefAt(int i, long ref) override;
    void SetChildAt(int i, long child) override;
    void SetFirstChild(long child) override;
    void SetOffset(long offset) override { m_offset = offset; }
    void MoveEntries(int to, int from, int n) override;
    void SetEntryAt(int i, const C_NodeItemBase& item) override;
    void CopyEntry(const C_NodeBase& other, int to, int from) override;
    void CopyEntries(const C_NodeBase& other, int to, int from, int n) override;

    int Read() override;
    int Write() override;
    int Add() override;
    int Remove() override;

    int IsFull() const override { return Count() == IndexLayout::entriesPerNode; }
    int Split(C_NodeBase** newNode, C_NodeItemBase* item) override;
    int Insert(const C_NodeItemBase* item) override;
    int CompareKey(const void* a, const void* b, int prefix) const override;
    int CompareKeyAndRef(const void* a, long refA, const void* b, long refB) const override;

private:
    uint8_t* entry(int i) { return m_image + IndexLayout::nodeHeaderLength + i * IndexLayout::entryLength; }
    const uint8_t* entry(int i) const { return m_image + IndexLayout::nodeHeaderLength + i * IndexLayout::entryLength; }
    void setCount(int count);
    // The number of entries below item in key-and-ref order, or -1 when an
    // entry equals it.
    int placeOf(const C_NodeItemBase& item);

    C_NodeSpaceBase* m_nodeSpace;
    long m_offset = -1;
    uint8_t m_image[IndexLayout::blockLength];
};
