/*
 * Tests IHelpWindow. One part is which help window serves a frame: its own association, or
 * otherwise the one of its owner. Another is showing panels from the help library and help table.
 * A third is the F1 key choosing a panel for the frame that asked or for the active window.
 * programHelp builds the settings shared by the tests. shownHelp finds the visible help browser
 * among the top-level widgets. pressHelpKey sends F1 straight to a frame's widget. HelpReports
 * records what the help window reports to the handler's window.
 */
#include "IHelpWindow.h"

#include "DialogDriver.h"
#include "IFrameWindow.h"
#include "IHelpHandler.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <vector>

namespace {

IHelpWindow::Settings programHelp()
{
    IHelpWindow::Settings settings;
    settings.setTitle("Hilfe").setLibraries("Vesk2.Hlp").setHelpTable(IResourceId(156));
    return settings;
}

// The help window as the user sees it; null while none is shown.
QTextBrowser* shownHelp()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Hidden browsers are skipped, so a help window that was hidden counts as none shown.
        if (auto* browser = qobject_cast<QTextBrowser*>(widget); browser && browser->isVisible())
            return browser;
    }
    return nullptr;
}

void pressHelpKey(IWindow& frame)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers the key at once, so the frame needs neither focus nor activation.
    QApplication::sendEvent(frame.widget(), &press);
}

// Records what the help window reports to a window.
class HelpReports : public IHelpHandler {
public:
    std::vector<unsigned long> missingPanels;
    std::vector<unsigned long> unknownWindows;

protected:
    bool helpError(IHelpErrorEvent& event) override
    {
        missingPanels.push_back(event.panelId());
        return true;
    }
    bool subitemNotFound(IHelpSubitemNotFoundEvent& event) override
    {
        unknownWindows.push_back(event.windowId());
        return true;
    }
};

}  // namespace

TEST(HelpWindow, ServesItsWindowAndEverythingBelow)
{
    IFrameWindow main(150);
    IFrameWindow owned(40, IWindow::desktopWindow(), &main);
    IFrameWindow other(41);
    IHelpWindow help(&main);
    EXPECT_EQ(IHelpWindow::helpWindow(&main), &help);
    // owned has no help window of its own and is served through its owner main.
    EXPECT_EQ(IHelpWindow::helpWindow(&owned), &help) << "through the owner";
    EXPECT_EQ(IHelpWindow::helpWindow(&other), nullptr);
    EXPECT_EQ(IHelpWindow::helpWindow(nullptr), nullptr);

    {
        IHelpWindow ownHelp(&owned);
        EXPECT_EQ(IHelpWindow::helpWindow(&owned), &ownHelp) << "the nearest association wins";
        EXPECT_EQ(IHelpWindow::helpWindow(&main), &help);
        // Associating help with owned takes owned away from ownHelp, since a window has one help
        // window; ownHelp then takes it back before it goes out of scope.
        help.associateWindow(&owned);
        EXPECT_EQ(IHelpWindow::helpWindow(&owned), &help) << "a window has one help window";
        ownHelp.associateWindow(&owned);
    }
    EXPECT_EQ(IHelpWindow::helpWindow(&owned), &help) << "a help window that is gone serves nothing";
}

TEST(HelpWindow, ShowsPanelsOfItsLibrary)
{
    IFrameWindow main(150);
    HelpReports reports;
    reports.handleEventsFor(&main);
    IHelpWindow help(programHelp(), &main);
    EXPECT_EQ(help.title(), "Hilfe");
    EXPECT_EQ(help.libraries(), "Vesk2.Hlp");
    EXPECT_EQ(help.helpTableId(), 156u);
    // 0 means that no panel is shown.
    EXPECT_EQ(help.shownPanel(), 0u);

    EXPECT_TRUE(help.show(IResourceId(11000)));
    EXPECT_EQ(help.shownPanel(), 11000u);
    ASSERT_NE(shownHelp(), nullptr);
    EXPECT_EQ(shownHelp()->windowTitle(), "Hilfe");
    EXPECT_EQ(shownHelp()->documentTitle(), "Tasten");

    // Panel 1 is not in the library: show fails, the error goes to main's handler carrying panel
    // id 1, and the shown panel does not change.
    EXPECT_FALSE(help.show(IResourceId(1)));
    EXPECT_EQ(reports.missingPanels, (std::vector<unsigned long>{1}));
    EXPECT_EQ(help.shownPanel(), 11000u) << "the panel on view stays";

    help.hide();
    EXPECT_EQ(help.shownPanel(), 0u);
    EXPECT_EQ(shownHelp(), nullptr);

    // Built without settings, this help window has no library, so the same panel that worked above
    // fails here.
    IHelpWindow bare(&main);
    EXPECT_FALSE(bare.show(IResourceId(11000))) << "no library of its own";
}

TEST(HelpWindow, TheHelpKeyShowsThePanelOfTheActiveWindow)
{
    IFrameWindow main(150);
    IFrameWindow browser(153, IWindow::desktopWindow(), &main);
    IFrameWindow unknown(42, IWindow::desktopWindow(), &main);
    HelpReports reports;
    reports.handleEventsFor(&unknown);
    IHelpWindow help(programHelp(), &main);

    pressHelpKey(browser);
    EXPECT_EQ(help.shownPanel(), 11100u) << "the frame that asked, while none is active";

    // With an active and a relative window set, the same key press in browser leads to a different
    // panel.
    help.setActiveWindow(&main, &main);
    EXPECT_EQ(help.activeWindow(), &main);
    EXPECT_EQ(help.relativeWindow(), &main);
    pressHelpKey(browser);
    EXPECT_EQ(help.shownPanel(), 11101u);

    help.setActiveWindow(nullptr);
    EXPECT_EQ(help.activeWindow(), nullptr);
    help.hide();
    // Frame 42 has no entry, so no panel is shown and subitemNotFound reaches its handler with
    // window id 42.
    pressHelpKey(unknown);
    EXPECT_EQ(help.shownPanel(), 0u);
    EXPECT_EQ(reports.unknownWindows, (std::vector<unsigned long>{42}));
}
