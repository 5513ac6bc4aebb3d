#pragma once
// C_NodeItemBase: one B-tree entry on its way between a caller and the tree:
// a key, a reference number that tells equal keys apart, and the offset of the
// subtree behind the entry. A concrete item lays key, ref and child out as its
// node class keeps an entry, so that Entry can be copied into a node whole.

#include "C_Base.h"

class C_NodeItemBase : public C_Base {
public:
    virtual const void* Key() const = 0;
    virtual long Ref() const = 0;
    virtual long Child() const = 0;
    virtual const void* Entry() const = 0;
    virtual void SetKey(const void* key) = 0;
    virtual void SetRef(long ref) = 0;
    virtual void SetChild(long child) = 0;
};
