/*
 * Keeps a chain of elements linked both ways, with first and last pointers and a count that only
 * link and RemoveAt change. An owning list passes each removed item to the release function chosen
 * at construction. Iterators read the chain through friendship and keep an element pointer
 * together with its index.
 */
#include "C_ListBase.h"

#include <new>

namespace {

void releaseStorage(void* item)
{
    ::operator delete(item);
}

} // namespace

C_ListBase::C_ListBase(int ownsItems)
    : C_ListBase(ownsItems, releaseStorage)
{
}

C_ListBase::C_ListBase(int ownsItems, ItemRelease release)
    : m_ownsItems(ownsItems)
    , m_release(release)
{
}

C_ListBase::~C_ListBase()
{
    // Qualified, so the base removal runs directly; this removes every element and, for an owning
    // list, releases every item.
    C_ListBase::RemoveAll();
}

C_ListElement* C_ListBase::addAsLast(void* item)
{
    return link(m_last, invalidPos, item);
}

C_ListElement* C_ListBase::addAsFirst(void* item)
{
    return link(invalidPos, m_first, item);
}

C_ListElement* C_ListBase::addAsPrev(C_ListElement* e, void* item)
{
    return e ? link(e->prev, e, item) : nullptr;
}

C_ListElement* C_ListBase::addAsNext(C_ListElement* e, void* item)
{
    return e ? link(e, e->next, item) : nullptr;
}

// Links a new element for item between two neighbours (either may be null at
// an end of the list).
C_ListElement* C_ListBase::link(C_ListElement* prev, C_ListElement* next, void* item)
{
    auto* e = new (std::nothrow) C_ListElement;
    if (!e)
        return nullptr;
    // After this the new element is linked in: each neighbour, or the list's end pointer when that
    // neighbour is null, is pointed at it.
    e->item = item;
    e->prev = prev;
    e->next = next;
    (prev ? prev->next : m_first) = e;
    (next ? next->prev : m_last) = e;
    ++m_count;
    return e;
}

void C_ListBase::RemoveAll()
{
    while (m_first)
        RemoveAt(m_first);
}

void C_ListBase::RemoveAt(C_ListElement* e)
{
    if (!e)
        return;
    (e->prev ? e->prev->next : m_first) = e->next;
    (e->next ? e->next->prev : m_last) = e->prev;
    // The element is already unlinked here; a null item is never passed to the release function.
    if (m_ownsItems && e->item)
        m_release(e->item);
    delete e;
    --m_count;
}

void C_ListBase::RemoveRange(long from, long to)
{
    if (from > to)
        return;
    C_ListElement* e = GetPosAtIndex(from);
    for (long i = from; e && i <= to; ++i) {
        // Taken before RemoveAt deletes e. Walking on from the first element removed keeps the
        // indexes as they were counted before the removal.
        C_ListElement* next = e->next;
        RemoveAt(e);
        e = next;
    }
}

C_ListElement* C_ListBase::GetPosAtIndex(long i) const
{
    // A linear walk of i steps from the first element.
    if (i < 0 || i >= m_count)
        return invalidPos;
    C_ListElement* e = m_first;
    while (i-- > 0)
        e = e->next;
    return e;
}

C_ListIteratorBase::C_ListIteratorBase(C_ListBase& list)
    : m_list(&list)
{
}

void C_ListIteratorBase::SetToFirst()
{
    standOn(m_list->m_first, 0);
}

void C_ListIteratorBase::SetToLast()
{
    standOn(m_list->m_last, m_list->m_count - 1);
}

void C_ListIteratorBase::SetToNext()
{
    if (m_current)
        standOn(m_current->next, m_index + 1);
}

void C_ListIteratorBase::SetToPrev()
{
    if (m_current)
        standOn(m_current->prev, m_index - 1);
}

void C_ListIteratorBase::SetToIndex(long i)
{
    standOn(m_list->GetPosAtIndex(i), i);
}

void C_ListIteratorBase::standOn(C_ListElement* e, long index)
{
    m_current = e;
    // Off the list the index becomes invalidIdx, so stepping past either end makes Index() give
    // -1.
    m_index = e ? index : C_ListBase::invalidIdx;
}
