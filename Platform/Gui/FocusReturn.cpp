#include "FocusReturn.h"

#include "WindowActivation.h"

#include <QApplication>

FocusReturn::FocusReturn(const QWidget* modalWindow) : m_control(QApplication::focusWidget())
{
    if ((!m_control || !m_control->isVisible()) && modalWindow && modalWindow->parentWidget())
        m_control = modalWindow->parentWidget()->window();
}

FocusReturn::~FocusReturn()
{
    if (!m_control || !m_control->isVisible() || !m_control->isEnabled())
        return;
    QWidget* window = m_control->window();
    RequestActivation(window);
    // Qt learns of an activation from the focus event of the X server, which
    // does not come when the X focus went back to the window while the
    // dialog still blocked it (Qt then hands it on to the dialog) and has
    // stayed there since: the window manager finds it active already.
    QApplication::setActiveWindow(window);
    // A window takes the focus back to the control in it that had it last.
    QWidget* control = m_control->isWindow() ? m_control->focusWidget() : m_control.data();
    if (control)
        control->setFocus(Qt::ActiveWindowFocusReason);
}
