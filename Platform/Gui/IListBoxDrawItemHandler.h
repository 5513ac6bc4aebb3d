#pragma once
// IListBoxDrawItemHandler: draws the items of owner-drawn list boxes, attached
// to the list box or to its owner. drawItem calls selectItem for a selected
// item and deselectItem for any other.

#include "IHandler.h"
#include "IListBoxDrawItemEvent.h"

class IListBoxDrawItemHandler : public IHandler {
protected:
    bool dispatchHandlerEvent(IEvent& event) override;
    virtual bool setItemSize(IListBoxSizeItemEvent& event);
    virtual bool drawItem(IListBoxDrawItemEvent& event);
    virtual bool selectItem(IListBoxDrawItemEvent& event);
    virtual bool deselectItem(IListBoxDrawItemEvent& event);
};
