#pragma once
// C_NodeSpaceBase: what a B-tree needs of the file that holds its nodes, one
// node per fixed-length block addressed by its byte offset. Results are 1 for
// success and 0 for failure.

#include "C_Base.h"

class C_NodeSpaceBase : public C_Base {
public:
    virtual int WriteNode(long offset, const void* src) = 0;
    virtual int ReadNode(long offset, void* dst) = 0;
    // Stores src as a new block and gives its offset.
    virtual int AddNode(long* offset, const void* src) = 0;
    virtual int RemoveNode(long offset) = 0;
    virtual int Flush() = 0;
    // The offset of the tree's root block, -1 when the tree is empty.
    virtual long Root() = 0;
    virtual void SetRoot(long offset) = 0;
};
