// The global search as the main window runs it: opened by its command with
// the alias list, one at a time, and a hit opened in a browser at its line.

#include "AliasFixtures.h"
#include "ArchiveFixtures.h"
#include "DialogDriver.h"
#include "MainWindowFixture.h"

#include "AliasContainer.h"
#include "AliasContainerObj.h"
#include "Browser.h"
#include "BrowserWindow.h"
#include "GlobalSearchDlg.h"
#include "GotoLineDlg.h"
#include "PrgStartDlg.h"

#include "IHelpWindow.h"
#include "IMenuBar.h"
#include "WindowData.h"
#include "WindowMessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Points the list and temporary list paths into the program directory and sets an unzip command
// line, so archived lists are unpacked into temp/. The whole configuration is copied first and put
// back at the end.
class MainWindowGlobalSearchTest : public MainWindowTest {
protected:
    MainWindowGlobalSearchTest() : m_saved(config)
    {
        config.SetBBSListPath((m_program.dir() + "lists/").c_str());
        config.SetTempListPath((m_program.dir() + "temp/").c_str());
        // The -o option makes unzip overwrite without asking, so a run never stops for input.
        config.SetUnZIP("unzip -o %A %F -d %T");
        fs::create_directory(m_program / "lists");
        fs::create_directory(m_program / "source");
        fs::create_directory(m_program / "temp");
    }
    ~MainWindowGlobalSearchTest() override
    {
        // A window still alive is destroyed and its events are run before config is restored, so
        // nothing it does while closing runs under the restored settings.
        if (m_window && m_window->isValid())
            m_window->destroy();
        DialogDriver::processEvents();
        config = m_saved;
    }

    CMainWindow& openLoaded(const std::vector<CAlias>& aliases)
    {
        WriteAliasFile(m_program / "ALIAS.DAT", aliases);
        CMainWindow& window = open();
        EXPECT_TRUE(WaitUntil([this] { return list().isRefreshOn(); }));
        return window;
    }
    CAliasContainer& list() const { return *static_cast<CAliasContainer*>(m_window->client()); }
    // Finds a record by its system name and returns nullptr if none matches.
    CAliasContainerObj* record(const char* system) const
    {
        for (IContainerObject* object : list().objects()) {
            auto* record = static_cast<CAliasContainerObj*>(object);
            if (record->Alias().System() == system)
                return record;
        }
        return nullptr;
    }

    // The global search windows that exist.
    static std::vector<CGlobalSearchDlg*> searchWindows()
    {
        // Walks every top-level widget and keeps those whose window object is a CGlobalSearchDlg.
        // The count then shows whether a second search opened or the last one closed.
        std::vector<CGlobalSearchDlg*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            WindowData* data = WindowData::find(widget);
            if (auto* search = data ? dynamic_cast<CGlobalSearchDlg*>(IWindow::windowWithHandle(data->handle())) : nullptr)
                found.push_back(search);
        }
        return found;
    }
    bool searchCommandEnabled() const
    {
        // The enabled state is read from the main window's menu resource 150.
        IMenuBar menu(IResourceId(150), m_window.get());
        return menu.isItemEnabled(CMainWindow::cmdGlobalSearch);
    }

    static void search(CGlobalSearchDlg& dialog, const char* term)
    {
        DialogDriver::setText(dialog, CGlobalSearchDlg::termFieldId, term);
        DialogDriver::press(dialog, CGlobalSearchDlg::startButtonId);
        // The search runs apart from the dialog, and IsSearching turning false marks its end.
        EXPECT_TRUE(WaitUntil([&] { return !dialog.IsSearching(); }));
    }
    // Selects a line of the results and opens it as Enter does.
    static void openLine(CGlobalSearchDlg& dialog, int row)
    {
        // setCurrentRow alone opens nothing; emitting itemActivated for the row does what Enter
        // does.
        auto* results = qobject_cast<QListWidget*>(DialogDriver::control(dialog, CGlobalSearchDlg::resultListId));
        results->setCurrentRow(row);
        emit results->itemActivated(results->item(row));
    }

private:
    CConfig m_saved;
};

