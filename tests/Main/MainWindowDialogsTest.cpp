/*
 * Opens the main window over a one-entry nodelist and checks the dialogs it raises. These are node
 * lookup with and without an alias, new and edited aliases through the properties dialog, and an
 * alias built from a dropped file named after a node number. Each test registers a DialogDriver
 * callback before the command; the callback reads or fills controls by id and presses a button.
 * The driver records which dialogs came and whether any were unexpected. openWith writes ALIAS.DAT
 * and waits for the load, and alias reads a record back by its position.
 */
#include "AliasFixtures.h"
#include "DialogDriver.h"
#include "MainWindowFixture.h"
#include "NodelistSettings.h"

#include "AliasContainer.h"
#include "AliasContainerObj.h"
#include "IApplication.h"
#include "Netmail.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The main window over a nodelist that lists 2:2480/1234: its commands and
// the files dropped on its alias list open the alias properties and node
// lookup dialogs.
class MainWindowDialogsTest : public MainWindowTest, protected NodelistSettings {
protected:
    // The nodelist is written in the constructor, so every test finds 2:2480/1234 in it, including
    // the lookup and the dropped list.
    MainWindowDialogsTest()
    {
        writeNodelist({{"2:2480/1234", "Lister BBS", "Hamburg", "Hans Meier", "49-40-1234", "CM,XA"}});
    }

    CAliasContainer& list() const { return *static_cast<CAliasContainer*>(m_window->client()); }
    CAliasContainer& openWith(const std::vector<CAlias>& aliases)
    {
        WriteAliasFile(m_program / "ALIAS.DAT", aliases);
        open();
        EXPECT_TRUE(WaitUntil([this] { return list().isRefreshOn(); }));
        return list();
    }
    // The index is a position in the list's current order.
    const CAlias& alias(unsigned long index) const { return list().Record(index)->Alias(); }
};

