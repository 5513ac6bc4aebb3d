#pragma once
// INumericSpinButton: a number the user steps up and down within a range.

#include "IWindow.h"

class INumericSpinButton : public IWindow {
public:
    INumericSpinButton(unsigned long id, IWindow* parent);

    INumericSpinButton& setRange(long lower, long upper);
    long lower() const;
    long upper() const;
    long value() const;
    // Sets the value, kept within the range.
    INumericSpinButton& spinTo(long value);
};
