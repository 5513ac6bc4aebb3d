/*
 * Drives the main window over an ALIAS.DAT written into the fixture's program directory and checks
 * that its client is the alias list. It covers the cursor's comment in the status line, commands
 * reaching the list, a record's list opening in a browser, exit writing the file and a backup, and
 * F1 showing the list's help panel. Each test writes the file first and then opens the window
 * through openLoaded, which waits until the list has finished loading. The helpers then read the
 * list, the status label and the system names back from the live window.
 */
#include "AliasFixtures.h"
#include "DialogDriver.h"
#include "MainWindowFixture.h"
#include "TempDir.h"
#include "WindowMessages.h"

#include "AliasContainer.h"
#include "AliasContainerObj.h"
#include "IHelpWindow.h"
#include "TextConversion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the configured main window font across each test, because one test changes it through the
// list and exit stores it into the settings.
class MainWindowAliasListTest : public MainWindowTest {
protected:
    // The font is captured before any test body runs, and the destructor puts it back so later
    // tests start from the same setting.
    MainWindowAliasListTest() : m_font(config.MainWindowFont()) {}
    ~MainWindowAliasListTest() override { config.SetMainWindowFont(m_font); }

    std::filesystem::path aliasFile() const { return m_program / "ALIAS.DAT"; }

    // The cast relies on the window's client being the alias list, which the first test confirms
    // through its id.
    CAliasContainer& list() const { return *static_cast<CAliasContainer*>(m_window->client()); }
    CAliasContainer& openLoaded()
    {
        open();
        // isRefreshOn turning true marks the end of the load. A failed wait is recorded, but the
        // list is still returned, so later checks report what is actually there.
        EXPECT_TRUE(WaitUntil([this] { return list().isRefreshOn(); }));
        return list();
    }
    IString statusLine() const
    {
        // Takes the first QLabel under the frame's status bar; its text is the status text.
        QStatusBar* line = qobject_cast<QMainWindow*>(m_window->widget())->statusBar();
        return FromQString(line->findChild<QLabel*>()->text());
    }
    std::vector<std::string> systems() const
    {
        std::vector<std::string> names;
        // Names come in the order of the list's objects, so the result shows both sorting and
        // insertion order.
        for (IContainerObject* record : list().objects())
            names.emplace_back(static_cast<CAliasContainerObj*>(record)->Alias().System());
        return names;
    }

private:
    IString m_font;
};

TEST_F(MainWindowAliasListTest, TheClientIsTheAliasListWhoseCursorFillsTheStatusLine)
{
    WriteAliasFile(aliasFile(), {MakeAlias("Nord", "2:240/2", "", "Erster Kommentar"),
                                 MakeAlias("Elbe", "2:240/1", "", "Zweiter Kommentar")});
    CAliasContainer& aliases = openLoaded();
    EXPECT_EQ(aliases.id(), CMainWindow::clientId);
    // On load the records keep the file's order: Nord before Elbe, although Elbe's address 2:240/1
    // is the lower one.
    EXPECT_EQ(systems(), (std::vector<std::string>{"Nord", "Elbe"}));
    // Without any explicit cursor move, the first record, Nord, holds the cursor after loading, so
    // its comment is shown.
    EXPECT_EQ(statusLine(), IString("Erster Kommentar"));
    aliases.setCursor(aliases.objectAt(1));
    EXPECT_EQ(statusLine(), IString("Zweiter Kommentar"));
}

