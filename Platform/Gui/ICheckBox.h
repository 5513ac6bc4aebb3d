#pragma once
// ICheckBox: a check box of a dialog; its caption is the window's text.

#include "IWindow.h"

class ICheckBox : public IWindow {
public:
    ICheckBox(unsigned long id, IWindow* parent);

    bool isSelected() const;
    ICheckBox& select(bool select = true);
    ICheckBox& deselect() { return select(false); }
};
