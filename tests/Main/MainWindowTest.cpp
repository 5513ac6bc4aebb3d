/*
 * Checks the main window as a whole, from its title, tool bar layout, menu states and help to
 * where its rectangle comes from and goes to. It also covers the settings written at exit or
 * refused, the sort and print commands, escaped exceptions, fly-over help and status texts.
 * Further tests cover the one-at-a-time global search, the alias and hit messages, help panels,
 * closing from the system menu, and the product info and setup dialogs. Small helpers find the
 * tool bar, its items and the status label through Qt, and Thrower raises an exception from inside
 * message handling. Boxes and dialogs are answered by a DialogDriver set up before each command.
 */
#include "MainWindowFixture.h"

#include "AccountLinks.h"
#include "DialogDriver.h"
#include "INotebook.h"
#include "OpenBrowserInfo.h"

#include "CodePage437.h"
#include "IApplication.h"
#include "IMenuBar.h"
#include "TextConversion.h"
#include "IInfoArea.h"
#include "WindowMessages.h"

#include "IException.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

QToolBar* toolBar(const CMainWindow& window)
{
    return window.widget()->findChild<QToolBar*>();
}

// The ids of the tool bar's items in order, 0 for a group's separator.
std::vector<unsigned long> toolBarLayout(const CMainWindow& window)
{
    std::vector<unsigned long> ids;
    QToolBar* bar = toolBar(window);
    for (QAction* action : bar->actions())
        ids.push_back(action->isSeparator() ? 0 : bar->widgetForAction(action)->property("id").toULongLong());
    return ids;
}

QWidget* toolBarButton(const CMainWindow& window, unsigned long id)
{
    // Searches every widget under the bar for a matching id property and returns nullptr if no
    // item has it.
    for (QWidget* child : toolBar(window)->findChildren<QWidget*>()) {
        if (child->property("id").toULongLong() == id)
            return child;
    }
    return nullptr;
}

IString statusLine(const CMainWindow& window)
{
    QStatusBar* line = qobject_cast<QMainWindow*>(window.widget())->statusBar();
    return FromQString(line->findChild<QLabel*>()->text());
}

// A handler that runs a throw on its message.
class Thrower : public IHandler {
public:
    // A message number in the user range that this handler reacts to.
    static constexpr unsigned long message = WM_USER + 0x77;
    explicit Thrower(std::function<void()> raise) : m_raise(std::move(raise)) {}

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() == message)
            m_raise();
        // Returning false passes the event on to other handlers when no throw happens.
        return false;
    }

private:
    std::function<void()> m_raise;
};

}  // namespace

TEST_F(MainWindowTest, ShowsTitleMenuToolBarAndStatusLine)
{
    CMainWindow& window = open();
    EXPECT_EQ(window.text(), IString("Vesk/2 v1.0"));
    EXPECT_FALSE(window.widget()->windowIcon().isNull());
    ASSERT_NE(toolBar(window), nullptr);
    // Ids come in order, with 0 for the two separators. They are the same ids whose texts
    // FlyOverHelpOfTheButtons checks.
    EXPECT_EQ(toolBarLayout(window), (std::vector<unsigned long>{512, 511, 514, 515, 0, 503, 500, 0, 501}));
    EXPECT_EQ(toolBar(window)->windowTitle(), QString("Toolbar"));
    EXPECT_EQ(toolBar(window)->iconSize(), QSize(25, 24));
    ASSERT_NE(window.client(), nullptr);
    EXPECT_EQ(window.client()->id(), CMainWindow::clientId);

    IMenuBar menu(IResourceId(150), &window);
    // Print starts disabled, while each id listed below is enabled.
    EXPECT_FALSE(menu.isItemEnabled(CMainWindow::cmdPrint));
    for (unsigned long id : {101, 102, 103, 104, 105, 106, 108, 109, 125, 126, 200, 901, 902, 903, 904, 905})
        EXPECT_TRUE(menu.isItemEnabled(id)) << id;
    ASSERT_NE(window.HelpWindow(), nullptr);
    EXPECT_EQ(window.HelpWindow()->title(), Cp437("Hilfe für Vesk/2 v1.0"));
    EXPECT_EQ(window.HelpWindow()->helpTableId(), 156u);
}

