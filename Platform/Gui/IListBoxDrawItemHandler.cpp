/*
 * Routes WM_DRAWITEM and WM_MEASUREITEM to methods a subclass can override. Each method works on a
 * copy of the event, and the copy's result is copied back so the subclass's answer reaches the
 * caller.
 */
#include "IListBoxDrawItemHandler.h"

#include "WindowMessages.h"

bool IListBoxDrawItemHandler::dispatchHandlerEvent(IEvent& event)
{
    bool handled = false;
    if (event.eventId() == WM_DRAWITEM) {
        IListBoxDrawItemEvent draw(event);
        handled = drawItem(draw);
        event.setResult(draw.result());
    } else if (event.eventId() == WM_MEASUREITEM) {
        IListBoxSizeItemEvent size(event);
        handled = setItemSize(size);
        event.setResult(size.result());
    }
    return handled;
}

// The base gives no size and reports the event unhandled.
bool IListBoxDrawItemHandler::setItemSize(IListBoxSizeItemEvent&)
{
    return false;
}

bool IListBoxDrawItemHandler::drawItem(IListBoxDrawItemEvent& event)
{
    return event.isSelected() ? selectItem(event) : deselectItem(event);
}

bool IListBoxDrawItemHandler::selectItem(IListBoxDrawItemEvent&)
{
    return false;
}

bool IListBoxDrawItemHandler::deselectItem(IListBoxDrawItemEvent&)
{
    return false;
}
