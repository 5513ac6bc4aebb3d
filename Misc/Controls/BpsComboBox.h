#pragma once
// CBpsComboBox: a combo box that lists the usual transfer rates of a modem or
// line, in bits per second, for the speeds of systems.

#include "IComboBox.h"

class CBpsComboBox : public IComboBox {
public:
    // Wraps the combo box of a dialog and appends the rates.
    CBpsComboBox(unsigned long id, IWindow* parent);

    // Selects the list entry of the rate and returns 1. A rate that is not in
    // the list becomes the box's text instead (0 leaves it empty) and 0 is
    // returned, so that a stored rate survives the dialog unless the user
    // changes it; that needs an editable box.
    virtual int SelectBpsRate(unsigned long rate);
    // The box's text read as an unsigned decimal number (its leading digits;
    // 0 when it starts with none): a selected rate or a typed one.
    unsigned long SelectedBpsRate() const;
};
