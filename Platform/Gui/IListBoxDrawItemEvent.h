#pragma once
// IListBoxDrawItemEvent: an item of an owner-drawn list box needs drawing
// (WM_DRAWITEM): its index, its rectangle in the list box's coordinates, a
// presentation space for the time of the event and whether it is selected.
// IListBoxSizeItemEvent asks for the size of the items (WM_MEASUREITEM).

#include "IEvent.h"
#include "IPresSpaceHandle.h"
#include "IRectangle.h"

class IListBox;

class IListBoxDrawItemEvent : public IEvent {
public:
    explicit IListBoxDrawItemEvent(const IEvent& event) : IEvent(event) {}

    unsigned long index() const { return parameter1().asUnsignedLong(); }
    IListBox* listBox() const;
    IRectangle itemRect() const;
    IPresSpaceHandle itemPresSpaceHandle() const;
    bool isSelected() const;
};

class IListBoxSizeItemEvent : public IEvent {
public:
    explicit IListBoxSizeItemEvent(const IEvent& event) : IEvent(event) {}

    IListBox* listBox() const;
    // The answer: the height of every item and the width of the widest, in pixels.
    IListBoxSizeItemEvent& setItemHeight(unsigned long height);
    IListBoxSizeItemEvent& setItemWidth(unsigned long width);
    unsigned long itemHeight() const { return result().number1(); }
    unsigned long itemWidth() const { return result().number2(); }
};
