#pragma once
// C_IndexTree: the B-tree of the file index: files found by name (exactly or
// by prefix), walked in key order from any entry, inserted, and visited in
// order. Every operation answers 1 or 0; a damaged index answers 0.

#include "C_BTreeBase.h"
#include "C_IndexKey.h"

#include <set>

class C_IndexTree : public C_BTreeBase {
public:
    // Called for each entry in key order; a non-zero result stops the walk.
    using Callback = int (*)(long ref, const C_IndexKey& key, void* user);

    explicit C_IndexTree(C_NodeSpaceBase* nodeSpace);

    C_NodeBase* newNode() override;
    // Reads into a node that is not cleared first: a build reads a node at
    // every level of every insertion.
    C_NodeBase* readNode(long offset) override;

    // An entry with key's name and size; its ref into *ref.
    virtual int Find(long* ref, const C_IndexKey& key);
    // An entry whose name starts with prefix (compared as given); its ref and
    // key into *ref and *key.
    virtual int FindPrefix(long* ref, C_IndexKey* key, const char* prefix);
    // The entry after (Next) or before (Prev) the one with exactly key and
    // ref; 0 when that entry is missing or has no neighbour on that side.
    virtual int Next(long* nextRef, C_IndexKey* nextKey, long ref, const C_IndexKey& key);
    virtual int Prev(long* prevRef, C_IndexKey* prevKey, long ref, const C_IndexKey& key);
    virtual int Insert(long ref, const C_IndexKey& key);
    // Entries are never removed from an index: always 0.
    virtual int Remove();
    // Calls callback for every entry in key order. Gives the last callback
    // result, or -1 when a node cannot be read or the tree is not sound (a
    // block met twice, a walk deeper than maxDepth).
    virtual int ForEach(Callback callback, void* user);

private:
    enum class Side { lowest, highest };
    // Descends from offset to the lowest or highest entry below it, pushing
    // each node on the path.
    int descend(long offset, Side side, long* ref, C_IndexKey* key);
    int take(const C_NodeBase& node, int pos, long* ref, C_IndexKey* key);
    int walk(long offset, int depth, Callback callback, void* user, std::set<long>& visited);
};

// A ForEach callback printing "<name> (<size> Bytes)" and a line end.
int PrintKey(long ref, const C_IndexKey& key, void* user);
