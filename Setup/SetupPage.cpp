/*
 * Connects every settings page to two handlers. The event handler stores the controls when the
 * page window is destroyed and shows the page's help panel on a help request. The command handler
 * turns the cancel command into a refill from the settings, and passes every other command to
 * OnCommand.
 */
#include "SetupPage.h"

#include "IApplication.h"
#include "IHelpWindow.h"
#include "INotebook.h"
#include "WindowMessages.h"

namespace {

constexpr unsigned long helpPanelBase = 10000;

}  // namespace

CSetupPage::CSetupPage(unsigned long dialogId, INotebook* notebook, bool undoHandled, bool associateHelp)
    : IFrameWindow(IResourceId(dialogId), notebook, notebook, IFrameWindow::dialogResource),
      m_notebook(notebook), m_helpPanel(helpPanelBase + dialogId), m_undoHandled(undoHandled), m_events(this),
      m_commands(this)
{
    m_events.handleEventsFor(this);
    m_commands.handleEventsFor(this);
    if (associateHelp) {
        if (IHelpWindow* help = IHelpWindow::helpWindow(notebook))
            help->associateWindow(this);
    }
}

CSetupPage::~CSetupPage() = default;

bool CSetupPage::OnCommand(unsigned long)
{
    return false;
}

void CSetupPage::OnDestroy()
{
    ReadData();
}

IString CSetupPage::Text(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

bool CSetupPage::CEventHandler::dispatchHandlerEvent(IEvent& event)
{
    switch (event.eventId()) {
    case WM_DESTROY:
        m_page->OnDestroy();
        // Returning false lets the destroy message go on to the window's normal processing after
        // the controls are stored.
        return false;
    case WM_HELP:
        if (IHelpWindow* help = IHelpWindow::helpWindow(m_page->notebook()))
            help->show(IResourceId(m_page->m_helpPanel));
        // Returns true even when there is no help window, so the help request goes no further.
        return true;
    default:
        return false;
    }
}

bool CSetupPage::CCommandHandler::command(ICommandEvent& event)
{
    if (event.commandId() == DID_CANCEL) {
        m_page->WriteData();
        return m_page->m_undoHandled;
    }
    return m_page->OnCommand(event.commandId());
}
