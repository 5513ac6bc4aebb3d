/*
 * Turns the main window's user message ids into calls on the window, unpacking what each message
 * carries: a status text pointer in the second parameter, a browser-opening payload, or an alias
 * map pointer in the first parameter.
 */
#include "MainWindowHandler.h"

#include "MainWindow.h"
#include "OpenBrowserInfo.h"

bool CMainWindowHandler::dispatchHandlerEvent(IEvent& event)
{
    switch (event.eventId()) {
    case CMainWindow::statusTextId:
        m_window->ShowStatusText(static_cast<const char*>(event.parameter2().asPointer()));
        return true;
    case CMainWindow::searchClosedId:
        m_window->GlobalSearchClosed();
        return true;
    case CMainWindow::openBrowserId:
        m_window->OpenSearchHit(event.takePayload<COpenBrowserInfo>());
        return true;
    case CMainWindow::queryAliasesId:
        m_window->QueryAliases(static_cast<ISortedMap<CAlias, CAlias>*>(event.parameter1().asPointer()));
        return true;
    default:
        // Returning false lets any other handler of the window see the event.
        return false;
    }
}
