/*
 * Builds the settings frame around a notebook, restores its last rectangle and routes help
 * requests to the page on top. Closing records the rectangle, and destroying the dialog writes
 * config to disk after the pages have stored their controls.
 */
#include "SetupDlg.h"

#include "Config.h"
#include "DesktopGeometry.h"
#include "IApplication.h"
#include "IHelpWindow.h"
#include "IMessageBox.h"
#include "ProductInfo.h"
#include "SetupNotebook.h"
#include "UnwrittenSettingsText.h"
#include "WindowMessages.h"

namespace {

constexpr unsigned long dialogId = 23;
constexpr unsigned long titleText = 5025;

IString Text(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

}  // namespace

CSetupDlg::CSetupDlg(IWindow* owner, IHelpWindow* help)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_notebook(nullptr), m_title(this), m_help(help), m_pageHelp(this), m_observer(this),
      m_owner(owner ? owner->handle() : IWindowHandle())
{
    m_title.setObjectText(prgInfo.Name() + " v" + prgInfo.Version() + " " + Text(titleText));

    m_notebook = new CSetupNotebook(this);
    // The notebook is deleted together with its window, so the dialog never deletes it.
    m_notebook->setAutoDeleteObject();
    setClient(m_notebook);

    const IRectangle& stored = config.CfgWindowRect();
    // With no stored size, the dialog opens centred; otherwise the stored rectangle is fitted to
    // the screen.
    if (stored.width() < 1 || stored.height() < 1)
        centerOnParent();
    else
        moveSizeTo(FitOnScreen(stored));

    enableNotification();
    m_observer.handleNotificationsFor(*this);
    // The last handler attached is asked first: the help window learns that
    // the dialog is active before the page shows its panel.
    m_pageHelp.handleEventsFor(this);
    m_helpHandler.handleEventsFor(this);
    if (m_help)
        m_help->associateWindow(this);
}

CSetupDlg::~CSetupDlg()
{
    // The pages store their controls into config as their windows go.
    if (isValid())
        destroy();
    // A nonzero result means the file was not written.
    if (config.Write() != 0) {
        IMessageBox box(IWindow::windowWithHandle(m_owner));
        box.show(UnwrittenSettingsText(config), IMessageBox::okButton | IMessageBox::errorIcon);
    }
}

void CSetupDlg::OnClose()
{
    config.SetCfgWindowRect(rect());
}

bool CSetupDlg::CPageHelp::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() != WM_HELP)
        return false;
    // The top page may have no window; then the request is dropped.
    if (IWindow* page = m_dialog->m_notebook->window(m_dialog->m_notebook->topPage()))
        page->sendEvent(WM_HELP);
    // Returning true keeps the frame from handling the help request itself.
    return true;
}

IObserver& CSetupDlg::CFrameObserver::dispatchNotificationEvent(const INotificationEvent& event)
{
    if (event.is(IFrameWindow::closeId))
        m_dialog->OnClose();
    return *this;
}