TEST_F(MainWindowTest, OpensAtTheDefaultRectangleAndStoresItOnExit)
{
    CMainWindow& window = open();
    // The empty rectangle from the fixture is replaced by 0,0,359,279, and that value is stored
    // back into config at once.
    EXPECT_EQ(config.MainWindowRect(), IRectangle(0, 0, 359, 279));
    EXPECT_EQ(window.rect(), IRectangle(0, 0, 359, 279));

    window.moveSizeTo(IRectangle(40, 30, 440, 330));
    DialogDriver::command(window, CMainWindow::cmdExit);
    EXPECT_EQ(config.MainWindowRect(), IRectangle(40, 30, 440, 330));
    EXPECT_FALSE(window.isValid());
    // Exit writes Vesk2.Cfg into the program directory with the rectangle in it.
    std::string written = m_program.read("Vesk2.Cfg");
    EXPECT_NE(written.find("MainWindowRect"), std::string::npos);

    // The next start reads it back.
    config.SetMainWindowRect(IRectangle());
    // The in-memory value is cleared first, so a matching rectangle can only have come from the
    // file.
    ASSERT_EQ(config.Read(), 0);
    EXPECT_EQ(config.MainWindowRect(), IRectangle(40, 30, 440, 330));
}

// A save at exit that is refused is told before the program ends, with the
// reason, instead of losing the changes without a word.
TEST_F(MainWindowTest, ASaveRefusedAtExitIsToldBeforeTheEnd)
{
    const std::filesystem::path settings = m_program / "Vesk2.Cfg";
    std::filesystem::create_directory(m_program / "elsewhere");
    WriteFileBytes(m_program / "elsewhere" / "settings", "");
    // Another account could have moved the user's link into a program
    // directory that everybody may write.
    const LinkOwners owners{"", geteuid(), geteuid(), FolderSharing::world, false};
    // PlantLink makes Vesk2.Cfg a link to elsewhere/settings with the owners and sharing given
    // above. The save at exit must refuse to write through it.
    ASSERT_TRUE(PlantLink(owners, m_program / "elsewhere" / "settings", settings));
    CMainWindow& window = open();

    DialogDriver driver;
    driver.answerMessageBox(IMessageBox::ok);
    DialogDriver::command(window, CMainWindow::cmdExit);

    EXPECT_FALSE(window.isValid());
    ASSERT_EQ(driver.seen().size(), 1u);
    const IResourceLibrary& strings = IApplication::current().userResourceLibrary();
    EXPECT_EQ(driver.seen()[0].title, strings.loadString(5025));
    // The text is the settings path, then three resource strings joined by the blank lines and
    // line break shown.
    EXPECT_EQ(driver.seen()[0].text, IString(settings.c_str()) + "\n\n" + strings.loadString(5092) + "\n" +
                                         strings.loadString(5110) + "\n\n" + strings.loadString(5141));
}

TEST_F(MainWindowTest, RestoresAStoredRectangleAndBringsALostOneBack)
{
    struct Case {
        IRectangle stored;
        IRectangle shown;
        const char* why;
    };
    // Rectangles past the right edge are built from the desktop size read here.
    ISize screen = IWindow::desktopWindow()->size();
    // A rectangle with no width or no height gets the default 0,0,359,279. One lying off every
    // screen keeps its size of 400 by 300 but moves to 0,0.
    const Case cases[] = {
        {IRectangle(100, 50, 500, 350), IRectangle(100, 50, 500, 350), "on the screen"},
        {IRectangle(100, 50, 100, 350), IRectangle(0, 0, 359, 279), "no width"},
        {IRectangle(100, 50, 500, 50), IRectangle(0, 0, 359, 279), "no height"},
        {IRectangle(screen.width() + 100, 50, screen.width() + 500, 350), IRectangle(0, 0, 400, 300),
         "right of every screen"},
        {IRectangle(-900, -700, -500, -400), IRectangle(0, 0, 400, 300), "below and left of every screen"},
    };
    for (const Case& c : cases) {
        config.SetMainWindowRect(c.stored);
        CMainWindow& window = open();
        EXPECT_EQ(window.rect(), c.shown) << c.why;
        // The window is destroyed so that each case opens a new one with its own stored rectangle.
        m_window.reset();
    }
}

