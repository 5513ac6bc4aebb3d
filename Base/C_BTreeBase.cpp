/*
 * Searches and grows the B-tree. readNode loads one block as a node. findItem walks down from the
 * root and keeps each node it reads in m_path. addItem reuses that path from the leaf upward to
 * insert and split. ClearPath deletes the path's nodes, so the tree owns them until the next
 * search.
 */
#include "C_BTreeBase.h"

C_BTreeBase::C_BTreeBase(C_NodeSpaceBase* nodeSpace)
    : m_nodeSpace(nodeSpace)
{
}

C_BTreeBase::~C_BTreeBase()
{
    ClearPath();
}

C_NodeBase* C_BTreeBase::readNode(long offset)
{
    C_NodeBase* node = newNode();
    if (!node)
        return nullptr;
    node->SetOffset(offset);
    // A node whose block cannot be read is deleted, so no half-read node reaches the path.
    if (!node->Read()) {
        delete node;
        return nullptr;
    }
    return node;
}

void C_BTreeBase::ClearPath()
{
    while (m_depth > 0)
        delete m_path[--m_depth];
}

int C_BTreeBase::findItem(C_NodeItemBase* item, int byRef, int prefix)
{
    ClearPath();
    long offset = m_nodeSpace->Root();
    // An offset of -1 marks no child, so the walk ends below a leaf or at once on an empty tree.
    while (offset != -1 && m_depth < maxDepth) {
        C_NodeBase* node = readNode(offset);
        if (!node)
            return 0;
        m_path[m_depth++] = node;
        int pos;
        int order = byRef ? node->FindKeyAndRef(item->Key(), item->Ref(), &pos)
                          : node->FindKey(item->Key(), &pos, prefix);
        if (order == 0) {
            item->SetRef(node->RefAt(pos));
            if (prefix)
                item->SetKey(node->EntryAt(pos));
            m_hitOffset = node->Offset();
            m_hitPos = pos;
            return 1;
        }
        // A pos of -1 leads to the node's first child; any other pos leads to the child stored
        // with that entry.
        offset = pos == -1 ? node->FirstChild() : node->ChildAt(pos);
    }
    return 0;
}

int C_BTreeBase::addItem(C_NodeItemBase* item)
{
    if (findItem(item, 1, 0)) {
        ClearPath();
        return 0;
    }
    // Insert only where the search ended in a leaf (or found the tree empty),
    // not where it gave up at an unreadable or too deep node.
    if (m_depth == 0 ? m_nodeSpace->Root() != -1 : m_path[m_depth - 1]->FirstChild() != -1) {
        ClearPath();
        return 0;
    }

    long pendingChild = -1;
    // Works from the leaf up; each split sends the item one level higher, now carrying the new
    // node as its child.
    for (int level = m_depth - 1; level >= 0; --level) {
        C_NodeBase* node = m_path[level];
        if (!node->IsFull()) {
            if (!node->Insert(item))
                return 0;
            return node->Write();
        }
        C_NodeBase* upper = nullptr;
        if (!node->Split(&upper, item))
            return 0;
        if (!upper->Add()) {
            delete upper;
            return 0;
        }
        item->SetChild(upper->Offset());
        delete upper;
        if (!node->Write())
            return 0;
        pendingChild = node->Offset();
    }

    // Reached when every node on the path split, or when the tree was empty: the new root takes
    // the old root, or -1, as its first child and holds the single item.
    C_NodeBase* root = newNode();
    int result = 0;
    if (root) {
        root->SetFirstChild(pendingChild);
        root->Insert(item);
        result = root->Add();
        if (result)
            m_nodeSpace->SetRoot(root->Offset());
        delete root;
    }
    ClearPath();
    return result;
}
