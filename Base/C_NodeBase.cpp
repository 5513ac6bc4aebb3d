/*
 * Holds the binary search that both finds share; each find passes in a comparison of the wanted
 * key against entry i.
 */
#include "C_NodeBase.h"

namespace {

// The binary search both finds share; compare(i) orders the wanted key
// against entry i.
template <class Compare>
int search(int count, int* pos, Compare compare)
{
    // On a miss, the sign of the last comparison places the key; a key below the middle entry
    // gives middle - 1. With keys 10, 20, 30 and 25 sought, 20 and then 30 are compared, so *pos
    // is 1. An empty node gives -1.
    int low = 0;
    int high = count - 1;
    int middle = 0;
    int result = -1;
    while (low <= high) {
        middle = (low + high) / 2;
        result = compare(middle);
        if (result == 0) {
            *pos = middle;
            return 0;
        }
        if (result < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    *pos = result < 0 ? middle - 1 : middle;
    return result;
}

} // namespace

int C_NodeBase::FindKey(const void* key, int* pos, int prefix)
{
    return search(Count(), pos, [&](int i) { return CompareKey(key, EntryAt(i), prefix); });
}

int C_NodeBase::FindKeyAndRef(const void* key, long ref, int* pos)
{
    return search(Count(), pos, [&](int i) { return CompareKeyAndRef(key, ref, EntryAt(i), RefAt(i)); });
}
