#include "FocusReturn.h"

#include "WindowActivation.h"

#include <QApplication>

FocusReturn::FocusReturn(const QWidget* modalWindow) : m_control(QApplication::focusWidget())
{
    // A window manager may have given the focus to another window before it
    // has acted on the request; the window asked for is the one to return to.
    if (QWidget* window = WindowBeingActivated(); window && (!m_control || m_control->window() != window))
        m_control = window;
    if ((!m_control || !m_control->isVisible()) && modalWindow && modalWindow->parentWidget())
        m_control = modalWindow->parentWidget()->window();
}

FocusReturn::~FocusReturn()
{
    if (!m_control || !m_control->isVisible() || !m_control->isEnabled())
        return;
    QWidget* window = m_control->window();
    RequestActivation(window);
    // The window gives the focus to the control that had it last when it
    // becomes active.
    QWidget* control = m_control->isWindow() ? m_control->focusWidget() : m_control.data();
    if (control)
        control->setFocus(Qt::ActiveWindowFocusReason);
}
