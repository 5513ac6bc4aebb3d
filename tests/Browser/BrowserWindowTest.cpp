/*
 * Runs the browser frame window end to end on a real list file. Each test builds an OpenBrowser,
 * which writes FILES.TXT into a temporary directory, fills an alias, creates the window on the
 * desktop and waits until the view's reader has finished indexing. The tests then drive the window
 * through status updates, fuel bar events, font selection, scroll bars, help commands and tool bar
 * hover. They check what lands in the alias, the status fields and the BrowserObserver's record.
 * The observer is attached before the window shows, so it can see the closed and alias-update
 * notifications raised during a test.
 */
#include "BrowserWindow.h"

#include "BrowserFixture.h"
#include "DialogDriver.h"
#include "FrameClientArea.h"
#include "ListFixtures.h"

#include "Config.h"
#include "IApplication.h"
#include "IFlyText.h"
#include "IHelpWindow.h"
#include "IObserver.h"
#include "IPresSpaceHandle.h"
#include "IResourceLibrary.h"
#include "IScrollBar.h"
#include "StringFunctions.h"
#include "WindowMessages.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Notifications of a browser window.
class BrowserObserver : public IObserver {
public:
    // Each entry pairs a notification id with its event data read as an unsigned long; the tests
    // below expect the closed window's handle or the alias address here.
    std::vector<std::pair<std::string, unsigned long>> seen;

protected:
    // Records only the browser-closed and update-alias notifications and lets all others pass
    // unrecorded, so tests can assert an exact count of seen entries.
    IObserver& dispatchNotificationEvent(const INotificationEvent& event) override
    {
        if (event.is(CBrowserWindow::browserClosedId) || event.is(CBrowserWindow::updateAliasId))
            seen.emplace_back(event.notificationId(), event.eventData().asUnsignedLong());
        return *this;
    }
};

// A browser window on a list, indexed and showing its first page.
struct OpenBrowser {
    // The order of steps matters: the list file and the alias must be filled before the window
    // reads them, and the observer must be attached before show. The wait polls
    // Reader().Finished() every 2 ms for at most 30 s; on timeout it carries on, and the test's
    // own expectations then fail.
    explicit OpenBrowser(const std::string& content, const IRectangle& rect = IRectangle(),
                         IHelpWindow* help = nullptr)
    {
        dir.write("FILES.TXT", content);
        alias.SetSystem("Nordlicht BBS");
        alias.SetFidoAddr(CFidoAddr("2:240/5"));
        // The request limits 4096 and 4 become the limits of the size and count fuel bars, as
        // FuelBarsFollowTheirLimitsAndValues checks.
        alias.SetMaxReqSize(4096);
        alias.SetMaxReqCount(4);
        alias.SetBrowserColors(DistinctColors());
        // The alias is passed by address, so it must outlive the window; the destructor body
        // destroys the window before the alias member goes.
        window = new CBrowserWindow((dir / "FILES.TXT").c_str(), &alias, rect, help, 50, IWindow::desktopWindow(),
                                    nullptr);
        // With auto-delete set, the fixture never deletes the window object itself; it only
        // destroys the window if it still exists.
        window->setAutoDeleteObject();
        // The handle is kept apart from the pointer so the destructor can ask whether the window
        // still exists after a test closed it, without first touching the object behind the
        // pointer.
        handle = window->handle();
        observer.handleNotificationsFor(*window);
        window->show();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!window->View()->Navigator()->Reader().Finished() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Events are processed twice so that events posted while the first round runs are also
        // handled before the test starts.
        DialogDriver::processEvents();
        DialogDriver::processEvents();
    }

    ~OpenBrowser()
    {
        // A test may already have closed the window; looking it up by handle first keeps destroy
        // from being called on a window that is gone.
        if (IWindow::windowWithHandle(handle) == window && window->isValid())
            window->destroy();
        DialogDriver::processEvents();
    }

    // Reads the text of one status bar field, counted from 0.
    IString field(int field) { return window->StatusBar().FieldText(field); }

    TempDir dir;
    CAlias alias;
    CBrowserWindow* window = nullptr;
    IWindowHandle handle;
    BrowserObserver observer;
};

}  // namespace

