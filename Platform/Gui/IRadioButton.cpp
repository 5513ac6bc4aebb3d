/*
 * Wraps the QRadioButton of this id; being selected is being checked.
 */
#include "IRadioButton.h"

#include "ControlWidget.h"

#include <QRadioButton>

IRadioButton::IRadioButton(unsigned long id, IWindow* parent) : IWindow(id, parent)
{
    RequireControl<QRadioButton>(*this, "radio button");
}

bool IRadioButton::isSelected() const
{
    return ControlWidget<QRadioButton>(*this)->isChecked();
}

IRadioButton& IRadioButton::select(bool select)
{
    QRadioButton* button = ControlWidget<QRadioButton>(*this);
    // Exclusivity is switched off only around the uncheck and on again at once. This leaves the
    // group with no button checked while it stays exclusive for later clicks.
    if (!select && button->autoExclusive()) {
        // An exclusive group keeps one button checked unless told otherwise.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    } else {
        // Checking a button in an auto-exclusive group unchecks its sibling buttons.
        button->setChecked(select);
    }
    return *this;
}