TEST_F(MainWindowAliasListTest, CommandsReachTheAliasList)
{
    WriteAliasFile(aliasFile(), {MakeAlias("b", "2:240/1"), MakeAlias("a", "2:240/2")});
    CAliasContainer& aliases = openLoaded();
    // cmdSort orders by name, so b,a becomes a,b. cmdSortByAddress then puts b (2:240/1) before a
    // (2:240/2).
    DialogDriver::command(*m_window, CMainWindow::cmdSort);
    EXPECT_EQ(systems(), (std::vector<std::string>{"a", "b"}));
    DialogDriver::command(*m_window, CMainWindow::cmdSortByAddress);
    EXPECT_EQ(systems(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(aliases.SortKeyInUse(), CAliasContainer::byAddress);

    // The properties dialog is replaced by a callback that names the new record c and returns 1.
    // This lets btnNew add a record without any modal dialog.
    aliases.SetAliasDialog([](CAlias& alias, IWindow*) {
        alias.SetSystem("c");
        return 1ul;
    });
    DialogDriver::command(*m_window, CMainWindow::btnNew);
    // The new record is appended at the end rather than placed by address.
    EXPECT_EQ(systems(), (std::vector<std::string>{"b", "a", "c"}));

    aliases.setCursor(aliases.objectAt(0));
    DialogDriver driver;
    // The confirmation box is answered yes before the command is sent, so the delete of b, which
    // holds the cursor, goes through.
    driver.answerMessageBox(IMessageBox::yes);
    DialogDriver::command(*m_window, CMainWindow::btnDelete);
    EXPECT_EQ(systems(), (std::vector<std::string>{"a", "c"}));

    // queryAliasesId fills the caller's map with the list's aliases, and two remain after the
    // delete.
    ISortedMap<CAlias, CAlias> map;
    m_window->sendEvent(CMainWindow::queryAliasesId, IEventParameter1(&map));
    EXPECT_EQ(map.numberOfElements(), 2u);
}

TEST_F(MainWindowAliasListTest, TheOpenCommandAndARecordsOpenShowTheListInABrowser)
{
    // The alias is given this file's full path as its list.
    const std::string listFile = (m_program / "NODE.TXT").string();
    WriteFileBytes(listFile, "FILE.ZIP 100 text\r\n");
    WriteAliasFile(aliasFile(), {MakeAlias("Nord", "2:240/2", listFile.c_str())});
    CAliasContainer& aliases = openLoaded();
    CAliasContainerObj& record = *aliases.CurrentRecord();
    // Closes the record's browser through its window handle and runs the queued events. After that
    // the record must report the browser closed, and each open below is followed by this.
    auto closeBrowser = [&] {
        IWindow::windowWithHandle(record.BrowserHandle())->sendEvent(WM_CLOSE);
        DialogDriver::processEvents();
        EXPECT_FALSE(record.IsBrowserOpen());
    };

    DialogDriver::command(*m_window, CMainWindow::cmdOpen);
    ASSERT_TRUE(record.IsBrowserOpen());
    closeBrowser();
    DialogDriver::command(*m_window, CMainWindow::btnOpen);
    ASSERT_TRUE(record.IsBrowserOpen());
    closeBrowser();
    // Enter and a double click on a record open it the same way.
    record.handleOpen(&aliases);
    // Queued events are run before the check, since the browser may only appear once they are
    // handled.
    DialogDriver::processEvents();
    ASSERT_TRUE(record.IsBrowserOpen());
    closeBrowser();
}

TEST_F(MainWindowAliasListTest, ExitWritesAliasDatWithItsBackupAndKeepsTheListFont)
{
    std::vector<CAlias> aliases = {MakeAlias("b", "2:240/1"), MakeAlias("a", "2:240/2")};
    WriteAliasFile(aliasFile(), aliases);
    // A byte copy of the file as written, compared later with the backup left by exit.
    std::string before = ReadFileBytes(aliasFile());
    CAliasContainer& list = openLoaded();
    list.setFont(IFont("Helv", 12));
    DialogDriver::command(*m_window, CMainWindow::cmdSort);
    DialogDriver::command(*m_window, CMainWindow::cmdExit);
    DialogDriver::processEvents();
    // After cmdSort the file holds a then b: aliases[1] is a and aliases[0] is b.
    EXPECT_EQ(ReadFileBytes(aliasFile()), AliasLine(aliases[1]) + AliasLine(aliases[0]));
    // The backup holds the file as it was before the sort, not the new content.
    EXPECT_EQ(ReadFileBytes(m_program / "ALIAS.BAK"), before);
    EXPECT_EQ(config.MainWindowFont(), IString("Helv.12"));
    // The font is also written to Vesk2.Cfg in the program directory, not only kept in memory.
    EXPECT_NE(ReadFileBytes(m_program / "Vesk2.Cfg").find("Helv.12"), std::string::npos);
}

TEST_F(MainWindowAliasListTest, ExitDuringTheLoadLeavesAliasDatAsItWas)
{
    // Ten thousand records keep the load running while the exit command is handled.
    WriteAliasFile(aliasFile(), NumberedAliases(10000));
    std::string before = ReadFileBytes(aliasFile());
    // The load cannot have ended: its end is a message not yet delivered.
    open();
    DialogDriver::command(*m_window, CMainWindow::cmdExit);
    DialogDriver::processEvents();
    // An exit during the load neither rewrites ALIAS.DAT nor leaves a backup.
    EXPECT_EQ(ReadFileBytes(aliasFile()), before);
    EXPECT_FALSE(std::filesystem::exists(m_program / "ALIAS.BAK"));
}

TEST_F(MainWindowAliasListTest, HelpInTheListShowsItsPanel)
{
    WriteAliasFile(aliasFile(), {MakeAlias("Nord", "2:240/2")});
    CAliasContainer& aliases = openLoaded();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // F1 sent straight to the list's widget shows panel 11101, the same panel that btnHelp shows
    // in MainWindowTest.
    QApplication::sendEvent(aliases.widget(), &press);
    EXPECT_EQ(m_window->HelpWindow()->shownPanel(), 11101u);
}

}  // namespace
