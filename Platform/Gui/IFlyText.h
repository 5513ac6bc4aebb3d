#pragma once
// IFlyText: the small window of fly-over help that shows a short text beside
// the control under the mouse pointer (IFlyOverHelpHandler). It floats above
// its owner's frame, hidden while it has nothing to show.

#include "IWindow.h"

class IFlyText : public IWindow {
public:
    IFlyText(unsigned long id, IWindow* owner);

    IString text() const override;
    IWindow& setText(const char* text) override;

    // Shows the text with its upper left corner at a point of the desktop
    // (Presentation Manager coordinates, origin at the lower left).
    IFlyText& showAt(const IPoint& upperLeft);
};