TEST_F(MainWindowTest, SortCommandsMoveTheCheckMarkAndSetTheFlagOnly)
{
    // With defSortByAddr set, the menu opens with address sorting checked.
    config.SetFlags(config.Flags() | CConfig::defSortByAddr);
    CMainWindow& window = open();
    IMenuBar menu(IResourceId(150), &window);
    EXPECT_TRUE(menu.isItemChecked(CMainWindow::cmdSortByAddress));
    EXPECT_FALSE(menu.isItemChecked(CMainWindow::cmdSortByName));

    DialogDriver::command(window, CMainWindow::cmdSortByName);
    EXPECT_TRUE(menu.isItemChecked(CMainWindow::cmdSortByName));
    EXPECT_FALSE(menu.isItemChecked(CMainWindow::cmdSortByAddress));
    EXPECT_EQ(config.Flags() & CConfig::defSortByAddr, 0u);

    DialogDriver::command(window, CMainWindow::cmdSortByAddress);
    EXPECT_TRUE(menu.isItemChecked(CMainWindow::cmdSortByAddress));
    EXPECT_FALSE(menu.isItemChecked(CMainWindow::cmdSortByName));
    EXPECT_NE(config.Flags() & CConfig::defSortByAddr, 0u);
    // Vesk2.Cfg gets the flag at exit, not now.
    EXPECT_FALSE(std::filesystem::exists(m_program / "Vesk2.Cfg"));
}

TEST_F(MainWindowTest, WithoutTheFlagNameSortingIsChecked)
{
    config.SetFlags(config.Flags() & ~CConfig::defSortByAddr);
    CMainWindow& window = open();
    IMenuBar menu(IResourceId(150), &window);
    EXPECT_TRUE(menu.isItemChecked(CMainWindow::cmdSortByName));
    EXPECT_FALSE(menu.isItemChecked(CMainWindow::cmdSortByAddress));
}

TEST_F(MainWindowTest, PrintCommandsOnlyShowTheirNotice)
{
    CMainWindow& window = open();
    for (unsigned long command : {CMainWindow::cmdPrint, CMainWindow::btnPrint}) {
        DialogDriver driver;
        driver.answerMessageBox(IMessageBox::ok);
        DialogDriver::command(window, command);
        ASSERT_EQ(driver.seen().size(), 1u) << command;
        EXPECT_EQ(driver.seen()[0].title, IString("Hinweis"));
        EXPECT_EQ(driver.seen()[0].text, Cp437("Diese Funktion ist noch nicht verfügbar."));
    }
    // Neither command closes the window or writes the settings.
    EXPECT_TRUE(window.isValid());
    EXPECT_FALSE(std::filesystem::exists(m_program / "Vesk2.Cfg"));
}

TEST_F(MainWindowTest, NodeLookupWithoutANodelistSaysSo)
{
    // With no nodelist configured, the lookup shows only this box.
    config.SetNodelistType(CConfig::nodelistNone);
    CMainWindow& window = open();
    DialogDriver driver;
    driver.answerMessageBox(IMessageBox::ok);
    DialogDriver::command(window, CMainWindow::cmdNodeLookup);
    ASSERT_EQ(driver.seen().size(), 1u);
    EXPECT_EQ(driver.seen()[0].title, IString("Nodeliste"));
    EXPECT_EQ(driver.seen()[0].text, IString("Der Node ist nicht in der Nodeliste eingetragen."));
}

TEST_F(MainWindowTest, EscapedExceptionsShowTheirFirstTextOrANote)
{
    struct Case {
        std::vector<const char*> texts;
        unsigned long errorId;
        const char* title;
        const char* shown;
    };
    // The title is the exception class and error id after two spaces. The text is the first added
    // text only, so "beim Lesen" is dropped, and with no text a fixed note is shown.
    const Case cases[] = {
        {{"Datei fehlt", "beim Lesen"}, 12, "  IAccessError:12", "Datei fehlt"},
        {{"einzig"}, 0, "  IAccessError:0", "einzig"},
        {{}, 3, "  IAccessError:3", "No error text available"},
    };
    CMainWindow& window = open();
    for (const Case& c : cases) {
        // The case is captured by reference; this is sound because the lambda runs only while
        // other.sendEvent is handled within this iteration.
        Thrower thrower([&c] {
            IAccessError exception(nullptr, c.errorId);
            for (const char* text : c.texts)
                exception.addText(text);
            throw exception;
        });
        // Any window of the process: here a frame of its own.
        IFrameWindow other(7);
        // The throwing handler sits on a frame that is not the main window.
        thrower.handleEventsFor(&other);
        DialogDriver driver;
        driver.answerMessageBox(IMessageBox::ok);
        other.sendEvent(Thrower::message);
        ASSERT_EQ(driver.seen().size(), 1u) << c.title;
        EXPECT_EQ(driver.seen()[0].title, IString(c.title));
        EXPECT_EQ(driver.seen()[0].text, IString(c.shown));
    }
    // The main window survives every escaped exception.
    EXPECT_TRUE(window.isValid());
}

