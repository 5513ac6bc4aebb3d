/*
 * Passes only the frame's close notification on to the main window; other notifications are
 * ignored.
 */
#include "MainWindowObserver.h"

#include "MainWindow.h"

IObserver& CMainWindowObserver::dispatchNotificationEvent(const INotificationEvent& event)
{
    if (event.is(IFrameWindow::closeId))
        m_window->FrameClosing();
    return *this;
}
