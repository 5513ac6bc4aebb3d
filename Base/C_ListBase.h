#pragma once
// C_ListBase: a doubly linked list of untyped item pointers, and
// C_ListIteratorBase, a cursor over it. An owning list releases the item of
// every element it removes; a non-owning one leaves the items to the caller.
// The typed C_List<T> (C_List.h) is what code normally uses.
//
// Iterators are not told about removals: move an iterator off an element
// before removing that element.

#include "C_Base.h"

class C_ListElement : public C_Base {
public:
    void* item = nullptr;
    C_ListElement* next = nullptr;
    C_ListElement* prev = nullptr;
};

class C_ListBase : public C_Base {
public:
    static constexpr long invalidIdx = -1;
    static constexpr C_ListElement* invalidPos = nullptr;

    // An owning list releases its items as plain storage, without running a
    // destructor.
    explicit C_ListBase(int ownsItems);
    ~C_ListBase() override;
    C_ListBase(const C_ListBase&) = delete;
    C_ListBase& operator=(const C_ListBase&) = delete;

    // Each gives the new element, or null with the list unchanged when memory
    // runs out or e is null.
    C_ListElement* addAsLast(void* item);
    C_ListElement* addAsFirst(void* item);
    C_ListElement* addAsPrev(C_ListElement* e, void* item);
    C_ListElement* addAsNext(C_ListElement* e, void* item);

    virtual void RemoveAll();
    // Nothing for a null e.
    virtual void RemoveAt(C_ListElement* e);
    // The elements with the indexes from to to (inclusive, counted before the
    // removal), stopping at the end; nothing when from is no valid index or
    // lies behind to.
    virtual void RemoveRange(long from, long to);

    // The element with index i, counted from 0; null outside 0..Count() - 1.
    C_ListElement* GetPosAtIndex(long i) const;
    long Count() const { return m_count; }

protected:
    using ItemRelease = void (*)(void* item);
    C_ListBase(int ownsItems, ItemRelease release);

private:
    friend class C_ListIteratorBase;
    C_ListElement* link(C_ListElement* prev, C_ListElement* next, void* item);

    C_ListElement* m_first = invalidPos;
    C_ListElement* m_last = invalidPos;
    int m_ownsItems;
    ItemRelease m_release;
    long m_count = 0;
};

class C_ListIteratorBase : public C_Base {
public:
    // A new iterator stands on no element.
    explicit C_ListIteratorBase(C_ListBase& list);

    // On an empty list these stand on no element.
    void SetToFirst();
    void SetToLast();
    // Moving off either end leaves the iterator on no element; on no element
    // they do nothing.
    void SetToNext();
    void SetToPrev();
    // On no element when i is out of range.
    void SetToIndex(long i);

    int IsValid() const { return m_current != C_ListBase::invalidPos; }
    C_ListElement* Position() const { return m_current; }
    long Index() const { return m_index; }

protected:
    void* currentItem() const { return m_current ? m_current->item : nullptr; }

private:
    void standOn(C_ListElement* e, long index);

    C_ListElement* m_current = C_ListBase::invalidPos;
    long m_index = C_ListBase::invalidIdx;
    C_ListBase* m_list;
};
