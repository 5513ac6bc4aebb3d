/*
 * Builds messages and finds the window objects they concern; both lookups go through
 * IWindow::windowWithHandle, so either may return null.
 */
#include "IEvent.h"

#include "IControlEvent.h"
#include "IWindow.h"

IEvent::IEvent(const IWindowHandle& handle, unsigned long eventId, const IEventParameter1& parameter1,
               const IEventParameter2& parameter2)
    : m_handle(handle), m_eventId(eventId), m_parameter1(parameter1), m_parameter2(parameter2)
{
}

IWindow* IEvent::window() const
{
    return IWindow::windowWithHandle(m_handle);
}

// Looks up the control that sent the notification, not the window the message is for.
IWindow* IControlEvent::controlWindow() const
{
    return IWindow::windowWithHandle(controlHandle());
}