TEST_F(MainWindowGlobalSearchTest, TheCommandOpensOneSearchWithEveryAliasUntilItCloses)
{
    CMainWindow& window = openLoaded({MakeAlias("Nord", "2:240/2", "NORD.LST"), MakeAlias("Elbe", "2:240/1", "ELBE.LST")});
    // The tool bar button opens the search just like the menu command used later.
    DialogDriver::command(window, CMainWindow::btnGlobalSearch);
    std::vector<CGlobalSearchDlg*> open = searchWindows();
    ASSERT_EQ(open.size(), 1u);
    CGlobalSearchDlg& dialog = *open[0];
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.owner(), &window);
    ASSERT_EQ(dialog.Aliases().numberOfElements(), 2u);
    // The dialog's map is ordered, so Elbe comes first although it was listed second. Positions
    // count from 1.
    EXPECT_EQ(dialog.Aliases().elementAtPosition(1).System(), IString("Elbe"));
    EXPECT_EQ(dialog.Aliases().elementAtPosition(2).System(), IString("Nord"));
    // The command stays disabled while a search window is open.
    EXPECT_FALSE(searchCommandEnabled());

    // The command of the accelerator cannot open a second one.
    DialogDriver::command(window, CMainWindow::cmdGlobalSearch);
    EXPECT_EQ(searchWindows().size(), 1u);

    DialogDriver::press(dialog, DID_CANCEL);
    DialogDriver::processEvents();
    EXPECT_TRUE(searchWindows().empty());
    EXPECT_TRUE(searchCommandEnabled());

    // The options stay the main window's: a new search opens with the last term.
    DialogDriver::command(window, CMainWindow::cmdGlobalSearch);
    ASSERT_EQ(searchWindows().size(), 1u);
    DialogDriver::setText(*searchWindows()[0], CGlobalSearchDlg::termFieldId, "kept");
    // ReadData takes the typed term into the options before Cancel, so the next search can show
    // it.
    searchWindows()[0]->ReadData();
    DialogDriver::press(*searchWindows()[0], DID_CANCEL);
    DialogDriver::processEvents();
    DialogDriver::command(window, CMainWindow::cmdGlobalSearch);
    ASSERT_EQ(searchWindows().size(), 1u);
    EXPECT_EQ(DialogDriver::text(*searchWindows()[0], CGlobalSearchDlg::termFieldId), IString("kept"));

    // F1 shows the window's help panel in the main window's help.
    QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(searchWindows()[0]->widget(), &help);
    EXPECT_EQ(window.HelpWindow()->shownPanel(), CGlobalSearchDlg::helpPanelId);
    // The help window is hidden so it does not stay open into the exit.
    window.HelpWindow()->hide();

    // The exit closes it first.
    DialogDriver::command(window, CMainWindow::cmdExit);
    DialogDriver::processEvents();
    EXPECT_TRUE(searchWindows().empty());
}