TEST_F(MainWindowTest, FlyOverHelpOfTheButtons)
{
    struct Case {
        unsigned long id;
        const char* shortText;
        const char* longText;
    };
    const Case cases[] = {
        {512, "Neues System", "Ein neues System anlegen"},
        {511, "Öffnen", "Die Dateiliste des Systems öffnen"},
        {514, "Sortieren", "Die Liste der Systeme sortieren"},
        {515, "Löschen", "Das System löschen"},
        {503, "Globale Suche", "In den Dateilisten mehrerer Systeme suchen"},
        {500, "Einstellungen", "Die Einstellungen von Vesk/2 bearbeiten"},
        {501, "Hilfe", "Hilfe zu diesem Fenster anzeigen"},
    };
    CMainWindow& window = open();
    QWidget* fly = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The fly-over label is found by id 152 among hidden top-level QLabels, before any button
        // is hovered.
        if (top->property("id").toULongLong() == 152 && top->isVisible() == false && qobject_cast<QLabel*>(top))
            fly = top;
    }
    ASSERT_NE(fly, nullptr);
    for (const Case& c : cases) {
        QWidget* button = toolBarButton(window, c.id);
        ASSERT_NE(button, nullptr) << c.id;
        // A synthetic enter event on the button shows the long text in the status line at once.
        // The short text appears in the fly-over label only later, hence the wait of up to three
        // seconds.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), button->mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(button, &enter);
        EXPECT_EQ(statusLine(window), Cp437(c.longText)) << c.id;
        EXPECT_TRUE(QTest::qWaitFor([fly] { return fly->isVisible(); }, 3000)) << c.id;
        EXPECT_EQ(FromQString(qobject_cast<QLabel*>(fly)->text()), Cp437(c.shortText)) << c.id;
        // Leaving the button hides the label and clears the status line.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
        EXPECT_FALSE(fly->isVisible());
        EXPECT_EQ(statusLine(window), IString(""));
    }
}

TEST_F(MainWindowTest, StatusTextsComeFromTheSender)
{
    CMainWindow& window = open();
    std::string text = "12 Systeme geladen";
    // The text goes as a pointer in the second parameter, and the status line shows it right after
    // the send returns.
    window.sendEvent(CMainWindow::statusTextId, 0, IEventParameter2(text.c_str()));
    EXPECT_EQ(statusLine(window), IString("12 Systeme geladen"));
}

TEST_F(MainWindowTest, OneGlobalSearchAtATimeClosedWithTheProgram)
{
    CMainWindow& window = open();
    IMenuBar menu(IResourceId(150), &window);
    // A plain frame owned by the main window is handed to ShowGlobalSearch. It deletes itself, so
    // the test keeps only its handle to check that the exit destroyed it.
    auto* search = new IFrameWindow(11, IWindow::desktopWindow(), &window);
    search->setAutoDeleteObject();
    IWindowHandle searchHandle = search->handle();
    window.ShowGlobalSearch(search);
    EXPECT_FALSE(menu.isItemEnabled(CMainWindow::cmdGlobalSearch));
    EXPECT_FALSE(toolBarButton(window, CMainWindow::btnGlobalSearch)->isEnabled());

    // The posted searchClosedId takes effect only once events run.
    window.postEvent(CMainWindow::searchClosedId);
    DialogDriver::processEvents();
    EXPECT_TRUE(menu.isItemEnabled(CMainWindow::cmdGlobalSearch));
    EXPECT_TRUE(toolBarButton(window, CMainWindow::btnGlobalSearch)->isEnabled());

    window.ShowGlobalSearch(search);
    // Exit destroys an open search before the main window goes, leaving its handle invalid.
    DialogDriver::command(window, CMainWindow::cmdExit);
    EXPECT_FALSE(searchHandle.isValid());
    EXPECT_FALSE(window.isValid());
}

TEST_F(MainWindowTest, HandsTheAliasesAndTakesTheSearchHits)
{
    CMainWindow& window = open();
    ISortedMap<CAlias, CAlias> aliases;
    CAlias stale;
    stale.SetSystem("Alt");
    aliases.add(stale);
    // queryAliasesId replaces the map's content: the stale entry is dropped, and with no aliases
    // in the list the map ends empty.
    window.sendEvent(CMainWindow::queryAliasesId, IEventParameter1(&aliases));
    EXPECT_TRUE(aliases.isEmpty());

    // A hit posted to the window is its to free (the leak check would tell).
    auto hit = std::make_unique<COpenBrowserInfo>();
    hit->FileName = "FILES.TXT";
    window.postEvent(CMainWindow::openBrowserId, 0, std::move(hit));
    // The posted hit is handled here, before the test ends.
    DialogDriver::processEvents();
}