TEST_F(MainWindowDialogsTest, NodeLookupShowsTheCurrentAliasOrTheZeroAddress)
{
    struct Case {
        const char* why;
        std::vector<CAlias> aliases;
        IString address, system, flags;
    };
    // This is the text the lookup shows for fields it cannot fill. It is loaded from the program's
    // string resources, so the case holds no copy of it.
    const IString notListed = IApplication::current().userResourceLibrary().loadString(5029);
    // With no alias there is no current record, so the lookup falls back to 0:0/0, which the
    // nodelist does not list.
    const Case cases[] = {
        {"the alias with the cursor", {MakeAlias("Lister", "2:2480/1234")}, "2:2480/1234", "Lister BBS", "CM,XA"},
        {"no alias", {}, "0:0/0", notListed, notListed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        openWith(c.aliases);
        CMainWindow& window = *m_window;
        IString address, system, flags;
        DialogDriver driver;
        // The callback reads the three fields compared below and then presses button 2, which
        // closes the dialog without change.
        driver.answerDialog([&](IFrameWindow& dialog) {
            address = DialogDriver::text(dialog, 227);
            system = DialogDriver::text(dialog, 120);
            flags = DialogDriver::text(dialog, 286);
            DialogDriver::press(dialog, 2);
        });
        DialogDriver::command(window, CMainWindow::cmdNodeLookup);
        // Exactly one dialog must come, with id 10, and it must be one the driver was set up for.
        ASSERT_EQ(driver.seen().size(), 1u);
        EXPECT_EQ(driver.seen()[0].id, 10u);
        EXPECT_TRUE(driver.seen()[0].expected);
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(system, c.system);
        EXPECT_EQ(flags, c.flags);
        // The window is destroyed so that the next case opens a fresh one over its own ALIAS.DAT.
        m_window.reset();
    }
}

TEST_F(MainWindowDialogsTest, NewAliasesAreMadeInThePropertiesDialogWithTheConfiguredDefaults)
{
    // These configured defaults must show as checked boxes in the new alias dialog. Hold is not
    // configured, so its box must be unchecked.
    config.SetNetmailAttr(CNetmail::crash | CNetmail::kill).SetNetmailFlags(CNetmail::direct);
    openWith({MakeAlias("Alt", "2:2480/1")});
    CMainWindow& window = *m_window;
    struct Case {
        unsigned long command;
        unsigned long button;  // 1 OK, 2 Cancel
        unsigned long records;
    };
    // Cancel on cmdNew leaves one record, and OK on btnNew adds the second. So record 1, checked
    // after the loop, is the one made with OK.
    const Case cases[] = {{CMainWindow::cmdNew, 2, 1}, {CMainWindow::btnNew, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Each start value is the opposite of the expected one, so a dialog that never ran fails
        // the check.
        bool crash = false, hold = true, kill = false, direct = false;
        DialogDriver driver;
        driver.answerDialog([&](IFrameWindow& dialog) {
            crash = DialogDriver::isChecked(dialog, 104);
            hold = DialogDriver::isChecked(dialog, 103);
            kill = DialogDriver::isChecked(dialog, 290);
            direct = DialogDriver::isChecked(dialog, 106);
            // Only the node number 1234 is typed, and the saved address must still come out as
            // 2:2480/1234.
            DialogDriver::setText(dialog, 227, "1234");
            DialogDriver::setText(dialog, 124, "NEU.LST");
            DialogDriver::setText(dialog, 120, "Neu");
            DialogDriver::press(dialog, c.button);
        });
        DialogDriver::command(window, c.command);
        EXPECT_EQ(driver.unexpected(), 0u);
        EXPECT_TRUE(crash && kill && direct && !hold);
        EXPECT_EQ(list().objectCount(), c.records);
    }
    EXPECT_EQ(alias(1).System(), "Neu");
    EXPECT_STREQ(alias(1).FidoAddr().AsString(), "2:2480/1234");
    // The stored attributes are pvt, loc and freq besides the configured crash and kill. The
    // direct flag does not appear in NetAttr.
    EXPECT_EQ(alias(1).NetAttr(), CNetmail::pvt | CNetmail::loc | CNetmail::freq | CNetmail::crash | CNetmail::kill);
}

TEST_F(MainWindowDialogsTest, ADroppedNumberedListBecomesAnAliasOfItsNode)
{
    // The file name 24801234 must be recognised as node 2:2480/1234, which the nodelist knows.
    dir.write("Lists/24801234.LST", "FILES.ZIP  1000  Alles\r\n");
    CAliasContainer& aliases = openWith({});
    IString address, system, listName;
    DialogDriver driver;
    driver.answerDialog([&](IFrameWindow& dialog) {
        address = DialogDriver::text(dialog, 227);
        system = DialogDriver::text(dialog, 120);
        listName = DialogDriver::text(dialog, 124);
        DialogDriver::press(dialog, 1);
    });
    // The drop arrives as a posted event that owns the path as an IString. The dialog and the new
    // record come only when that event is handled, hence the wait below.
    aliases.postEvent(CAliasContainer::droppedFileId, IEventParameter1(),
                      std::make_unique<IString>((listDir() + "24801234.LST").c_str()));
    EXPECT_TRUE(WaitUntil([&] { return aliases.objectCount() == 1; }));
    EXPECT_EQ(driver.unexpected(), 0u);
    EXPECT_EQ(address, "2:2480/1234");
    EXPECT_EQ(system, "Lister BBS");
    // The list name is kept without its directory.
    EXPECT_EQ(listName, "24801234.LST");
    ASSERT_EQ(aliases.objectCount(), 1u);
    // System and sysop of the saved alias are those of the nodelist entry.
    EXPECT_EQ(alias(0).System(), "Lister BBS");
    EXPECT_EQ(alias(0).Sysop(), "Hans Meier");
    EXPECT_EQ(alias(0).ListName(), "24801234.LST");
}

TEST_F(MainWindowDialogsTest, EditingChangesTheAliasWithTheCursorOnOkOnly)
{
    openWith({MakeAlias("Alt", "2:2480/1", "ALT.LST", "alt")});
    CMainWindow& window = *m_window;
    // Cancel runs first and then OK. After Cancel the comment must still be alt, so the OK pass
    // edits the original alias named Alt.
    for (unsigned long button : {2ul, 1ul}) {
        SCOPED_TRACE(button);
        DialogDriver driver;
        driver.answerDialog([&](IFrameWindow& dialog) {
            EXPECT_EQ(DialogDriver::text(dialog, 120), "Alt");
            DialogDriver::setText(dialog, 123, "neu");
            DialogDriver::press(dialog, button);
        });
        DialogDriver::command(window, CMainWindow::cmdEdit);
        EXPECT_EQ(driver.unexpected(), 0u);
        EXPECT_EQ(alias(0).Comment(), button == 1 ? "neu" : "alt");
    }
}

}  // namespace
