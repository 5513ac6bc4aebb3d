/*
 * Builds the main frame and dispatches its commands. The constructor installs the exception
 * function, places the window from the stored rectangle, and creates the alias container as
 * client. It then fills the tool bar, links fly-over help to the status line and attaches the
 * handlers. The destructor removes the exception function only while it is still this window's
 * own. command maps menu, accelerator and button ids to the client or to dialogs, while Exit
 * serves both cmdExit and the SC_CLOSE system command. The open global search window is tracked by
 * handle in m_globalSearch; its menu item and button stay disabled until GlobalSearchClosed clears
 * that handle.
 */
#include "MainWindow.h"

#include "AliasContainer.h"
#include "AliasContainerObj.h"
#include "AliasDlg.h"
#include "Config.h"
#include "GlobalSearchDlg.h"
#include "NodeLookupDlg.h"
#include "OpenBrowserInfo.h"
#include "ProductInfo.h"
#include "ProductInfoDlg.h"
#include "SetupDlg.h"
#include "UnwrittenSettingsText.h"

#include "DesktopGeometry.h"
#include "IMessageBox.h"
#include "WindowMessages.h"

#include "IException.h"
#include "IStringTable.h"

namespace {

constexpr unsigned long frameId = 150;
constexpr unsigned long toolBarId = 151;
constexpr unsigned long flyTextId = 152;
constexpr unsigned long iconId = 101;

constexpr long longFlyTextOffset = 1000;

constexpr unsigned long nodelistTitleString = 5039;
constexpr unsigned long nodeNotListedString = 5040;
constexpr unsigned long notAvailableString = 5054;
constexpr unsigned long noticeTitleString = 5055;
constexpr unsigned long settingsTitleString = 5025;
constexpr unsigned long changesLostString = 5141;

constexpr unsigned long mainWindowPanel = 11101;
constexpr unsigned long generalHelpPanel = 11102;
constexpr unsigned long keysPanel = 11000;
constexpr unsigned long contentsPanel = 10000;
constexpr unsigned long usingHelpPanel = 10001;

// Corners of the window when no rectangle is stored.
constexpr IRectangle defaultRect(0, 0, 359, 279);

// Shown when an exception carries no text at all.
constexpr const char* noErrorText = "No error text available";

// The global search window sends its owner these messages by number.
static_assert(CMainWindow::searchClosedId == CGlobalSearchDlg::searchClosedId);
// A mismatch between the two windows' numbers stops the build instead of losing a message.
static_assert(CMainWindow::openBrowserId == CGlobalSearchDlg::openBrowserId);
static_assert(CMainWindow::queryAliasesId == CGlobalSearchDlg::queryAliasesId);

}  // namespace

CMainWindow::CMainWindow()
    : IFrameWindow(IResourceId(frameId), IWindow::desktopWindow(), nullptr),
      m_title(this),
      m_menuBar(IResourceId(frameId), this),
      m_toolBar(toolBarId, this),
      m_accelerator(IResourceId(frameId), this),
      m_setupButton(btnSetup, &m_toolBar, &m_toolBar),
      m_searchButton(btnGlobalSearch, &m_toolBar, &m_toolBar),
      m_helpButton(btnHelp, &m_toolBar, &m_toolBar),
      m_openButton(btnOpen, &m_toolBar, &m_toolBar),
      m_sortButton(btnSort, &m_toolBar, &m_toolBar),
      m_newButton(btnNew, &m_toolBar, &m_toolBar),
      m_deleteButton(btnDelete, &m_toolBar, &m_toolBar),
      m_flyText(flyTextId, this),
      m_flyOverHelp(&m_flyText, nullptr),
      m_statusLine(this),
      m_observer(this),
      m_helpWindow(this, 1),
      m_handler(this),
      m_exceptionFn(this)
{
    // Set first, so an exception escaping the event handling of any window reaches ShowException.
    IWindow::setExceptionFunction(&m_exceptionFn);
    PlaceWindow();

    IString title = prgInfo.Name() + " v" + prgInfo.Version();
    m_title.setObjectText(title);
    setIcon(IResourceId(iconId));

    // The client must exist before any command arrives, because command uses m_client without a
    // check. It gets the help window so its dialogs share that help.
    m_client = new CAliasContainer(clientId, this, this, HelpWindow());
    m_client->setAutoDeleteObject();
    m_client->SetAliasDialog(CAliasDlg::Edit);
    setClient(m_client);

    m_toolBar.addAsLast(&m_newButton, true)
        .addAsLast(&m_openButton)
        .addAsLast(&m_sortButton)
        .addAsLast(&m_deleteButton)
        .addAsLast(&m_searchButton, true)
        .addAsLast(&m_setupButton)
        .addAsLast(&m_helpButton, true);
    m_toolBar.setFloatingTitle("Toolbar");
    m_flyText.setBackgroundColor(IColor(IColor::yellow));
    m_statusLine.setBackgroundColor(IColor(IColor::paleGray));
    m_statusLine.setForegroundColor(IColor(IColor::black));
    m_flyOverHelp.setLongTextWindow(&m_statusLine);
    m_flyOverHelp.setLongStringTableOffset(longFlyTextOffset);
    m_flyOverHelp.setDefaultText("");

    // The frame is also its own command handler. It is attached to the tool bar too, since the
    // buttons are owned by the tool bar and issue their ids there.
    ICommandHandler::handleEventsFor(this);
    ICommandHandler::handleEventsFor(&m_toolBar);
    m_handler.handleEventsFor(this);
    m_observer.handleNotificationsFor(*this);
    m_flyOverHelp.handleEventsFor(&m_toolBar);

    // Only the menu check is set here; SortBy later keeps both items and the flag in step.
    bool byAddress = config.Flags() & CConfig::defSortByAddr;
    m_menuBar.checkItem(byAddress ? cmdSortByAddress : cmdSortByName);
    // No print button is created, yet the print command, if issued, still answers with a notice.
    m_menuBar.disableItem(cmdPrint);
}