// A browser without a rectangle of its own (a new alias) opens as the shell
// sizes it: its whole tool bar, fuel bars included, and menu bar are shown.
TEST(BrowserWindow, WithoutARectangleOpensWideEnoughForItsToolBar)
{
    OpenBrowser browser(NumberedLines(30));
    CBrowserWindow& window = *browser.window;
    EXPECT_GE(window.widget()->width(), window.ToolBar().widget()->sizeHint().width());
    EXPECT_TRUE(window.SizeBar().widget()->isVisible());
    // The menu bar shows every menu, and the status bar room for an area title.
    QMenuBar* menu = static_cast<QMainWindow*>(window.widget())->menuBar();
    EXPECT_GE(menu->width(), menu->sizeHint().width());
    // The title field starts at 185, after the first two status fields of 105 and 80 pixels
    // (TheStatusFieldsFillTheBarBelowTheList checks these). The window must leave at least 150
    // beyond that, so it must be at least 335 wide.
    constexpr int titleFieldStart = 185;
    constexpr int shortTitleWidth = 150;
    EXPECT_GE(window.widget()->width(), titleFieldStart + shortTitleWidth);
}

TEST(BrowserWindow, CarriesTitleMenuToolBarAndStatusBar)
{
    OpenBrowser browser(NumberedLines(3000));
    CBrowserWindow& window = *browser.window;
    // The title is built from the alias system name followed by its address in parentheses.
    EXPECT_EQ(window.text(), "Browser: Nordlicht BBS (2:240/5)");
    EXPECT_EQ(window.id(), 153u);
    EXPECT_EQ(window.client(), window.View());
    // Each id must name a child of the tool bar; the test expects wrapping it as an IWindow under
    // the tool bar not to throw.
    for (unsigned long id : {516ul, 504ul, 506ul, 510ul, 507ul, 518ul, 501ul, 380ul, 381ul})
        EXPECT_NO_THROW(IWindow(id, &window.ToolBar())) << id;
    EXPECT_EQ(window.ToolBar().floatingTitle(), "Toolbar");
    EXPECT_GE(window.CountBar().size().width(), 38) << "a fuel bar keeps its size in the tool bar";
    EXPECT_GE(window.SizeBar().size().width(), 54);
    EXPECT_NO_THROW(IScrollBar(FID_VERTSCROLL, &window));

    char size[FormatSizeBufferSize];
    EXPECT_EQ(browser.field(0), IString::format(IApplication::current().userResourceLibrary().loadString(5068), 1ul));
    EXPECT_EQ(browser.field(1), FormatSize(size, NumberedLines(3000).size()));
    EXPECT_EQ(browser.field(2), "");
}

TEST(BrowserWindow, TheStatusFieldsFillTheBarBelowTheList)
{
    OpenBrowser browser(NumberedLines(10), IRectangle(0, 0, 700, 500));
    CStatusBar& bar = browser.window->StatusBar();
    const ISize area = bar.client()->size();
    // The third field takes what is left after 105 + 80 = 185 pixels; for example, a client 680
    // wide leaves it 495.
    const long widths[] = {105, 80, area.width() - 185};
    long x = 0;
    for (unsigned long id = 1; id <= 3; ++id) {
        IWindow field(id, bar.client());
        // The expected rectangles run left to right from x = 0, each as tall as the bar's client:
        // 0–105, 105–185, then 185 to the right edge.
        EXPECT_EQ(field.rect(), IRectangle(x, 0, x + widths[id - 1], area.height())) << "field " << id;
        x += widths[id - 1];
    }
    // The bar's top row and the list's bottom row are mapped into frame coordinates. Since the y
    // axis points up here, the bar lies below the list when its top has the smaller y.
    const IPoint barTop = IWindow::mapPoint(IPoint(0, area.height() - 1), bar.client()->handle(),
                                            browser.window->handle());
    const IPoint listBottom = IWindow::mapPoint(IPoint(0, 0), browser.window->View()->handle(),
                                                browser.window->handle());
    EXPECT_LT(barTop.y(), listBottom.y());
}

