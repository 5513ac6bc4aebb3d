#pragma once
// IRadioButton: one of a group of radio buttons (the buttons that share a
// parent in the template); selecting one deselects the others.

#include "IWindow.h"

class IRadioButton : public IWindow {
public:
    IRadioButton(unsigned long id, IWindow* parent);

    bool isSelected() const;
    IRadioButton& select(bool select = true);
    IRadioButton& deselect() { return select(false); }
};
