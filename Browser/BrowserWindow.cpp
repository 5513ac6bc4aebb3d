/*
 * Builds and runs the frame around one file-list view. The constructor assembles the title, menu
 * bar, accelerators, tool bar with its buttons and two fuel bars, status bar and fly-over help,
 * and creates the CBrowser client. It then registers the event handlers and applies the alias's
 * font or the configured one. The view's reports arrive through CBrowserWindowHandler, which calls
 * UpdateAlias, UpdateStatusBar, SetFuelBar and the scroll methods here; these pass them on to the
 * observers, the status bar, the fuel bars or the view. Each close request handled here goes
 * through MayClose, which lets the view refuse, then cleans up and notifies observers before the
 * window is destroyed. Font changes pass through SelectFont, so the size limits follow the cell
 * size.
 */
#include "BrowserWindow.h"

#include "BrowserWindowHandler.h"
#include "FontSelectDlg.h"
#include "NearestFont.h"

#include "Alias.h"
#include "Config.h"
#include "StringFunctions.h"

#include "DesktopGeometry.h"
#include "IApplication.h"
#include "IFont.h"
#include "IHelpWindow.h"
#include "IPresSpaceHandle.h"
#include "IResourceLibrary.h"
#include "WindowMessages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Observers tell the two notifications apart by these ids.
const INotificationId CBrowserWindow::updateAliasId = "updateAliasId";
const INotificationId CBrowserWindow::browserClosedId = "browserClosedId";