TEST(BrowserWindow, StatusValuesGoIntoTheirFields)
{
    OpenBrowser browser(NumberedLines(10));
    CBrowserWindow& window = *browser.window;
    // 300 characters, far more than the 79 that the remote text field keeps.
    const std::string remote(300, 'T');
    struct Row {
        int kind;
        unsigned long value;
        int field;
        std::string text;
        const char* why;
    };
    // Each row gives the kind and value passed to UpdateStatusBar, the field expected to change
    // and its text. Kinds 1 and 5 carry a C string pointer cast into the value. Kind 4 formats
    // bytes: 1536 / 1024 = 1.5, shown with a decimal comma.
    const std::vector<Row> rows = {
        {0, 1, 0, "Zeile 1", "the line format of the resources"},
        {0, 123456, 0, "Zeile 123456", ""},
        {3, 57, 1, "57%", "the indexing percentage"},
        {4, 1536, 1, "1,5 kB", "the size of the list"},
        {1, reinterpret_cast<unsigned long>("Games"), 2, "Games", "an area title"},
        {5, reinterpret_cast<unsigned long>(remote.c_str()), 2, std::string(79, 'T'), "a long remote text is cut"},
        {9, 0, 2, "", "an unknown kind empties field 2"},
    };
    for (const Row& row : rows) {
        // Each row runs on the same window, so a row's field must be overwritten by its own kind,
        // not left from the row before.
        window.UpdateStatusBar(row.kind, row.value);
        EXPECT_EQ(std::string(browser.field(row.field)), row.text) << row.why;
    }
}

TEST(BrowserWindow, FuelBarsFollowTheirLimitsAndValues)
{
    OpenBrowser browser(NumberedLines(10));
    CBrowserWindow& window = *browser.window;
    EXPECT_EQ(window.SizeBar().Limit(), 4096);
    EXPECT_EQ(window.CountBar().Limit(), 4);

    struct Step {
        int bar;
        int operation;
        long number;
        int countPercent;
        int sizePercent;
        const char* why;
    };
    // Worked percentages: count 1 of limit 4 = 25; size 1536 of 4096 = 37.5, shown as 38; count 6
    // of 4 = 150, with the bar full. After the count limit becomes 12, the percentage stays 150
    // until the next value gives 6 of 12 = 50. A size limit of 0 gives 0 for any value; with limit
    // 1, a huge value is expected to report 1000000.
    const std::vector<Step> steps = {
        {CBrowserWindow::countBar, CBrowserWindow::setValue, 1, 25, 0, "one file of four"},
        {CBrowserWindow::sizeBar, CBrowserWindow::setValue, 1536, 25, 38, "rounded half up"},
        {CBrowserWindow::countBar, CBrowserWindow::setValue, 6, 150, 38, "above the limit: a full bar"},
        {CBrowserWindow::countBar, CBrowserWindow::setLimit, 12, 150, 38, "a new limit keeps the percentage shown"},
        {CBrowserWindow::countBar, CBrowserWindow::setValue, 6, 50, 38, ""},
        {CBrowserWindow::sizeBar, CBrowserWindow::setLimit, 0, 50, 38, ""},
        {CBrowserWindow::sizeBar, CBrowserWindow::setValue, 999999, 50, 0, "no limit: an empty bar"},
        {CBrowserWindow::sizeBar, CBrowserWindow::setLimit, 1, 50, 0, ""},
        {CBrowserWindow::sizeBar, CBrowserWindow::setValue, 2147483647L * 4, 50, 1000000, "a huge value stays in range"},
    };
    for (const Step& step : steps) {
        // Parameter 1 packs the bar and the operation as two 16-bit halves, and parameter 2
        // carries the number. The event is posted, so events must be processed before the bars are
        // read.
        window.postEvent(CBrowserWindow::fuelBarId,
                         IEventParameter1(static_cast<unsigned short>(step.bar), static_cast<unsigned short>(step.operation)),
                         IEventParameter2(step.number));
        DialogDriver::processEvents();
        EXPECT_EQ(window.CountBar().Percent(), step.countPercent) << step.why;
        EXPECT_EQ(window.SizeBar().Percent(), step.sizePercent) << step.why;
    }
    // The last count value set was 6, so the count bar's text shows the number of files, not a
    // percentage.
    EXPECT_EQ(window.CountBar().PercentText(), "# 6");
    // The size bar's text formats bytes the same way as the status bar: 1536 reads "1,5 kB".
    window.SizeBar().SetValue(1536);
    EXPECT_EQ(window.SizeBar().PercentText(), "1,5 kB");
}

