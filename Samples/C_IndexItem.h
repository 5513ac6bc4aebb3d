#pragma once
// C_IndexItem: one index entry in transit: the 32 bytes of key, ref and child
// exactly as a node holds them.

#include "C_IndexKey.h"
#include "C_NodeItemBase.h"
#include "IndexLayout.h"

class C_IndexItem : public C_NodeItemBase {
public:
    C_IndexItem(const C_IndexKey& key, long ref, long child);

    const void* Key() const override { return m_entry; }
    long Ref() const override;
    long Child() const override;
    const void* Entry() const override { return m_entry; }
    // Copies the 24 key bytes.
    void SetKey(const void* key) override;
    void SetRef(long ref) override;
    void SetChild(long child) override;

    C_IndexKey IndexKey() const { return C_IndexKey::Load(m_entry); }

private:
    uint8_t m_entry[IndexLayout::entryLength] = {};
};
