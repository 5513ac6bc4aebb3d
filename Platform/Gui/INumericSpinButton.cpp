/*
 * Wraps the QSpinBox that belongs to this id under the parent. Its presence is checked once at
 * construction, and each accessor then fetches the widget again and forwards the call to it.
 * Bounds and values are converted between long and the widget's int.
 */
#include "INumericSpinButton.h"

#include "ControlWidget.h"

#include <QSpinBox>

INumericSpinButton::INumericSpinButton(unsigned long id, IWindow* parent) : IWindow(id, parent)
{
    RequireControl<QSpinBox>(*this, "numeric spin button");
}

INumericSpinButton& INumericSpinButton::setRange(long lower, long upper)
{
    ControlWidget<QSpinBox>(*this)->setRange(static_cast<int>(lower), static_cast<int>(upper));
    return *this;
}

long INumericSpinButton::lower() const
{
    return ControlWidget<QSpinBox>(*this)->minimum();
}

long INumericSpinButton::upper() const
{
    return ControlWidget<QSpinBox>(*this)->maximum();
}

long INumericSpinButton::value() const
{
    return ControlWidget<QSpinBox>(*this)->value();
}

INumericSpinButton& INumericSpinButton::spinTo(long value)
{
    // QSpinBox keeps the value within minimum..maximum. For example, with range 0..10, spinTo(15)
    // leaves value() at 10.
    ControlWidget<QSpinBox>(*this)->setValue(static_cast<int>(value));
    return *this;
}
