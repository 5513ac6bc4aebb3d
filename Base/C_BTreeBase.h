#pragma once
// C_BTreeBase: a B-tree over a node space, one node per block. It walks the
// tree from the root, searching each node, and inserts with splits that grow
// the tree at the root. A user class supplies newNode (its concrete node on
// the tree's node space) and adds its own operations. The node space is the
// user's: opened before the first operation, closed after the last.
//
// The nodes of the last search stay on the path, root first, until the next
// search or ClearPath. A walk never goes deeper than maxDepth nodes, so a
// damaged file cannot lead it on for ever.

#include "C_Base.h"
#include "C_NodeBase.h"
#include "C_NodeItemBase.h"
#include "C_NodeSpaceBase.h"

class C_BTreeBase : public C_Base {
public:
    static constexpr int maxDepth = 24;

    explicit C_BTreeBase(C_NodeSpaceBase* nodeSpace);
    ~C_BTreeBase() override;
    C_BTreeBase(const C_BTreeBase&) = delete;
    C_BTreeBase& operator=(const C_BTreeBase&) = delete;

    // A new node read from the block at offset, or null.
    virtual C_NodeBase* readNode(long offset);
    virtual void ClearPath();
    // A new empty node on the tree's node space, or null.
    virtual C_NodeBase* newNode() = 0;
    // Searches from the root by item's key and ref (byRef), or by its key
    // alone, which with prefix set only has to start the stored key. On a hit
    // the item takes the entry's ref, in prefix mode also its whole key, and
    // the tree remembers where the hit lay. In prefix mode the hit is the
    // first match met on the way down, not necessarily the smallest.
    virtual int findItem(C_NodeItemBase* item, int byRef, int prefix);
    // Inserts item's key, ref and child; 0 when that key and ref are stored
    // already or a step fails (a failed split leaves the blocks written so far).
    virtual int addItem(C_NodeItemBase* item);

protected:
    C_NodeSpaceBase* m_nodeSpace;
    C_NodeBase* m_path[maxDepth] = {};
    int m_depth = 0;
    long m_hitOffset = -1;
    int m_hitPos = -1;
};