TEST(BrowserWindow, TheFuelBarsFollowTheRequestMap)
{
    OpenBrowser browser(NumberedLines(10));
    CBrowser& view = *browser.window->View();
    // Two requests of 1024 and 2048 bytes: a count of 2 of limit 4 gives 50%, and a size of 3072
    // of 4096 gives 75%, shown as "3 kB".
    for (const auto& [name, size] : std::vector<std::pair<const char*, long>>{{"A.ZIP", 1024}, {"B.ZIP", 2048}}) {
        CRequestItem item;
        item.SetFileName(name);
        item.SetFileSize(size);
        view.RequestMap().add(item);
    }
    view.UpdateFuelBar();
    DialogDriver::processEvents();
    EXPECT_EQ(browser.window->CountBar().PercentText(), "# 2");
    EXPECT_EQ(browser.window->CountBar().Percent(), 50);
    EXPECT_EQ(browser.window->SizeBar().PercentText(), "3 kB");
    EXPECT_EQ(browser.window->SizeBar().Percent(), 75);
    // Emptying the map and updating again must bring both bars back to zero, not keep the last
    // values.
    view.RequestMap().removeAll();
    view.UpdateFuelBar();
    DialogDriver::processEvents();
    EXPECT_EQ(browser.window->CountBar().PercentText(), "# 0");
    EXPECT_EQ(browser.window->SizeBar().Percent(), 0);
}

TEST(BrowserWindow, PicksTheNearestFontOfTheFace)
{
    // At least two fonts of the face are needed, so that fonts[1] is a real size that can be asked
    // for exactly.
    const std::vector<IFontMetrics> fonts = IPresSpaceHandle::queryFonts(IFont::systemVio);
    ASSERT_GE(fonts.size(), 2u);
    OpenBrowser browser(NumberedLines(10));
    CBrowserWindow& window = *browser.window;

    const IFontMetrics& exact = fonts[1];
    window.SelectFont(IFont::systemVio, exact.maxCharIncrement, exact.emHeight);
    EXPECT_EQ(browser.alias.FontHeight(), exact.emHeight);
    EXPECT_EQ(browser.alias.FontWidth(), exact.maxCharIncrement);

    // A height between two sizes takes the nearer one.
    window.SelectFont(IFont::systemVio, 1, exact.emHeight + 1000);
    long tallest = 0;
    for (const IFontMetrics& font : fonts)
        tallest = std::max(tallest, font.emHeight);
    EXPECT_EQ(browser.alias.FontHeight(), tallest);

    window.SelectFont("No Such Face", 8, 16);
    EXPECT_EQ(browser.alias.FontHeight(), tallest) << "a face without fonts keeps the font";
}

TEST(BrowserWindow, AnAliasWithoutFontTakesTheConfiguredOne)
{
    OpenBrowser browser(NumberedLines(10));
    // A new alias has no font, so the window fills it from the configuration. FullRows above 0
    // shows that the view could lay out at least one line with that font.
    EXPECT_EQ(browser.alias.FontName(), config.BrowserFont());
    EXPECT_GT(browser.window->View()->FullRows(), 0);
}

TEST(BrowserWindow, ARectangleOfTheAliasPlacesTheWindow)
{
    // The offscreen platform may add a border of a few pixels around a frame
    // placed before it shows; the rectangle otherwise stands as given, and one
    // partly off the desktop comes onto it whole.
    const struct {
        IRectangle stored;
        IRectangle shown;
    } cases[] = {
        {IRectangle(40, 60, 640, 460), IRectangle(40, 60, 640, 460)},
        {IRectangle(-100, -50, 500, 350), IRectangle(0, 0, 600, 400)},
    };
    for (const auto& c : cases) {
        OpenBrowser browser(NumberedLines(10), c.stored);
        const IRectangle placed = browser.window->rect();
        // A tolerance of 4 pixels on each corner coordinate and each dimension absorbs the border
        // the platform may add.
        EXPECT_NEAR(placed.bottomLeft().x(), c.shown.bottomLeft().x(), 4);
        EXPECT_NEAR(placed.bottomLeft().y(), c.shown.bottomLeft().y(), 4);
        EXPECT_NEAR(placed.width(), c.shown.width(), 4);
        EXPECT_NEAR(placed.height(), c.shown.height(), 4);
    }
}

