#pragma once
// CBrowserWindow: the frame window of one open file list. It carries the menu
// bar and accelerator table of frame resource 153, a tool bar with seven
// buttons and fly-over help, two fuel bars that show how much of the alias's
// request limits the marked files use, and a three-field status bar below
// the list. Its client is the view (CBrowser), which reports to it through
// the messages below. The frame asks the view before it closes and then tells
// its observers.

#include "Browser.h"
#include "RequestFuelBar.h"
#include "StatusBar.h"

#include "IAccelerator.h"
#include "ICommandHandler.h"
#include "IFlyOverHelpHandler.h"
#include "IFlyText.h"
#include "IFrameWindow.h"
#include "IMenuBar.h"
#include "ITitle.h"
#include "IToolBar.h"
#include "IToolBarButton.h"

#include <memory>

class CAlias;
class CBrowserWindowHandler;
class IHelpWindow;

class CBrowserWindow : public IFrameWindow, public ICommandHandler {
public:
    // The view changed the alias: parameter 1 the CAlias*. Sent.
    static constexpr unsigned long aliasChangedId = 0x1002;
    // A status field: parameter 1 the kind (below), parameter 2 the value.
    // Posted, or sent when the value is a text that lives only during the call.
    static constexpr unsigned long statusFieldId = 0x1004;
    // A fuel bar: parameter 1 the bar (low half) and the operation (high
    // half), parameter 2 the number. Posted.
    static constexpr unsigned long fuelBarId = 0x1011;

    // Kinds of statusFieldId.
    static constexpr int lineField = 0;       // the cursor's line number, from 1
    static constexpr int areaTitleField = 1;  // a text: the area title
    static constexpr int percentField = 3;    // the percent indexed
    static constexpr int fileSizeField = 4;   // the size of the list file

    // Bars and operations of fuelBarId.
    static constexpr unsigned short countBar = 0;
    static constexpr unsigned short sizeBar = 1;
    static constexpr unsigned short setLimit = 0;
    static constexpr unsigned short setValue = 1;

    // Notifications to the observers: the view changed the alias (event data
    // the CAlias*), and the browser agreed to close (event data the frame's
    // window handle).
    static const INotificationId updateAliasId;
    static const INotificationId browserClosedId;

    // A browser on the list file for the alias, which stays the caller's and
    // which the view changes in place. A non-empty rect places the window;
    // help serves it. The id is not used: the frame is resource 153. The
    // window is not shown yet.
    CBrowserWindow(const char* file, CAlias* alias, const IRectangle& rect, IHelpWindow* help, unsigned long id,
                   IWindow* parent, IWindow* owner);
    ~CBrowserWindow() override;

    // Asks the view; when it agrees, cleans up and tells the observers
    // (browserClosedId). The window stays; the caller destroys it.
    int MayClose();
    void CleanUp();
    // The public font of the face nearest to the width (widest character)
    // and height (em height), in pixels; a face without fonts changes nothing.
    void SelectFont(const char* face, long width, long height);
    // The font dialog on the view's font; a confirmed choice is applied.
    void OnSelectFont();
    void UpdateAlias(CAlias* alias);
    void UpdateStatusBar(int kind, unsigned long value);
    void SetFuelBar(int bar, int operation, long number);
    void OnVerticalScroll(int position, int command);
    void OnHorizontalScroll(int position, int command);

    CBrowser* View() const { return m_view; }
    CStatusBar& StatusBar() { return m_statusBar; }
    CRequestCountBar& CountBar() { return m_countBar; }
    CRequestSizeBar& SizeBar() { return m_sizeBar; }
    IToolBar& ToolBar() { return m_toolBar; }

protected:
    bool command(ICommandEvent& event) override;
    bool systemCommand(ICommandEvent& event) override;

private:
    // Closes the window when the browser may close.
    void closeIfAllowed();
    // The window may not shrink below ten by ten cells of the font.
    void setTrackLimits();

    ITitle m_title;
    IMenuBar m_menuBar;
    IToolBar m_toolBar;
    CStatusBar m_statusBar;
    CRequestCountBar m_countBar;
    CRequestSizeBar m_sizeBar;
    IAccelerator m_accelerator;
    IToolBarButton m_findButton;
    IToolBarButton m_findNextButton;
    IToolBarButton m_requestButton;
    IToolBarButton m_titleListButton;
    IToolBarButton m_bookmarkButton;
    IToolBarButton m_fontButton;
    IToolBarButton m_helpButton;
    IFlyText m_flyText;
    IFlyOverHelpHandler m_flyOverHelp;
    std::unique_ptr<CBrowserWindowHandler> m_handler;
    CBrowser* m_view = nullptr;
    IString m_lineFormat;
};
