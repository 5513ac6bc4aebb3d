/*
 * Turns the browser frame's window messages into calls on its CBrowserWindow, unpacking the packed
 * parameters the view sends.
 */
#include "BrowserWindowHandler.h"

#include "BrowserWindow.h"

#include "WindowMessages.h"

bool CBrowserWindowHandler::dispatchHandlerEvent(IEvent& event)
{
    switch (event.eventId()) {
    // Returning true even when the view refuses keeps the default close from running.
    case WM_CLOSE:
        if (m_window->MayClose())
            m_window->destroy();
        return true;
    // Returning false lets the frame's default processing run after the view is told.
    case WM_VSCROLL:
        m_window->OnVerticalScroll(event.parameter2().number1(), event.parameter2().number2());
        return false;
    case WM_HSCROLL:
        m_window->OnHorizontalScroll(event.parameter2().number1(), event.parameter2().number2());
        return false;
    case CBrowserWindow::aliasChangedId:
        m_window->UpdateAlias(static_cast<CAlias*>(event.parameter1().asPointer()));
        return true;
    case CBrowserWindow::statusFieldId:
        m_window->UpdateStatusBar(static_cast<int>(event.parameter1().asLong()), event.parameter2().asUnsignedLong());
        return true;
    // The low half of parameter 1 selects the bar and its high half the operation.
    case CBrowserWindow::fuelBarId:
        m_window->SetFuelBar(event.parameter1().number1(), event.parameter1().number2(), event.parameter2().asLong());
        return true;
    // Posted on to the client, so the jump runs later in the view's own message processing, not
    // inside this call.
    case CBrowser::gotoLineId:
        if (IWindow* view = m_window->client())
            view->postEvent(CBrowser::gotoLineId, event.parameter1(), event.parameter2());
        return true;
    default:
        return false;
    }
}
