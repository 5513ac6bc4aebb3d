/*
 * Maps the check box's selected state onto the checked state of the QCheckBox that RequireControl
 * demands this window to be.
 */
#include "ICheckBox.h"

#include "ControlWidget.h"

#include <QCheckBox>

ICheckBox::ICheckBox(unsigned long id, IWindow* parent) : IWindow(id, parent)
{
    RequireControl<QCheckBox>(*this, "check box");
}

bool ICheckBox::isSelected() const
{
    return ControlWidget<QCheckBox>(*this)->isChecked();
}

ICheckBox& ICheckBox::select(bool select)
{
    ControlWidget<QCheckBox>(*this)->setChecked(select);
    return *this;
}
