/*
 * Holds one entry image in IndexLayout's byte order, and reads and writes ref and child as
 * little-endian 32-bit fields.
 */
#include "C_IndexItem.h"

using namespace IndexLayout;

C_IndexItem::C_IndexItem(const C_IndexKey& key, long ref, long child)
{
    key.Store(m_entry);
    SetRef(ref);
    SetChild(child);
}

long C_IndexItem::Ref() const
{
    // Read through int32_t so that a stored -1 comes back as -1.
    return int32_t(GetLE32(m_entry + refField));
}

long C_IndexItem::Child() const
{
    return int32_t(GetLE32(m_entry + childField));
}

void C_IndexItem::SetKey(const void* key)
{
    std::memcpy(m_entry, key, keyLength);
}

void C_IndexItem::SetRef(long ref)
{
    PutLE32(m_entry + refField, uint32_t(ref));
}

void C_IndexItem::SetChild(long child)
{
    PutLE32(m_entry + childField, uint32_t(child));
}
