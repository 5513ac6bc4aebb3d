#pragma once
// IProgressIndicator: a slider control that shows how far some work has
// come. Its primary scale has a number of ticks, counted from 0; the arm
// stands at one of them. Ticks have a length and may carry a text.

#include "IWindow.h"

class IProgressIndicator : public IWindow {
public:
    // The progress indicator with this id in a dialog template.
    IProgressIndicator(unsigned long id, IWindow* parent);

    // The ticks of the primary scale: 0 to count - 1; the arm stays on the scale.
    IProgressIndicator& setTicks(unsigned long count);
    unsigned long ticks() const;
    IProgressIndicator& setTickLength(unsigned long length);
    unsigned long tickLength() const;
    IProgressIndicator& setTickText(unsigned long tick, const char* text);
    IString tickText(unsigned long tick) const;

    // Moves the arm to a tick of the primary scale; a tick beyond the scale
    // moves it to its end.
    IProgressIndicator& moveArmToTick(unsigned long tick);
    // The tick at which the arm stands.
    unsigned long armTick() const;
};
