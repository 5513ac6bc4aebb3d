#pragma once
// IOrderedCollection: the part that the sorted map and the sequence share. The
// elements stand in an order, are counted from position 1 and are walked with a
// cursor. An element keeps its address until it is removed, whatever is added
// or removed around it. Misuse (a position outside 1..numberOfElements(), a
// cursor that stands on no element or belongs to another collection) raises an
// exception instead of touching memory that is not there.

#include "IException.h"

#include <memory>
#include <vector>

// Walks every element of the cursor's collection from the first to the last.
#define forCursor(cursor) for ((cursor).setToFirst(); (cursor).isValid(); (cursor).setToNext())

template <class Element>
class IOrderedCollection {
public:
    // A position in one collection; it stands on no element until set. After an
    // element was added or removed (other than through removeAt with this very
    // cursor), a cursor is set anew before it is used again.
    class Cursor {
    public:
        explicit Cursor(const IOrderedCollection& collection) : m_collection(&collection) {}

        bool setToFirst() { return setTo(0); }
        bool setToLast() { return setTo(m_collection->numberOfElements() - 1); }
        bool setToNext() { return isValid() ? setTo(m_index + 1) : false; }
        bool setToPrevious() { return isValid() && m_index > 0 ? setTo(m_index - 1) : setTo(noElement); }
        bool isValid() const { return m_index < m_collection->numberOfElements(); }
        void invalidate() { m_index = noElement; }

        const Element& element() const { return m_collection->elementAt(*this); }

    private:
        friend class IOrderedCollection;
        static constexpr unsigned long noElement = static_cast<unsigned long>(-1);

        bool setTo(unsigned long index)
        {
            m_index = index < m_collection->numberOfElements() ? index : noElement;
            return isValid();
        }

        const IOrderedCollection* m_collection;
        unsigned long m_index = noElement;
    };

    unsigned long numberOfElements() const { return m_elements.size(); }
    bool isEmpty() const { return m_elements.empty(); }

    // Positions count from 1.
    const Element& elementAtPosition(unsigned long position) const
    {
        return *m_elements[indexOfPosition(position)];
    }
    void removeAtPosition(unsigned long position)
    {
        m_elements.erase(m_elements.begin() + indexOfPosition(position));
    }
    const Element& firstElement() const { return elementAtPosition(1); }
    const Element& lastElement() const { return elementAtPosition(numberOfElements()); }

    // A sorted collection's element may be changed in place through its cursor
    // as long as its key stays the same.
    Element& elementAt(const Cursor& cursor) { return *m_elements[indexOfCursor(cursor)]; }
    const Element& elementAt(const Cursor& cursor) const { return *m_elements[indexOfCursor(cursor)]; }
    // The position of the cursor's element.
    unsigned long position(const Cursor& cursor) const { return indexOfCursor(cursor) + 1; }
    // Removes the cursor's element; the cursor then stands on no element.
    void removeAt(Cursor& cursor)
    {
        m_elements.erase(m_elements.begin() + indexOfCursor(cursor));
        cursor.invalidate();
    }

    void removeAll() { m_elements.clear(); }

protected:
    explicit IOrderedCollection(unsigned long expectedNumber) { m_elements.reserve(expectedNumber); }
    IOrderedCollection(const IOrderedCollection& other) { copyFrom(other); }
    IOrderedCollection& operator=(const IOrderedCollection& other)
    {
        if (this != &other) {
            IOrderedCollection copy(other);
            m_elements.swap(copy.m_elements);
        }
        return *this;
    }
    ~IOrderedCollection() = default;

    // Zero-based index of the first element for which goesBefore is false; the
    // elements must be ordered so that it holds for a leading run of them.
    template <class Predicate>
    unsigned long partitionPoint(Predicate goesBefore) const
    {
        unsigned long low = 0;
        unsigned long high = m_elements.size();
        while (low < high) {
            unsigned long middle = low + (high - low) / 2;
            if (goesBefore(*m_elements[middle]))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

    Element& elementAtIndex(unsigned long index) { return *m_elements[index]; }
    const Element& elementAtIndex(unsigned long index) const { return *m_elements[index]; }
    void insertAtIndex(unsigned long index, const Element& element)
    {
        m_elements.insert(m_elements.begin() + index, std::make_unique<Element>(element));
    }
    void eraseAtIndex(unsigned long index) { m_elements.erase(m_elements.begin() + index); }
    // An index past the last element leaves the cursor on no element.
    void setCursorToIndex(Cursor& cursor, unsigned long index) const
    {
        IASSERTPARM(cursor.m_collection == this);
        cursor.setTo(index);
    }

private:
    unsigned long indexOfPosition(unsigned long position) const
    {
        IASSERTPARM(position >= 1 && position <= numberOfElements());
        return position - 1;
    }
    unsigned long indexOfCursor(const Cursor& cursor) const
    {
        IASSERTPARM(cursor.m_collection == this);
        IASSERTSTATE(cursor.isValid());
        return cursor.m_index;
    }
    void copyFrom(const IOrderedCollection& other)
    {
        m_elements.reserve(other.m_elements.capacity());
        for (const auto& element : other.m_elements)
            m_elements.push_back(std::make_unique<Element>(*element));
    }

    std::vector<std::unique_ptr<Element>> m_elements;
};
