#pragma once
// C_NodeBase: one B-tree node in memory, kept in one block of a node space. The
// library supplies the binary searches; a concrete node class supplies the
// block layout, the capacity, the key order and the split.
//
// Entry i sits between the subtree ChildAt(i - 1) (FirstChild for i = 0) and
// the subtree ChildAt(i); in a leaf every child is -1.

#include "C_Base.h"
#include "C_NodeItemBase.h"

class C_NodeBase : public C_Base {
public:
    // Binary search for key, with CompareKey and its prefix flag. The result
    // is the last comparison: 0 for a hit at *pos; otherwise *pos names the
    // last entry below the key, -1 when the key lies below every entry.
    virtual int FindKey(const void* key, int* pos, int prefix);
    // The same search by key, then ref, with CompareKeyAndRef.
    virtual int FindKeyAndRef(const void* key, long ref, int* pos);

    virtual const void* EntryAt(int i) const = 0;
    virtual long RefAt(int i) const = 0;
    virtual long ChildAt(int i) const = 0;
    virtual int Count() const = 0;
    virtual long FirstChild() const = 0;
    // The node's own block offset, -1 before it is stored.
    virtual long Offset() const = 0;
    virtual void SetRefAt(int i, long ref) = 0;
    virtual void SetChildAt(int i, long child) = 0;
    virtual void SetFirstChild(long child) = 0;
    virtual void SetOffset(long offset) = 0;
    // Moves n entries from index from to index to; the ranges may overlap.
    virtual void MoveEntries(int to, int from, int n) = 0;
    virtual void SetEntryAt(int i, const C_NodeItemBase& item) = 0;
    virtual void CopyEntry(const C_NodeBase& other, int to, int from) = 0;
    virtual void CopyEntries(const C_NodeBase& other, int to, int from, int n) = 0;

    // Block transfers through the node space: Read and Write at Offset, Add
    // as a new block whose offset the node keeps, Remove frees the block.
    virtual int Read() = 0;
    virtual int Write() = 0;
    virtual int Add() = 0;
    virtual int Remove() = 0;

    virtual int IsFull() const = 0;
    // Divides the full node's entries and item between this node and a new,
    // unstored node that takes the upper part; item receives the middle entry,
    // which moves up to the parent, and the new node's FirstChild is that
    // entry's former child. 0 when no new node could be made.
    virtual int Split(C_NodeBase** newNode, C_NodeItemBase* item) = 0;
    // Inserts item at its place in key-and-ref order; 0 when an entry with the
    // same key and ref is there. The node must not be full.
    virtual int Insert(const C_NodeItemBase* item) = 0;
    // Negative, 0 or positive as a is below, equal to or above b; with prefix
    // set, 0 means that b starts with the text of a.
    virtual int CompareKey(const void* a, const void* b, int prefix) const = 0;
    virtual int CompareKeyAndRef(const void* a, long refA, const void* b, long refB) const = 0;
};