namespace {

// Resource and window ids; the frame id also loads the menu bar and the accelerator table.
constexpr unsigned long frameId = 153;
constexpr unsigned long toolBarId = 154;
constexpr unsigned long flyTextId = 155;
constexpr unsigned long statusBarId = 379;
constexpr unsigned long sizeBarId = 380;
constexpr unsigned long countBarId = 381;
constexpr unsigned long viewId = 51;
constexpr unsigned long iconId = 101;
// Fixed pixel sizes of the two fuel bars that sit on the tool bar.
constexpr ISize countBarSize(38, 24);
constexpr ISize sizeBarSize(54, 24);

// Commands of the frame; the buttons issue their own ids.
constexpr unsigned long cmdClose = 109;
constexpr unsigned long cmdFont = 128;
constexpr unsigned long btnFind = 516;
constexpr unsigned long btnFindNext = 504;
constexpr unsigned long btnRequest = 506;
constexpr unsigned long btnTitleList = 510;
constexpr unsigned long btnBookmark = 507;
constexpr unsigned long btnFont = 518;
constexpr unsigned long btnHelp = 501;
constexpr unsigned long cmdBrowserHelp = 900;
constexpr unsigned long cmdHelpIndex = 901;
constexpr unsigned long cmdGeneralHelp = 902;
constexpr unsigned long cmdUsingHelp = 903;
constexpr unsigned long cmdKeysHelp = 904;

constexpr unsigned long browserPanel = 11100;
constexpr unsigned long keysPanel = 11001;
constexpr unsigned long contentsPanel = 10000;
constexpr unsigned long generalHelpPanel = 11102;
constexpr unsigned long usingHelpPanel = 10001;

constexpr unsigned long titleString = 5017;
constexpr unsigned long lineFormatString = 5068;
constexpr long longFlyTextOffset = 1000;
// The status texts are formatted into a buffer of this size.
constexpr size_t statusTextSize = 80;
// The smallest window shows this many cells each way.
constexpr long minimumCells = 10;

// The frame owns the scroll bars; their messages reach OnVerticalScroll and OnHorizontalScroll
// through the handler.
const IFrameWindow::Style frameStyle = IFrameWindow::titleBar | IFrameWindow::systemMenu |
                                       IFrameWindow::minimizeButton | IFrameWindow::maximizeButton |
                                       IFrameWindow::sizingBorder | IFrameWindow::verticalScrollBar |
                                       IFrameWindow::horizontalScrollBar;

// Strings are loaded by id from the application's user resource library.
IString LoadString(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

// The first bytes of a text that fit into a status text.
IString Bounded(const char* text)
{
    if (!text)
        return IString();
    // strnlen stops at the first NUL or after statusTextSize - 1 = 79 bytes, so a 200-byte text
    // keeps its first 79 bytes; a null pointer gives an empty text.
    const size_t length = strnlen(text, statusTextSize - 1);
    return IString(text, static_cast<unsigned long>(length));
}

}  // namespace

// Members are built in declaration order, so m_toolBar exists before the fuel bars and buttons
// that use it as parent and owner. The unnamed id argument is ignored.
CBrowserWindow::CBrowserWindow(const char* file, CAlias* alias, const IRectangle& rect, IHelpWindow* help,
                               unsigned long, IWindow* parent, IWindow* owner)
    : IFrameWindow(IResourceId(frameId), parent, owner, frameStyle),
      m_title(this),
      m_menuBar(IResourceId(frameId), this),
      m_toolBar(toolBarId, this),
      m_statusBar(statusBarId, this),
      m_countBar(IResourceId(countBarId), &m_toolBar, &m_toolBar, IRectangle(IPoint(0, 0), countBarSize)),
      m_sizeBar(IResourceId(sizeBarId), &m_toolBar, &m_toolBar, IRectangle(IPoint(0, 0), sizeBarSize)),
      m_accelerator(IResourceId(frameId), this),
      m_findButton(btnFind, &m_toolBar, &m_toolBar),
      m_findNextButton(btnFindNext, &m_toolBar, &m_toolBar),
      m_requestButton(btnRequest, &m_toolBar, &m_toolBar),
      m_titleListButton(btnTitleList, &m_toolBar, &m_toolBar),
      m_bookmarkButton(btnBookmark, &m_toolBar, &m_toolBar),
      m_fontButton(btnFont, &m_toolBar, &m_toolBar),
      m_helpButton(btnHelp, &m_toolBar, &m_toolBar),
      m_flyText(flyTextId, this),
      m_flyOverHelp(&m_flyText, nullptr),
      m_handler(std::make_unique<CBrowserWindowHandler>(this))
{
    // The rectangle comes from ALIAS.DAT, maybe written for another screen.
    if (rect.width() > 0 && rect.height() > 0)
        moveSizeTo(FitOnScreen(rect));
    // The title joins the loaded title string, the alias's system name and its address in
    // parentheses.
    m_title.setObjectText(LoadString(titleString) + ": " + alias->System() + " (" + alias->FidoAddr().AsString() +
                          ")");
    // Kept as a format taking one unsigned long and used for the line field in UpdateStatusBar.
    m_lineFormat = LoadString(lineFormatString);
    if (help)
        help->associateWindow(this);

    // The view gets the menu bar, so the frame parts it uses must exist first; it then becomes the
    // frame's client.
    m_view = new CBrowser(file, alias, viewId, this, this, &m_menuBar);
    setClient(m_view);

    m_toolBar.addAsLast(&m_findButton, true)
        .addAsLast(&m_findNextButton)
        .addAsLast(&m_titleListButton)
        .addAsLast(&m_bookmarkButton)
        .addAsLast(&m_requestButton)
        .addAsLast(&m_fontButton)
        .addAsLast(&m_helpButton, true)
        .addAsLast(&m_countBar, true)
        .addAsLast(&m_sizeBar, true);
    m_countBar.show();
    m_sizeBar.show();
    m_toolBar.setFloatingTitle("Toolbar");

    m_flyText.setBackgroundColor(IColor(IColor::yellow));
    m_flyOverHelp.setLongStringTableOffset(longFlyTextOffset);
    m_flyOverHelp.setDefaultText("");
    // The status bar is tied to the fly-over handler so it can show that handler's texts.
    m_statusBar.SetFlyOverHelpHandler(m_flyOverHelp);

    // Each registration here is undone in the destructor. The command handler serves both the
    // frame and the tool bar, whose buttons send their ids as commands.
    m_handler->handleEventsFor(this);
    ICommandHandler::handleEventsFor(this);
    ICommandHandler::handleEventsFor(&m_toolBar);
    m_flyOverHelp.handleEventsFor(&m_toolBar);
    enableNotification();

    // An alias with its own font name overrides the configured browser font; either way SelectFont
    // also sets the size limits.
    if (alias->FontName().length() != 0)
        SelectFont(alias->FontName(), alias->FontWidth(), alias->FontHeight());
    else
        SelectFont(config.BrowserFont(), config.BrowserFontSize().width(), config.BrowserFontSize().height());
    setIcon(IResourceId(iconId));
    // Browsers crowd the task bar unless the user wants them there.
    if (!(config.Flags() & CConfig::browserInTaskList))
        removeFromWindowList();
}

// Undoes the four handler registrations made by the constructor.
CBrowserWindow::~CBrowserWindow()
{
    m_handler->stopHandlingEventsFor(this);
    ICommandHandler::stopHandlingEventsFor(this);
    ICommandHandler::stopHandlingEventsFor(&m_toolBar);
    m_flyOverHelp.stopHandlingEventsFor(&m_toolBar);
}

// A zero answer from the view is a refusal: nothing is cleaned up or announced. Otherwise the
// view's answer is returned after the cleanup and the browserClosedId notification, whose event
// data is the frame handle as an unsigned number.
int CBrowserWindow::MayClose()
{
    const int answer = m_view->MayClose();
    if (!answer)
        return 0;
    CleanUp();
    notifyObservers(INotificationEvent(browserClosedId, *this, IEventData(handle().asUnsigned())));
    return answer;
}

void CBrowserWindow::CleanUp()
{
    m_view->CleanUp();
}

// Shared by the Close command and the system menu's close, so both ask the view first.
void CBrowserWindow::closeIfAllowed()
{
    if (MayClose())
        destroy();
}

// The width is matched against the widest character and the height against the em height of the
// face's fonts. When there is no match, the current font stays.
void CBrowserWindow::SelectFont(const char* face, long width, long height)
{
    const std::vector<IFontMetrics> fonts = IPresSpaceHandle::queryFonts(face);
    const IFontMetrics* chosen = NearestFont(fonts, width, height);
    if (!chosen)
        return;
    IFont font(chosen->faceName);
    font.setPixelHeight(static_cast<unsigned long>(chosen->emHeight));
    m_view->SelectFont(font);
    // The cell size changed with the font, so the minimum frame size is recomputed.
    setTrackLimits();
}

// The dialog starts from the view's current font, measured the way SelectFont matches: widest
// character and em height. Cancel changes nothing. A confirmed font is applied and then announced
// through UpdateAlias with the view's alias.
void CBrowserWindow::OnSelectFont()
{
    const IFontMetrics metrics = m_view->PresSpace().fontMetrics();
    CFontSelectDlg dialog(metrics.faceName, ISize(metrics.maxCharIncrement, metrics.emHeight), m_view, this);
    if (dialog.showModally() != DID_OK)
        return;
    SelectFont(dialog.FaceName(), dialog.FontSize().width(), dialog.FontSize().height());
    UpdateAlias(m_view->Alias());
}

// Example: with 8 by 16 pixel cells the frame may not shrink below 80 by 160, and it may not grow
// beyond the desktop.
void CBrowserWindow::setTrackLimits()
{
    setSizeLimits(ISize(minimumCells * m_view->CellWidth(), minimumCells * m_view->CellHeight()),
                  desktopWindow()->size());
}

// Observers receive the alias pointer as event data; the alias stays the caller's.
void CBrowserWindow::UpdateAlias(CAlias* alias)
{
    notifyObservers(INotificationEvent(updateAliasId, *this, IEventData(static_cast<const void*>(alias))));
}

// Kinds map to fields. Kind 0 writes the line number into field 0 through m_lineFormat. Kinds 1, 2
// and 5 treat value as a pointer to a text and write up to 79 bytes of it into field 2. Kind 3
// writes a percent into field 1, so 42 gives 42%. Kind 4 writes the formatted file size into field
// 1. Any other kind writes an empty text into field 2.
void CBrowserWindow::UpdateStatusBar(int kind, unsigned long value)
{
    int field = 2;
    IString text;
    switch (kind) {
    case 0:
        field = 0;
        text = Bounded(IString::format(m_lineFormat, value));
        break;
    case 1:
    case 2:
    case 5:
        text = Bounded(reinterpret_cast<const char*>(value));
        break;
    case 3:
        field = 1;
        // The doubled percent sign yields a literal %.
        text = IString::format("%lu%%", value);
        break;
    case 4: {
        char size[FormatSizeBufferSize];
        field = 1;
        text = FormatSize(size, value);
        break;
    }
    default:
        break;
    }
    m_statusBar.UpdateField(field, text);
}

// Any bar other than countBar selects the size bar, and any operation other than setLimit sets the
// value.
void CBrowserWindow::SetFuelBar(int bar, int operation, long number)
{
    CRequestFuelBar& fuelBar = bar == countBar ? static_cast<CRequestFuelBar&>(m_countBar) : m_sizeBar;
    if (operation == setLimit)
        fuelBar.SetLimit(number);
    else
        fuelBar.SetValue(number);
}

// Forwarded unchanged to the view, as horizontal scrolls are below.
void CBrowserWindow::OnVerticalScroll(int position, int command)
{
    m_view->OnVerticalScroll(position, command);
}

void CBrowserWindow::OnHorizontalScroll(int position, int command)
{
    m_view->OnHorizontalScroll(position, command);
}

// The help window is looked up from the window that sent the event, falling back to the frame.
// Without one, the help commands are still consumed but show nothing. Handled ids return true;
// others return false so further handlers see them.
bool CBrowserWindow::command(ICommandEvent& event)
{
    IHelpWindow* help = IHelpWindow::helpWindow(event.window() ? event.window() : this);
    auto showHelp = [help](unsigned long panel) {
        if (help)
            help->show(IResourceId(panel));
    };
    switch (event.commandId()) {
    case cmdClose:
        closeIfAllowed();
        return true;
    case cmdFont:
    case btnFont:
        OnSelectFont();
        return true;
    case btnHelp:
    case cmdBrowserHelp:
        showHelp(browserPanel);
        return true;
    case cmdHelpIndex:
        showHelp(contentsPanel);
        return true;
    case cmdGeneralHelp:
        showHelp(generalHelpPanel);
        return true;
    case cmdUsingHelp:
        showHelp(usingHelpPanel);
        return true;
    case cmdKeysHelp:
        showHelp(keysPanel);
        return true;
    default:
        return false;
    }
}

// Only the system menu's Close is taken over, so it asks the view just as the menu command does;
// other system commands keep their default handling.
bool CBrowserWindow::systemCommand(ICommandEvent& event)
{
    if (event.commandId() != SC_CLOSE)
        return false;
    closeIfAllowed();
    return true;
}
