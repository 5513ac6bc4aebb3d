#pragma once
// ISequence<Element>: elements in the order in which they were added, duplicates
// kept, positions counted from 1.

#include "IOrderedCollection.h"

template <class Element>
class ISequence : public IOrderedCollection<Element> {
    using Base = IOrderedCollection<Element>;

public:
    using typename Base::Cursor;

    explicit ISequence(unsigned long expectedNumber = 100) : Base(expectedNumber) {}

    // Adding without a place appends at the end.
    void add(const Element& element) { addAsLast(element); }
    void addAsFirst(const Element& element) { this->insertAtIndex(0, element); }
    void addAsLast(const Element& element) { this->insertAtIndex(this->numberOfElements(), element); }
};
