#pragma once
// IPaintEvent: a window needs painting (WM_PAINT). Drawing goes through the
// window's presentation space into its backing image, which is then shown.

#include "IColor.h"
#include "IEvent.h"
#include "IPresSpaceHandle.h"
#include "IRectangle.h"

class IPaintEvent : public IEvent {
public:
    explicit IPaintEvent(const IEvent& event) : IEvent(event) {}

    // The area that needs painting, in the window's coordinates.
    IRectangle rect() const;
    IPresSpaceHandle presSpaceHandle() const;
    // Fills the area that needs painting.
    void clearBackground(const IColor& color) const;
};
