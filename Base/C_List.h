#pragma once
// C_List<T> and C_ListIterator<T>: the linked list and its cursor for items of
// one type. An owning list deletes its items as T.

#include "C_ListBase.h"

template <class T>
class C_List : public C_ListBase {
public:
    explicit C_List(int ownsItems)
        : C_ListBase(ownsItems, release)
    {
    }

    C_ListElement* addAsLast(T* item) { return C_ListBase::addAsLast(item); }
    C_ListElement* addAsFirst(T* item) { return C_ListBase::addAsFirst(item); }
    C_ListElement* addAsPrev(C_ListElement* e, T* item) { return C_ListBase::addAsPrev(e, item); }
    C_ListElement* addAsNext(C_ListElement* e, T* item) { return C_ListBase::addAsNext(e, item); }

private:
    static void release(void* item) { delete static_cast<T*>(item); }
};

template <class T>
class C_ListIterator : public C_ListIteratorBase {
public:
    explicit C_ListIterator(C_List<T>& list)
        : C_ListIteratorBase(list)
    {
    }

    // Null when the iterator stands on no element.
    T* Item() const { return static_cast<T*>(currentItem()); }
};
