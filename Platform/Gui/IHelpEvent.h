#pragma once
// What the help window reports to the window whose help it could not show:
// IHelpErrorEvent (HM_ERROR) when a panel is missing from the help library,
// IHelpSubitemNotFoundEvent (HM_HELPSUBITEM_NOT_FOUND) when the help table
// names no panel for the window that asked for help. Parameter 1 holds the
// panel or the window id.

#include "IEvent.h"

class IHelpErrorEvent : public IEvent {
public:
    explicit IHelpErrorEvent(const IEvent& event) : IEvent(event) {}

    // The panel that could not be shown.
    unsigned long panelId() const { return parameter1().asUnsignedLong(); }
};

class IHelpSubitemNotFoundEvent : public IEvent {
public:
    explicit IHelpSubitemNotFoundEvent(const IEvent& event) : IEvent(event) {}

    // The id of the window that the help table does not know.
    unsigned long windowId() const { return parameter1().asUnsignedLong(); }
};