CMainWindow::~CMainWindow()
{
    if (IWindow::exceptionFunction() == &m_exceptionFn)
        IWindow::setExceptionFunction(nullptr);
}

void CMainWindow::PlaceWindow()
{
    IRectangle rect = config.MainWindowRect();
    // A zero or negative width or height gets the default, which is stored so the next write of
    // the settings carries it.
    if (rect.width() < 1 || rect.height() < 1) {
        rect = defaultRect;
        config.SetMainWindowRect(rect);
    }
    // A rectangle kept from a larger or another screen would hide the window
    // or a part of it.
    moveSizeTo(FitOnScreen(rect));
}

bool CMainWindow::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case cmdOpen:
    case btnOpen:
        m_client->OpenCurrent();
        break;
    case cmdNew:
    case btnNew:
        m_client->NewAlias();
        break;
    case cmdEdit:
        m_client->EditAlias();
        break;
    case cmdDelete:
    case btnDelete:
        m_client->DeleteAlias();
        break;
    case cmdSort:
    case btnSort:
        m_client->Sort();
        break;
    case cmdGlobalSearch:
    case btnGlobalSearch: {
        // One at a time, also when an accelerator issues the disabled command.
        if (m_globalSearch.isValid())
            break;
        // m_searchInfo is a member of this window and so outlives the search window, which closes
        // with the program.
        auto* search = new CGlobalSearchDlg(this, &m_searchInfo);
        search->setAutoDeleteObject();
        ShowGlobalSearch(search);
        break;
    }
    case cmdNodeLookup:
        NodeLookup();
        break;
    case cmdExit:
        Exit();
        break;
    case cmdPrint:
    case btnPrint:
        IMessageBox(IWindow::desktopWindow())
            .setTitle(IResourceId(noticeTitleString))
            .show(IResourceId(notAvailableString), IMessageBox::okButton | IMessageBox::informationIcon);
        break;
    case cmdSortByName:
    case cmdSortByAddress:
        SortBy(event.commandId());
        break;
    case cmdSetup:
    case btnSetup: {
        // Destroying the dialog stores its pages and writes Vesk2.Cfg.
        CSetupDlg dialog(this, HelpWindow());
        // The dialog lives on the stack, so auto-delete is switched off: the window is destroyed
        // when it closes and the object when this case block ends.
        dialog.setAutoDeleteObject(false);
        dialog.setDestroyOnClose();
        dialog.showModally();
        break;
    }
    case btnHelp:
        HelpWindow()->show(IResourceId(mainWindowPanel));
        break;
    case cmdHelpIndex:
        HelpWindow()->show(IResourceId(contentsPanel));
        break;
    case cmdGeneralHelp:
        HelpWindow()->show(IResourceId(generalHelpPanel));
        break;
    case cmdUsingHelp:
        HelpWindow()->show(IResourceId(usingHelpPanel));
        break;
    case cmdKeysHelp:
        HelpWindow()->show(IResourceId(keysPanel));
        break;
    case cmdProductInfo: {
        // Unlike Setup, this dialog is on the heap and deletes itself.
        auto* dialog = new CProductInfoDlg(this);
        dialog->setAutoDeleteObject();
        dialog->showModally();
        break;
    }
    default:
        return false;
    }
    return true;
}