TEST_F(MainWindowGlobalSearchTest, AHitOpensItsBrowserAtItsLineOrMovesTheOpenOneThere)
{
    std::string plain;
    for (int line = 0; line < 300; ++line)
        plain += (line % 100 == 50 ? "WANTED" : "FILE") + std::to_string(line) + ".ZIP 1 text\r\n";
    WriteFileBytes(m_program / "lists" / "NORD.LST", plain);
    WriteFileBytes(m_program / "source" / "FILES.TXT", "ONE.ZIP 1 text\r\nTWO.ZIP 2 text\r\nWANTED.ZIP 3 text\r\n");
    // Packs FILES.TXT into lists/ELBE.ZIP, so Elbe's list is an archive that the search has to
    // unpack.
    ASSERT_EQ(RunProgram(m_program / "source", {"zip", "-q", "../lists/ELBE.ZIP", "FILES.TXT"}).exitCode, 0);
    CMainWindow& window = openLoaded({MakeAlias("Nord", "2:240/2", "NORD.LST"), MakeAlias("Elbe", "2:240/1", "ELBE.ZIP")});
    DialogDriver::command(window, CMainWindow::cmdGlobalSearch);
    ASSERT_EQ(searchWindows().size(), 1u);
    CGlobalSearchDlg& dialog = *searchWindows()[0];
    search(dialog, "wanted");
    // 0 Elbe [FILES.TXT]:, 1 its hit on line 2, 2 empty, 3 Nord [NORD.LST]:,
    // 4 to 6 its hits on lines 50, 150 and 250.
    auto* results = qobject_cast<QListWidget*>(DialogDriver::control(dialog, CGlobalSearchDlg::resultListId));
    ASSERT_EQ(results->count(), 7);

    CAliasContainerObj* nord = record("Nord");
    openLine(dialog, 5);
    DialogDriver::processEvents();
    ASSERT_TRUE(nord->IsBrowserOpen());
    auto* browser = dynamic_cast<CBrowserWindow*>(IWindow::windowWithHandle(nord->BrowserHandle()));
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return browser->View()->CursorLine() == 150; }));

    openLine(dialog, 6);
    DialogDriver::processEvents();
    EXPECT_EQ(IWindow::windowWithHandle(nord->BrowserHandle()), browser);
    EXPECT_TRUE(WaitUntil([&] { return browser->View()->CursorLine() == 250; })) << browser->View()->CursorLine() << " " << results->currentRow();

    // A header names no line: the open browser asks for one, offering the
    // line it stands on.
    {
        IString offered;
        DialogDriver driver;
        driver.answerDialog([&](IFrameWindow& gotoLine) {
            offered = DialogDriver::text(gotoLine, CGotoLineDlg::lineFieldId);
            DialogDriver::setText(gotoLine, CGotoLineDlg::lineFieldId, "51");
            DialogDriver::press(gotoLine, DID_OK);
        });
        openLine(dialog, 3);
        EXPECT_TRUE(WaitUntil([&] { return !driver.seen().empty(); }));
        ASSERT_EQ(driver.seen().size(), 1u);
        EXPECT_EQ(driver.seen()[0].id, CGotoLineDlg::dialogId);
        EXPECT_EQ(offered, IString("251"));
        EXPECT_TRUE(WaitUntil([&] { return browser->View()->CursorLine() == 50; })) << browser->View()->CursorLine();
    }

    // A hit in an archived list opens the member it was found in.
    CAliasContainerObj* elbe = record("Elbe");
    {
        DialogDriver driver;
        // The program start dialog that comes with the unzip run is let through rather than
        // answered.
        driver.letRun(CPrgStartDlg::dialogId);
        openLine(dialog, 1);
        DialogDriver::processEvents();
        EXPECT_TRUE(WaitUntil([&] { return elbe->IsBrowserOpen(); }));
        EXPECT_EQ(driver.unexpected(), 0u);
    }
    auto* member = dynamic_cast<CBrowserWindow*>(IWindow::windowWithHandle(elbe->BrowserHandle()));
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return member->View()->CursorLine() == 2; })) << member->View()->CursorLine();
    for (CBrowserWindow* open : {browser, member})
        open->sendEvent(WM_CLOSE);
    DialogDriver::processEvents();
    EXPECT_FALSE(nord->IsBrowserOpen());
    EXPECT_FALSE(elbe->IsBrowserOpen());
}

TEST_F(MainWindowGlobalSearchTest, TheExitDuringASearchLetsTheWorkerEndBeforeTheWindowGoes)
{
    // Many members, each unpacked by its own unzip: the search takes a while.
    std::vector<std::string> argv = {"zip", "-q", "../lists/MANY.ZIP"};
    for (int member = 0; member < 60; ++member) {
        const std::string name = "M" + std::to_string(member) + ".TXT";
        WriteFileBytes(m_program / "source" / name, "NODE" + std::to_string(member) + ".ZIP  1K  text\r\n");
        argv.push_back(name);
    }
    // Sixty members are packed into one archive, so the search needs sixty unzip runs.
    ASSERT_EQ(RunProgram(m_program / "source", argv).exitCode, 0);
    CMainWindow& window = openLoaded({MakeAlias("Many", "2:240/3", "MANY.ZIP")});
    DialogDriver::command(window, CMainWindow::cmdGlobalSearch);
    ASSERT_EQ(searchWindows().size(), 1u);
    CGlobalSearchDlg& dialog = *searchWindows()[0];
    DialogDriver::setText(dialog, CGlobalSearchDlg::termFieldId, "node");
    DialogDriver::press(dialog, CGlobalSearchDlg::startButtonId);
    // Checked right after the start: the search must still be running when the exit comes.
    ASSERT_TRUE(dialog.IsSearching());

    DialogDriver::command(window, CMainWindow::cmdExit);
    DialogDriver::processEvents();
    // The main window is gone at once, while the dialog may outlast it until its worker ends.
    EXPECT_FALSE(window.isValid());
    EXPECT_TRUE(WaitUntil([] { return searchWindows().empty(); }));
    // No G$ entry may remain in the temporary path once the search has ended.
    EXPECT_FALSE(fs::exists(m_program / "temp" / "G$"));
}

}  // namespace
