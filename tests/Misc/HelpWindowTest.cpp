/*
 * Tests CHelpWindow, which builds the program's help window from the program settings, and
 * CChildFrameHelpHandler, which keeps the help window's active window in step with whichever child
 * frame is active. The fixture's main frame owns the help window and two child frames, each with
 * its own handler attached in the constructor. The destructor hides the help window and detaches
 * the handlers while the frames still exist. A help request sent to a child frame first makes that
 * frame the help window's active window.
 */
#include "ChildFrameHelpHandler.h"
#include "HelpWindow.h"
#include "ProductInfo.h"

#include "DialogDriver.h"
#include "IApplication.h"
#include "IException.h"
#include "IFrameWindow.h"
#include "WindowMessages.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The main window with the program's help window, and child frames it owns.
class ChildFrameHelpTest : public testing::Test {
protected:
    // Both child frames have the desktop as parent and main as owner.
    ChildFrameHelpTest()
        : main(150),
          first(153, IWindow::desktopWindow(), &main),
          second(41, IWindow::desktopWindow(), &main),
          help(&main, 1)
    {
        firstHandler.handleEventsFor(&first);
        secondHandler.handleEventsFor(&second);
    }

    // The body runs before any member is destroyed, so the handlers detach while their frames are
    // still alive.
    ~ChildFrameHelpTest() override
    {
        help.helpWindow()->hide();
        firstHandler.stopHandlingEventsFor(&first);
        secondHandler.stopHandlingEventsFor(&second);
    }

    // Activates the frame both through the frame and through Qt, then processes events, so the
    // handlers have seen the activation before the caller checks.
    static void activate(IFrameWindow& frame)
    {
        frame.activate();
        QApplication::setActiveWindow(frame.widget());
        DialogDriver::processEvents();
    }

    IFrameWindow main;
    IFrameWindow first;
    IFrameWindow second;
    CHelpWindow help;
    CChildFrameHelpHandler firstHandler;
    CChildFrameHelpHandler secondHandler;
};

}  // namespace

// prgInfo is global; it is saved here and restored at the end so other tests see it unchanged.
TEST(HelpWindow, WithSettingsTheProgramsLibraryTableAndTitle)
{
    const CProductInfo saved = prgInfo;
    prgInfo.SetName("Vesk/2").SetVersion("1.0");
    IFrameWindow frame(150);
    {
        CHelpWindow help(&frame, 1);
        IHelpWindow* window = help.helpWindow();
        EXPECT_EQ(window->title(), IApplication::current().userResourceLibrary().loadString(5018) + "Vesk/2 v1.0");
        // The library name is derived from the program name set above.
        EXPECT_EQ(window->libraries(), "Vesk2.Hlp");
        EXPECT_EQ(window->helpTableId(), 156u);
        EXPECT_EQ(IHelpWindow::helpWindow(&frame), window);
    }
    {
        CHelpWindow bare(&frame, 0);
        IHelpWindow* window = bare.helpWindow();
        EXPECT_EQ(window->title(), "");
        EXPECT_EQ(window->libraries(), "");
        EXPECT_EQ(window->helpTableId(), 0u);
        EXPECT_EQ(IHelpWindow::helpWindow(&frame), window) << "only associated with the frame";
    }
    // Destroying each CHelpWindow removes its association, so the frame has no help window left.
    EXPECT_EQ(IHelpWindow::helpWindow(&frame), nullptr);
    prgInfo = saved;
}

TEST_F(ChildFrameHelpTest, TheActiveWindowFollowsTheActiveChildFrame)
{
    IHelpWindow* window = help.helpWindow();
    activate(first);
    EXPECT_EQ(window->activeWindow(), &first);
    activate(second);
    EXPECT_EQ(window->activeWindow(), &second);
    activate(first);
    EXPECT_EQ(window->activeWindow(), &first);

    // Activating the owner, not a child frame, leaves the help window with no active window.
    activate(main);
    EXPECT_EQ(window->activeWindow(), nullptr) << "no active window after the child frame lost activation";
}

TEST_F(ChildFrameHelpTest, AHelpRequestMakesItsFrameActiveFirst)
{
    IHelpWindow* window = help.helpWindow();
    // Cleared first, so only the help request itself can set the active window.
    window->setActiveWindow(nullptr);
    first.sendEvent(WM_HELP);
    EXPECT_EQ(window->activeWindow(), &first);
    EXPECT_EQ(window->shownPanel(), 11100u) << "the panel of the frame that asked";
}

TEST_F(ChildFrameHelpTest, OnlyFrameWindowsCanBeServed)
{
    CChildFrameHelpHandler handler;
    IWindow& plain = main;
    // main is a frame, but reached through an IWindow reference the handler refuses it.
    EXPECT_THROW(handler.handleEventsFor(&plain), IInvalidRequest);
    EXPECT_THROW(handler.stopHandlingEventsFor(&plain), IInvalidRequest);
    try {
        // A null frame pointer is a parameter error whose text is the failed check.
        handler.handleEventsFor(static_cast<IFrameWindow*>(nullptr));
        ADD_FAILURE() << "no exception";
    } catch (const IInvalidParameter& exception) {
        EXPECT_STREQ(exception.text(), "pFrame != 0");
    }
    EXPECT_THROW(handler.stopHandlingEventsFor(static_cast<IFrameWindow*>(nullptr)), IInvalidParameter);
}