TEST_F(MainWindowTest, HelpCommandsShowTheirPanels)
{
    struct Case {
        unsigned long command;
        unsigned long panel;
    };
    const Case cases[] = {
        {CMainWindow::btnHelp, 11101},      {CMainWindow::cmdHelpIndex, 10000}, {CMainWindow::cmdGeneralHelp, 11102},
        {CMainWindow::cmdUsingHelp, 10001}, {CMainWindow::cmdKeysHelp, 11000},
    };
    CMainWindow& window = open();
    for (const Case& c : cases) {
        DialogDriver::command(window, c.command);
        EXPECT_EQ(window.HelpWindow()->shownPanel(), c.panel) << c.command;
        // The help window is hidden after each case, so every command has to show its panel again.
        window.HelpWindow()->hide();
    }
}

TEST_F(MainWindowTest, TheCloseCommandRunsTheExitAndTheWindowGoesWithItsFrame)
{
    // As main makes it: on the heap, for the layer to delete.
    auto* window = new CMainWindow;
    window->setAutoDeleteObject();
    window->show();
    IWindowHandle frame = window->handle();
    // SC_CLOSE from the system menu runs the exit, which writes Vesk2.Cfg. The window object goes
    // with its frame.
    window->sendEvent(WM_SYSCOMMAND, IEventParameter1(SC_CLOSE, 0), IEventParameter2(CMDSRC_MENU, 0));
    DialogDriver::processEvents();
    EXPECT_FALSE(frame.isValid());
    EXPECT_EQ(IWindow::windowWithHandle(frame), nullptr);
    // No exception function is left in place once the window is gone.
    EXPECT_EQ(IWindow::exceptionFunction(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(m_program / "Vesk2.Cfg"));
}

TEST_F(MainWindowTest, ProductInformationOpensItsDialog)
{
    CMainWindow& window = open();
    DialogDriver driver;
    unsigned long shown = 0;
    driver.answerDialog([&](IFrameWindow& dialog) {
        shown = dialog.id();
        DialogDriver::press(dialog, DID_OK);
    });
    DialogDriver::command(window, CMainWindow::cmdProductInfo);
    EXPECT_EQ(shown, 34u);
    EXPECT_EQ(driver.unexpected(), 0u);
}

TEST_F(MainWindowTest, SetupOpensTheSettingsNotebookAndClosingItWritesTheSettings)
{
    const IString name = config.MyName();
    CMainWindow& window = open();
    for (unsigned long command : {CMainWindow::cmdSetup, CMainWindow::btnSetup}) {
        // The settings file is removed in each pass, so the Read below proves that this close
        // wrote it.
        std::filesystem::remove(m_program / "Vesk2.Cfg");
        const IString typed = IString::format("Sysop %lu", command);
        DialogDriver driver;
        unsigned long shown = 0;
        unsigned long panel = 0;
        driver.answerDialog([&](IFrameWindow& dialog) {
            shown = dialog.id();
            auto* notebook = dynamic_cast<INotebook*>(dialog.client());
            IWindow* userPage = notebook->window(notebook->firstPage());
            // Types a name into control 256 of the notebook's first page. WM_HELP sent there must
            // show panel 10025 in the main window's help.
            DialogDriver::setText(*userPage, 256, typed);
            userPage->sendEvent(WM_HELP);
            panel = window.HelpWindow()->shownPanel();
            // The notebook is closed through the system menu, not OK, and the settings are still
            // written.
            dialog.sendEvent(WM_SYSCOMMAND, IEventParameter1(SC_CLOSE, 0), IEventParameter2(CMDSRC_MENU, 0));
        });
        DialogDriver::command(window, command);
        EXPECT_EQ(shown, 23u) << command;
        EXPECT_EQ(panel, 10025u) << "the pages use the main window's help";
        EXPECT_EQ(driver.unexpected(), 0u);
        // A fresh CConfig reads the file back, so the check cannot see the in-memory value.
        CConfig written;
        EXPECT_EQ(written.Read(), 0) << command;
        EXPECT_EQ(written.MyName(), typed);
    }
    window.HelpWindow()->hide();
    // The name is put back here, since the fixture restores only the rectangle, flags, nodelist
    // type, directory and bitmap size.
    config.SetMyName(name);
}