TEST(BrowserWindow, ClosingTellsTheObserversAndStoresTheRectangle)
{
    OpenBrowser browser(NumberedLines(10), IRectangle(30, 40, 630, 440));
    // The handle is saved as a number before closing, because the window frees itself and the
    // pointer must not be used afterwards.
    const unsigned long handle = browser.window->handle().asUnsigned();
    browser.window->moveTo(IPoint(50, 70));
    const IRectangle placed = browser.window->rect();
    // Sending command 109 is expected to close the window. Exactly one closed notification must
    // carry the old handle, and the alias must store the moved rectangle.
    DialogDriver::command(*browser.window, 109);
    DialogDriver::processEvents();
    ASSERT_EQ(browser.observer.seen.size(), 1u);
    EXPECT_EQ(browser.observer.seen[0].first, CBrowserWindow::browserClosedId);
    EXPECT_EQ(browser.observer.seen[0].second, handle);
    EXPECT_EQ(browser.alias.BrowserRect(), placed);
    EXPECT_EQ(placed.bottomLeft(), IPoint(50, 70));
    EXPECT_EQ(IWindow::windowWithHandle(IWindowHandle(handle)), nullptr) << "the window is gone";
}

TEST(BrowserWindow, AChangedAliasReachesTheObservers)
{
    OpenBrowser browser(NumberedLines(10));
    // sendEvent handles the event at once, so the notification is already recorded without
    // processing events. Its data is the alias address.
    browser.window->sendEvent(CBrowserWindow::aliasChangedId, IEventParameter1(&browser.alias));
    ASSERT_EQ(browser.observer.seen.size(), 1u);
    EXPECT_EQ(browser.observer.seen[0].first, CBrowserWindow::updateAliasId);
    EXPECT_EQ(browser.observer.seen[0].second, reinterpret_cast<unsigned long>(&browser.alias));
}

TEST(BrowserWindow, AJumpPostedToTheFrameMovesTheView)
{
    OpenBrowser browser(NumberedLines(3000));
    browser.window->postEvent(CBrowser::gotoLineId, IEventParameter1(2500L), IEventParameter2(0));
    DialogDriver::processEvents();
    DialogDriver::processEvents();
    EXPECT_EQ(browser.window->View()->CursorLine(), 2500);
    EXPECT_EQ(std::string(browser.field(0)), "Zeile 2501");
}

TEST(BrowserWindow, TheScrollBarsMoveTheView)
{
    OpenBrowser browser(NumberedLines(3000));
    CBrowser& view = *browser.window->View();
    IScrollBar vertical(FID_VERTSCROLL, browser.window);
    IScrollBar horizontal(FID_HORZSCROLL, browser.window);
    // A single step down is expected to move the cursor one line; a single step right is expected
    // to move the first column by 10.
    qobject_cast<QScrollBar*>(vertical.widget())->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view.CursorLine(), 1);
    qobject_cast<QScrollBar*>(horizontal.widget())->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view.FirstColumn(), 10);
    view.gotoLine(1500, 0, 1);
    EXPECT_EQ(vertical.scrollBoxPosition(), 50u) << "the slider follows the cursor";
}

TEST(BrowserWindow, HelpCommandsShowTheirPanels)
{
    IFrameWindow mainWindow(1);
    IHelpWindow help(IHelpWindow::Settings().setLibraries("Vesk2.Hlp").setHelpTable(IResourceId(156)), &mainWindow);
    OpenBrowser browser(NumberedLines(10), IRectangle(), &help);
    struct Row {
        unsigned long command;
        unsigned long panel;
    };
    for (const Row& row : std::vector<Row>{
             {900, 11100}, {901, 10000}, {902, 11102}, {903, 10001}, {904, 11001}, {501, 11100}}) {
        // The help window is hidden before each command so that the panel shown comes from that
        // command alone.
        help.hide();
        DialogDriver::command(*browser.window, row.command);
        EXPECT_EQ(help.shownPanel(), row.panel) << row.command;
    }
}

TEST(BrowserWindow, PointingAtAToolBarButtonShowsItsHelp)
{
    OpenBrowser browser(NumberedLines(10));
    // Tool bar button 516 is expected to put resource string 1516 into the hint field (field 2)
    // while the pointer is over it; in this case the string id is the button id plus 1000.
    QWidget* button = IWindow(516, &browser.window->ToolBar()).widget();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), button->mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_EQ(browser.field(2), IApplication::current().userResourceLibrary().loadString(1516));
    // A leave event must empty the hint field again.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_EQ(browser.field(2), "");
}