bool CMainWindow::systemCommand(ICommandEvent& event)
{
    // Other system commands are left to default handling.
    if (event.commandId() != SC_CLOSE)
        return false;
    Exit();
    return true;
}

void CMainWindow::SortBy(unsigned long command)
{
    bool byAddress = command == cmdSortByAddress;
    m_menuBar.checkItem(cmdSortByAddress, byAddress);
    m_menuBar.checkItem(cmdSortByName, !byAddress);
    unsigned long flags = config.Flags();
    // The sort flag changes only in memory here; it reaches the file when Exit writes the
    // settings.
    config.SetFlags(byAddress ? flags | CConfig::defSortByAddr : flags & ~CConfig::defSortByAddr);
    m_client->SetSortKey(byAddress ? CAliasContainer::byAddress : CAliasContainer::byName);
    // The new key takes effect at once because the list is sorted again right after it is set.
    m_client->Sort();
}

void CMainWindow::NodeLookup()
{
    if (config.NodelistType() == CConfig::nodelistNone) {
        IMessageBox(this)
            .setTitle(IResourceId(nodelistTitleString))
            .show(IResourceId(nodeNotListedString), IMessageBox::okButton | IMessageBox::informationIcon);
        return;
    }
    // With no current record, the dialog starts with a default-constructed address.
    CFidoAddr address;
    if (CAliasContainerObj* record = m_client->CurrentRecord())
        address = record->Alias().FidoAddr();
    CNodeLookupDlg dialog(this, address);
    dialog.setDestroyOnClose();
    dialog.showModally();
}

void CMainWindow::Exit()
{
    // windowWithHandle gives null when the search window is already gone. The handle is cleared in
    // either case, so the search window is closed even when a browser then refuses and the program
    // stays open.
    if (IWindow* search = IWindow::windowWithHandle(m_globalSearch))
        search->sendEvent(WM_CLOSE);
    m_globalSearch = IWindowHandle();
    if (!m_client->MayClose())
        return;
    // The rectangle is stored before the write so the file carries the current geometry.
    config.SetMainWindowRect(rect());
    // A file that could not be read at start was reported then, with the
    // word that it is left alone.
    if (config.Write() != 0 && config.ReadError() == 0) {
        // The window still closes after this message; the failure only informs the user.
        const IString lost = IStringTable::loadUserString(changesLostString);
        IMessageBox(this)
            .setTitle(IResourceId(settingsTitleString))
            .show(UnwrittenSettingsText(config) + "\n\n" + lost, IMessageBox::okButton | IMessageBox::errorIcon);
    }
    close();
}

void CMainWindow::ShowGlobalSearch(IFrameWindow* search)
{
    // Both ways of starting a search are disabled until GlobalSearchClosed enables them again.
    m_menuBar.disableItem(cmdGlobalSearch);
    m_searchButton.disable();
    m_globalSearch = search->handle();
    search->show();
    search->setFocus();
}

void CMainWindow::ShowStatusText(const char* text)
{
    // A null text clears the status line.
    m_statusLine.setText(text ? text : "");
}

void CMainWindow::GlobalSearchClosed()
{
    m_globalSearch = IWindowHandle();
    m_menuBar.enableItem(cmdGlobalSearch);
    m_searchButton.enable();
}

void CMainWindow::OpenSearchHit(std::unique_ptr<COpenBrowserInfo> hit)
{
    m_client->OpenAtHit(std::move(hit));
}

void CMainWindow::QueryAliases(ISortedMap<CAlias, CAlias>* aliases)
{
    if (!aliases)
        return;
    // The map is emptied first, so afterwards it holds only what the list holds now.
    aliases->removeAll();
    for (IContainerObject* record : m_client->objects())
        aliases->add(static_cast<CAliasContainerObj*>(record)->Alias());
}

void CMainWindow::FrameClosing()
{
    m_client->Shutdown();
}

void CMainWindow::ShowException(IException& exception)
{
    unsigned long count = exception.textCount();
    // The last of the exception's texts is shown. For example, an exception named IAccessError
    // with error id 5 gets the title "  IAccessError:5".
    const char* text = count ? exception.text(count - 1) : noErrorText;
    IString title = IString("  ") + exception.name() + ":" + IString::format("%lu", exception.errorId());
    IMessageBox(this).setTitle(title).show(text, IMessageBox::okButton | IMessageBox::errorIcon);
}
