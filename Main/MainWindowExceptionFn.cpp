/*
 * Lets the main window show an exception that escaped an event's handling and reports it handled.
 */
#include "MainWindowExceptionFn.h"

#include "MainWindow.h"

bool CMainWindowExceptionFn::handleException(IException& exception, IEvent&)
{
    m_window->ShowException(exception);
    return true;
}
