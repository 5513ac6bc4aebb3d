/*
 * Modal dialog from template 34 whose static text shows the registration string followed by the
 * configured user name. Its command handler maps OK to dismissal, and the handler is detached in
 * the destructor.
 */
#include "ProductInfoDlg.h"

#include "Config.h"
#include "IApplication.h"
#include "WindowMessages.h"

namespace {

constexpr unsigned long dialogId = 34;
constexpr unsigned long textId = 313;
constexpr unsigned long registeredForString = 5057;

} // namespace

CProductInfoDlg::CProductInfoDlg(IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_text(textId, this), m_handler(this)
{
    centerOnParent();
    m_handler.handleEventsFor(this);
    WriteData();
}

CProductInfoDlg::~CProductInfoDlg()
{
    m_handler.stopHandlingEventsFor(this);
}

void CProductInfoDlg::WriteData()
{
    // The name is appended directly to the loaded string, with no separator added here.
    m_text.setText(IApplication::current().userResourceLibrary().loadString(registeredForString) + config.MyName());
    m_text.setAlignment(IStaticText::centerCenter);
}

void CProductInfoDlg::OnOK()
{
    dismiss(DID_OK);
}

bool CProductInfoDlg::CCommandHandler::command(ICommandEvent& event)
{
    // Other commands return false, so they go on to further handlers.
    if (event.commandId() != DID_OK)
        return false;
    m_dialog->OnOK();
    return true;
}
