/*
 * Wraps the QPushButton of this id. click calls QPushButton::click, which emits the same signals
 * as a press by the user.
 */
#include "IPushButton.h"

#include "ControlWidget.h"

#include <QPushButton>

IPushButton::IPushButton(unsigned long id, IWindow* parent) : IWindow(id, parent)
{
    RequireControl<QPushButton>(*this, "push button");
}

IPushButton& IPushButton::click()
{
    ControlWidget<QPushButton>(*this)->click();
    return *this;
}
