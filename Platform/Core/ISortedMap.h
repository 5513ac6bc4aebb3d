#pragma once
// ISortedMap<Element, Key>: at most one element per key, kept in ascending key
// order. The key of an element is what the free function key(element) returns.
// Keys are ordered by a free compare(key1, key2) giving a negative number, 0 or a
// positive number where the key's type has one (addresses, aliases), otherwise by
// operator< (strings by their unsigned bytes, numbers). Elements are compared
// with operator== when a second one with a present key is added.

#include "IOrderedCollection.h"

namespace ISortedMapKeys {
// The order of keys that have no compare of their own. A compare declared for the
// key's own type matches better than this template and takes its place; one that
// would need a conversion does not, so a string key is never compared as, say, an
// address that a string converts to.
template <class Key>
int compare(const Key& a, const Key& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

template <class Key>
int compareKeys(const Key& a, const Key& b)
{
    return compare(a, b);
}
}  // namespace ISortedMapKeys

template <class Element, class Key>
class ISortedMap : public IOrderedCollection<Element> {
    using Base = IOrderedCollection<Element>;

public:
    using typename Base::Cursor;

    explicit ISortedMap(unsigned long expectedNumber = 100) : Base(expectedNumber) {}

    // Adds a copy of the element when its key is not present yet (true). When it
    // is, the present element stays: an equal element is simply not added
    // (false); a different one raises IKeyAlreadyExistsException.
    bool add(const Element& element)
    {
        const Key& elementKey = key(element);
        unsigned long index = lowerBound(elementKey);
        if (holdsKeyAt(index, elementKey)) {
            if (this->elementAtIndex(index) == element)
                return false;
            ITHROW(IKeyAlreadyExistsException("The collection already holds a different element with this key.",
                                               0, IException::recoverable));
        }
        this->insertAtIndex(index, element);
        return true;
    }

    bool containsElementWithKey(const Key& wanted) const { return holdsKeyAt(lowerBound(wanted), wanted); }

    // Sets the cursor to the element with the key, or to no element (false).
    bool locateElementWithKey(const Key& wanted, Cursor& cursor) const
    {
        unsigned long index = lowerBound(wanted);
        this->setCursorToIndex(cursor, holdsKeyAt(index, wanted) ? index : this->numberOfElements());
        return cursor.isValid();
    }

    // The element with the key; IInvalidParameter when there is none. Its key must
    // not be changed through the reference.
    Element& elementWithKey(const Key& wanted) { return this->elementAtIndex(indexOfKey(wanted)); }
    const Element& elementWithKey(const Key& wanted) const { return this->elementAtIndex(indexOfKey(wanted)); }

    // Removes the element with the key; false when there was none.
    bool removeElementWithKey(const Key& wanted)
    {
        unsigned long index = lowerBound(wanted);
        if (!holdsKeyAt(index, wanted))
            return false;
        this->eraseAtIndex(index);
        return true;
    }

private:
    unsigned long lowerBound(const Key& wanted) const
    {
        return this->partitionPoint(
            [&wanted](const Element& element) { return ISortedMapKeys::compareKeys<Key>(key(element), wanted) < 0; });
    }
    bool holdsKeyAt(unsigned long index, const Key& wanted) const
    {
        return index < this->numberOfElements()
            && ISortedMapKeys::compareKeys<Key>(key(this->elementAtIndex(index)), wanted) == 0;
    }
    unsigned long indexOfKey(const Key& wanted) const
    {
        unsigned long index = lowerBound(wanted);
        if (!holdsKeyAt(index, wanted))
            ITHROW(IInvalidParameter("The collection holds no element with this key.", 0, IException::recoverable));
        return index;
    }
};
