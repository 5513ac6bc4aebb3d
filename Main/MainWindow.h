#pragma once
// CMainWindow: the frame window of VESK2. Around its client, the alias list,
// stand the menu bar, the tool bar with fly-over help, the status line and the
// help window. It turns commands into actions, takes the user messages of the
// alias container and the global search, shows the exceptions that escape any
// window's event handling, and runs the ordered shutdown of the program.
// main creates it on the heap; the layer deletes it with its frame.

#include "MainWindowExceptionFn.h"
#include "MainWindowHandler.h"
#include "MainWindowObserver.h"

#include "Alias.h"
#include "HelpWindow.h"
#include "SearchInfo.h"

#include "IAccelerator.h"
#include "ICommandHandler.h"
#include "IFlyOverHelpHandler.h"
#include "IFlyText.h"
#include "IFrameWindow.h"
#include "IInfoArea.h"
#include "IMenuBar.h"
#include "ISortedMap.h"
#include "ITitle.h"
#include "IToolBar.h"
#include "IToolBarButton.h"

#include <memory>

class CAliasContainer;
class IException;
struct COpenBrowserInfo;

class CMainWindow : public IFrameWindow, public ICommandHandler {
public:
    // Commands of the menu and the accelerators.
    static constexpr unsigned long cmdOpen = 101;
    static constexpr unsigned long cmdNew = 102;
    static constexpr unsigned long cmdEdit = 103;
    static constexpr unsigned long cmdDelete = 104;
    static constexpr unsigned long cmdSort = 105;
    static constexpr unsigned long cmdGlobalSearch = 106;
    static constexpr unsigned long cmdNodeLookup = 108;
    static constexpr unsigned long cmdExit = 109;
    static constexpr unsigned long cmdPrint = 123;
    static constexpr unsigned long cmdSortByName = 125;
    static constexpr unsigned long cmdSortByAddress = 126;
    static constexpr unsigned long cmdSetup = 200;
    static constexpr unsigned long cmdHelpIndex = 901;
    static constexpr unsigned long cmdGeneralHelp = 902;
    static constexpr unsigned long cmdUsingHelp = 903;
    static constexpr unsigned long cmdKeysHelp = 904;
    static constexpr unsigned long cmdProductInfo = 905;
    // Tool-bar buttons, each issuing its own id as a command.
    static constexpr unsigned long btnSetup = 500;
    static constexpr unsigned long btnHelp = 501;
    static constexpr unsigned long btnGlobalSearch = 503;
    static constexpr unsigned long btnOpen = 511;
    static constexpr unsigned long btnNew = 512;
    static constexpr unsigned long btnPrint = 513;
    static constexpr unsigned long btnSort = 514;
    static constexpr unsigned long btnDelete = 515;

    // User messages (see CMainWindowHandler).
    // Parameter 2: the text for the status line, which stays the sender's.
    static constexpr unsigned long statusTextId = 0x1004;
    // The global search window has been destroyed.
    static constexpr unsigned long searchClosedId = 0x100C;
    // Payload: a COpenBrowserInfo to open a browser at.
    static constexpr unsigned long openBrowserId = 0x100D;
    // Parameter 1: the sender's ISortedMap<CAlias, CAlias>, to be filled with the aliases.
    static constexpr unsigned long queryAliasesId = 0x100E;

    // The window id of the client, the alias list.
    static constexpr unsigned long clientId = 0x8008;

    CMainWindow();
    ~CMainWindow() override;

    IHelpWindow* HelpWindow() const { return m_helpWindow.helpWindow(); }

    // The ordered shutdown of commands 109 and close: closes the global
    // search, lets the open browsers agree, stores the window rectangle,
    // writes Vesk2.Cfg (telling the user when that failed) and closes the
    // frame. A browser that refuses stops it with nothing written.
    void Exit();

    // A global search window created with this window as owner: shown
    // modeless with its command disabled until it reports its end
    // (searchClosedId). It closes with the program.
    void ShowGlobalSearch(IFrameWindow* search);

    // What the message handler, the observer and the exception function ask of the window.
    void ShowStatusText(const char* text);
    void GlobalSearchClosed();
    void OpenSearchHit(std::unique_ptr<COpenBrowserInfo> hit);
    void QueryAliases(ISortedMap<CAlias, CAlias>* aliases);
    void FrameClosing();
    void ShowException(IException& exception);

protected:
    bool command(ICommandEvent& event) override;
    bool systemCommand(ICommandEvent& event) override;

private:
    void SortBy(unsigned long command);
    void NodeLookup();
    void PlaceWindow();

    CSearchInfo m_searchInfo;
    ITitle m_title;
    IMenuBar m_menuBar;
    IToolBar m_toolBar;
    IAccelerator m_accelerator;
    IToolBarButton m_setupButton;
    IToolBarButton m_searchButton;
    IToolBarButton m_helpButton;
    IToolBarButton m_openButton;
    IToolBarButton m_sortButton;
    IToolBarButton m_newButton;
    IToolBarButton m_deleteButton;
    IFlyText m_flyText;
    IFlyOverHelpHandler m_flyOverHelp;
    IInfoArea m_statusLine;
    CMainWindowObserver m_observer;
    CHelpWindow m_helpWindow;
    CMainWindowHandler m_handler;
    CMainWindowExceptionFn m_exceptionFn;
    // The alias list; made on the heap, the layer deletes it with the frame.
    CAliasContainer* m_client = nullptr;
    IWindowHandle m_globalSearch;
};
