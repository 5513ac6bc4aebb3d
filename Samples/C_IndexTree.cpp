/*
 * Searches, walks and extends the file index B-tree. After findItem succeeds, m_path holds the
 * nodes from the root to the hit, m_depth of them, and m_hitPos marks the hit in the deepest one.
 * Next and Prev start from that path: they descend into a subtree or climb through ancestors,
 * freeing each node they leave. ForEach reads the tree on its own, one node at a time.
 */
#include "C_IndexTree.h"

#include "C_IndexItem.h"
#include "C_Node.h"

#include <cstdio>
#include <memory>
#include <new>

namespace {

// ForEach's answer for an unreadable or unsound tree.
constexpr int walkFailed = -1;

} // namespace

C_IndexTree::C_IndexTree(C_NodeSpaceBase* nodeSpace)
    : C_BTreeBase(nodeSpace)
{
}

C_NodeBase* C_IndexTree::newNode()
{
    return new (std::nothrow) C_Node(m_nodeSpace);
}

C_NodeBase* C_IndexTree::readNode(long offset)
{
    auto* node = new (std::nothrow) C_Node(m_nodeSpace, offset);
    // A node whose block fails Read's checks is freed and counts as unreadable.
    if (node && !node->Read()) {
        delete node;
        return nullptr;
    }
    return node;
}

int C_IndexTree::Find(long* ref, const C_IndexKey& key)
{
    // Ref 0 is a placeholder; the ref comes from the entry found.
    C_IndexItem item(key, 0, -1);
    if (!findItem(&item, 0, 0))
        return 0;
    *ref = item.Ref();
    return 1;
}

int C_IndexTree::FindPrefix(long* ref, C_IndexKey* key, const char* prefix)
{
    C_IndexKey wanted;
    // The name starts zero-filled, so a prefix of maxName bytes or more is cut there and stays
    // terminated.
    std::strncpy(wanted.name, prefix, IndexLayout::maxName);
    C_IndexItem item(wanted, 0, -1);
    if (!findItem(&item, 0, 1))
        return 0;
    *ref = item.Ref();
    *key = item.IndexKey();
    return 1;
}

int C_IndexTree::Next(long* nextRef, C_IndexKey* nextKey, long ref, const C_IndexKey& key)
{
    C_IndexItem item(key, ref, -1);
    if (!findItem(&item, 1, 0))
        return 0;
    C_NodeBase* node = m_path[m_depth - 1];
    // When the hit has a right subtree, its lowest entry is the successor.
    const long child = node->ChildAt(m_hitPos);
    if (child != -1)
        return descend(child, Side::lowest, nextRef, nextKey);
    if (m_hitPos + 1 < node->Count())
        return take(*node, m_hitPos + 1, nextRef, nextKey);
    // The hit closes its leaf: the successor is the first entry above the key
    // in the nearest ancestor that has one.
    while (m_depth > 1) {
        // Each climb frees the deepest node and finds where the key sits in its parent; the entry
        // after that place is the successor.
        delete m_path[--m_depth];
        C_NodeBase* parent = m_path[m_depth - 1];
        int pos;
        parent->FindKeyAndRef(item.Key(), ref, &pos);
        if (pos + 1 < parent->Count())
            return take(*parent, pos + 1, nextRef, nextKey);
    }
    return 0;
}

int C_IndexTree::Prev(long* prevRef, C_IndexKey* prevKey, long ref, const C_IndexKey& key)
{
    C_IndexItem item(key, ref, -1);
    if (!findItem(&item, 1, 0))
        return 0;
    C_NodeBase* node = m_path[m_depth - 1];
    // The hit's left subtree is the child before it, or the first child for position 0; its
    // highest entry is the predecessor.
    const long child = m_hitPos > 0 ? node->ChildAt(m_hitPos - 1) : node->FirstChild();
    if (child != -1)
        return descend(child, Side::highest, prevRef, prevKey);
    if (m_hitPos > 0)
        return take(*node, m_hitPos - 1, prevRef, prevKey);
    while (m_depth > 1) {
        delete m_path[--m_depth];
        C_NodeBase* parent = m_path[m_depth - 1];
        int pos;
        parent->FindKeyAndRef(item.Key(), ref, &pos);
        // Here pos is taken as the parent's last entry before the key, negative when there is
        // none.
        if (pos >= 0)
            return take(*parent, pos, prevRef, prevKey);
    }
    return 0;
}

int C_IndexTree::Insert(long ref, const C_IndexKey& key)
{
    C_IndexItem item(key, ref, -1);
    return addItem(&item);
}

int C_IndexTree::Remove()
{
    return 0;
}

int C_IndexTree::ForEach(Callback callback, void* user)
{
    std::set<long> visited;
    const long root = m_nodeSpace->Root();
    return root == -1 ? 0 : walk(root, 0, callback, user, visited);
}

int C_IndexTree::descend(long offset, Side side, long* ref, C_IndexKey* key)
{
    // maxDepth bounds the descent, so a cycle of child links fails with the path cleared, just as
    // an unreadable node does.
    while (m_depth < maxDepth) {
        C_NodeBase* node = readNode(offset);
        if (!node)
            break;
        m_path[m_depth++] = node;
        const int last = node->Count() - 1;
        offset = side == Side::lowest ? node->FirstChild() : node->ChildAt(last);
        if (offset == -1)
            return take(*node, side == Side::lowest ? 0 : last, ref, key);
    }
    ClearPath();
    return 0;
}

int C_IndexTree::take(const C_NodeBase& node, int pos, long* ref, C_IndexKey* key)
{
    *ref = node.RefAt(pos);
    *key = C_IndexKey::Load(static_cast<const uint8_t*>(node.EntryAt(pos)));
    return 1;
}

int C_IndexTree::walk(long offset, int depth, Callback callback, void* user, std::set<long>& visited)
{
    // insert fails for an offset already visited, which stops a cycle; the depth check stops a
    // chain that is too long.
    if (depth >= maxDepth || !visited.insert(offset).second)
        return walkFailed;
    std::unique_ptr<C_NodeBase> node(readNode(offset));
    if (!node)
        return walkFailed;
    int result = 0;
    // Walks in order: the first child's entries, then each entry followed by its right child's.
    // Any non-zero result returns at once, and unique_ptr frees the node on every return.
    if (node->FirstChild() != -1 && (result = walk(node->FirstChild(), depth + 1, callback, user, visited)) != 0)
        return result;
    for (int i = 0; i < node->Count(); ++i) {
        result = callback(node->RefAt(i), C_IndexKey::Load(static_cast<const uint8_t*>(node->EntryAt(i))), user);
        if (result != 0)
            return result;
        if (node->ChildAt(i) != -1 && (result = walk(node->ChildAt(i), depth + 1, callback, user, visited)) != 0)
            return result;
    }
    return result;
}

int PrintKey(long, const C_IndexKey& key, void*)
{
    // key.name is terminated because Load puts a NUL at maxName.
    std::printf("%s (%lu Bytes)\n", key.name, static_cast<unsigned long>(key.size));
    return 0;
}
