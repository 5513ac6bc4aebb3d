#pragma once
// IMultiLineEdit: a text field of several lines; lines end in "\n". Its text
// is the window's text.

#include "IWindow.h"

class IMultiLineEdit : public IWindow {
public:
    IMultiLineEdit(unsigned long id, IWindow* parent);

    IMultiLineEdit& enableDataUpdate(bool enable = true);
    IMultiLineEdit& disableDataUpdate() { return enableDataUpdate(false); }
    bool isWriteable() const;
};
