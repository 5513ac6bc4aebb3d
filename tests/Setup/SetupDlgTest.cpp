/*
 * Drives the settings dialog through the fixture and checks what its notebook shows and what
 * reaches Vesk2.Cfg when the dialog goes away. Each test builds the dialog with open() and plays
 * the user with DialogDriver on pages reached by their notebook place. The dialog is then
 * destroyed with close(), or shown modally through runModally and closed from its system menu.
 * Destroying the dialog is the step that stores the pages into config and writes the file, so
 * readBack() afterwards sees what the user's changes became, and the file's earlier bytes are
 * expected in Vesk2.Bak. Further tests cover the stored window rectangle, failed or refused writes
 * with their message box, cancel on single pages and page help.
 */
#include "SetupFixture.h"

#include "AccountLinks.h"
#include "DialogDriver.h"
#include "FileGrowthLimit.h"
#include "IHelpWindow.h"
#include "WindowMessages.h"

#include <QComboBox>
#include <QListWidget>

#include <filesystem>
#include <functional>

namespace {

constexpr unsigned long nameField = 256;
constexpr unsigned long mainAddressField = 227;
constexpr unsigned long mailerBox = 258;
constexpr unsigned long addressList = 119;
// Control ids within a page. mainAddressField and addressField are the same number, but they are
// only looked up on the user page and the address page respectively, so each reaches its own
// control.
constexpr unsigned long addressField = 227;
constexpr unsigned long addButton = 271;
constexpr unsigned long deleteButton = 241;

class SetupDlgTest : public SetupFixture {
protected:
    // Shows the dialog modally as the main window does; act plays the user
    // while it is open, then the dialog is closed from its system menu and
    // destroyed.
    void runModally(const std::function<void(CSetupDlg&)>& act)
    {
        CSetupDlg& dialog = open();
        // m_dialog keeps the object, and close() deletes it after showModally returns, so the
        // window must not delete it as well; destroy-on-close lets the system-menu close end the
        // modal loop.
        dialog.setAutoDeleteObject(false);
        dialog.setDestroyOnClose();
        DialogDriver driver;
        // The driver calls this once the modal dialog is up. act runs inside the modal loop, and
        // the SC_CLOSE sent after it is what makes showModally return.
        driver.answerDialog([&](IFrameWindow&) {
            act(dialog);
            dialog.sendEvent(WM_SYSCOMMAND, IEventParameter1(SC_CLOSE, 0));
        });
        dialog.showModally();
        close();
        // The driver must have reported nothing unexpected while the dialog ran.
        EXPECT_EQ(driver.unexpected(), 0u);
    }
};

TEST_F(SetupDlgTest, NinePagesInTheirOrderWithTheirTabs)
{
    CSetupDlg& dialog = open();
    EXPECT_EQ(dialog.id(), 23u);
    // The title is the fixture's program name and version, followed by a resource string.
    EXPECT_EQ(dialog.text(), "Vesk/2 v1.0 " + Text(5025));
    EXPECT_EQ(notebook().id(), 24u);

    // Dialog id and tab text of each page in notebook order. Only the browser tab is a literal;
    // the others come from resources.
    const std::vector<std::pair<unsigned long, IString>> expected = {
        {25, Text(5031)}, {40, Text(5051)}, {30, Text(5032)}, {26, Text(5033)}, {31, Text(5035)},
        {28, Text(5036)}, {35, Text(5037)}, {27, "Browser"},  {32, Text(5038)},
    };
    // ASSERT rather than EXPECT, so that the walk below never steps past the last page.
    ASSERT_EQ(notebook().totalPages(), expected.size());
    IPageHandle handle = notebook().firstPage();
    for (const auto& [dialogId, tab] : expected) {
        ASSERT_TRUE(handle.isValid());
        EXPECT_EQ(notebook().window(handle)->id(), dialogId);
        EXPECT_EQ(notebook().tabText(handle), tab);
        // Guards against a resource string that loads empty: Text() would then give the same empty
        // string on both sides, and the equality above would still pass.
        EXPECT_NE(tab.length(), 0u) << "page " << dialogId;
        handle = notebook().nextPage(handle);
    }
    // The dialog opens on its first page.
    EXPECT_TRUE(notebook().topPage() == notebook().firstPage());
}

TEST_F(SetupDlgTest, WhatTheUserChangedReachesTheSettingsFile)
{
    // A known file is written first, so that Vesk2.Bak can be compared with its exact bytes.
    config.SetMyName("Old Name").SetMailer(2);
    config.MyAKA().removeAll();
    config.MyAKA().addAsLast(CFidoAddr("2:240/5"));
    ASSERT_EQ(config.Write(), 0);
    const std::string before = ReadFileBytes(settingsFile());

    IRectangle shownAt;
    runModally([&](CSetupDlg& dialog) {
        DialogDriver::setText(page(userPage), nameField, "Erika Mustermann");
        DialogDriver::setText(page(userPage), mainAddressField, "2:240/77");
        notebook().turnToPage(notebook().nextPage(notebook().firstPage()));
        DialogDriver::selectItem(page(mailerPage), mailerBox, 4);
        DialogDriver::setText(page(addressPage), addressField, "2:240/78.1");
        DialogDriver::press(page(addressPage), addButton);
        // Read while the dialog is still open, because the rectangle it has at closing is what
        // gets stored.
        shownAt = dialog.rect();
    });

    const auto settings = readBack();
    EXPECT_STREQ(settings->MyName(), "Erika Mustermann");
    EXPECT_EQ(settings->Mailer(), 4);
    // The user page stores first: the new main address leads, and the old
    // one stays as a further address while the address page still lists it.
    EXPECT_EQ(addresses(*settings), (std::vector<std::string>{"2:240/77", "2:240/5", "2:240/78.1"}));
    EXPECT_EQ(settings->CfgWindowRect(), shownAt);
    // When the file is rewritten, its earlier bytes are kept as Vesk2.Bak.
    EXPECT_EQ(ReadFileBytes(m_dir / "Vesk2.Bak"), before);
}

TEST_F(SetupDlgTest, ANewMainAddressReplacesTheOldOneThatTheAddressPageDeleted)
{
    config.MyAKA().removeAll();
    config.MyAKA().addAsLast(CFidoAddr("2:240/5"));
    config.MyAKA().addAsLast(CFidoAddr("2:240/5.1"));
    runModally([&](CSetupDlg&) {
        DialogDriver::setText(page(userPage), mainAddressField, "2:240/77");
        // Row 0 is 2:240/5, the old main address. Because the address page deleted it, it must not
        // come back behind the new main address.
        DialogDriver::selectItem(page(addressPage), addressList, 0);
        DialogDriver::press(page(addressPage), deleteButton);
    });
    EXPECT_EQ(addresses(*readBack()), (std::vector<std::string>{"2:240/77", "2:240/5.1"}));
}

TEST_F(SetupDlgTest, ClosingUntouchedStillStoresEveryPageAndRewritesTheFile)
{
    // 130 is 0x0082. The options page adds 0x0001, 0x0100 and 0x0800, which gives the 0x0983
    // expected below. 0x3F loses its 0x01 bit and becomes 0x3E.
    config.SetNetmailAttr(130).SetFlags(0x3F);
    ASSERT_EQ(config.Write(), 0);
    const std::string before = ReadFileBytes(settingsFile());

    // Nothing is touched between building and destroying, yet closing still stores every page and
    // writes the file.
    open();
    close();

    EXPECT_EQ(ReadFileBytes(m_dir / "Vesk2.Bak"), before);
    const auto settings = readBack();
    // The options page always sets private, local and file request and
    // clears the log bit; the rest comes back as the pages showed it.
    EXPECT_EQ(settings->NetmailAttr(), 0x0983);
    EXPECT_EQ(settings->Flags(), 0x3Eu);
    EXPECT_EQ(addresses(*settings), addresses(config));
    EXPECT_STREQ(settings->UnZIP(), config.UnZIP());
}

TEST_F(SetupDlgTest, OpensCentredUnlessARectangleIsStored)
{
    struct Case {
        IRectangle stored;
        bool centred;
        const char* why;
    };
    // IRectangle takes two corners. The second case has equal left and right, so its width is 0
    // and it counts as nothing stored.
    const Case cases[] = {
        {IRectangle(), true, "nothing stored"},
        {IRectangle(100, 50, 100, 500), true, "width 0"},
        {IRectangle(40, 30, 40 + 720, 30 + 480), false, "a stored rectangle is taken as it is"},
    };
    for (const Case& c : cases) {
        config.SetCfgWindowRect(c.stored);
        CSetupDlg& dialog = open();
        if (c.centred) {
            const ISize desktop = IWindow::desktopWindow()->size();
            const ISize own = dialog.size();
            // The expected position is the integer half of the free space: a 1920-wide desktop and
            // a 720-wide dialog give x 600.
            EXPECT_EQ(dialog.position(), IPoint((desktop.width() - own.width()) / 2,
                                                (desktop.height() - own.height()) / 2))
                << c.why;
        } else {
            EXPECT_EQ(dialog.rect(), c.stored) << c.why;
        }
        close();
    }
}

TEST_F(SetupDlgTest, TheNextDialogOpensWhereTheLastWasClosed)
{
    IRectangle closedAt;
    runModally([&](CSetupDlg& dialog) {
        // rect() is read back instead of the requested rectangle, so any adjustment the window
        // makes is part of the expectation too.
        dialog.moveSizeTo(IRectangle(60, 70, 60 + 700, 70 + 470));
        closedAt = dialog.rect();
    });
    // The rectangle is kept in the running config, written to the file, and taken by the next
    // dialog.
    EXPECT_EQ(config.CfgWindowRect(), closedAt);
    EXPECT_EQ(readBack()->CfgWindowRect(), closedAt);
    EXPECT_EQ(open().rect(), closedAt);
}

TEST_F(SetupDlgTest, AFailedWriteLeavesTheFileAndTellsTheUser)
{
    ASSERT_EQ(config.Write(), 0);
    const std::string before = ReadFileBytes(settingsFile());
    open();
    DialogDriver::setText(page(userPage), nameField, "Lost Name");

    DialogDriver driver;
    // The error box comes up during close(), so its answer has to be set up before that call.
    driver.answerMessageBox(IMessageBox::ok);
    {
        // The limit lives only across close(), where Vesk2.Cfg is written, so that write fails
        // while the reads below are not limited.
        FileGrowthLimit limit(64);
        close();
    }

    EXPECT_EQ(ReadFileBytes(settingsFile()), before);
    ASSERT_EQ(driver.seen().size(), 1u);
    EXPECT_TRUE(driver.seen()[0].isMessageBox);
    // A nonzero index is taken to mean the text was found: the message names the failure string
    // and the file.
    EXPECT_NE(driver.seen()[0].text.indexOf(Text(5092)), 0u);
    EXPECT_NE(driver.seen()[0].text.indexOf("Vesk2.Cfg"), 0u);
    // The running program keeps what the user set.
    EXPECT_STREQ(config.MyName(), "Lost Name");
}

// A save that is refused says why, in the words the request writers use for
// the same refusal, so that the user finds what to do about it.
TEST_F(SetupDlgTest, ARefusedSaveSaysWhy)
{
    // A second directory that holds the first case's link target. It is removed after each case
    // together with the settings file.
    const std::filesystem::path elsewhere = m_dir / "elsewhere";
    struct Case {
        const char* why;
        std::function<void()> arrange;
        unsigned long reason;
    };
    const Case cases[] = {
        {"the user's link in a program directory that everybody may write, where another account could have "
         "moved it",
         [&] {
             std::filesystem::create_directory(elsewhere);
             WriteFileBytes(elsewhere / "settings", "");
             const LinkOwners owners{"", geteuid(), geteuid(), FolderSharing::world, false};
             ASSERT_TRUE(PlantLink(owners, elsewhere / "settings", settingsFile()));
         },
         5110},
        {"a settings file that could not be read at start is left alone",
         [&] {
             // Vesk2.Cfg is made a directory, so Read fails at start and the later write is
             // refused.
             std::filesystem::create_directory(settingsFile());
             ASSERT_NE(config.Read(), 0);
         },
         5140},
    };
    for (const Case& c : cases) {
        // Labels any failure below with the case it belongs to.
        SCOPED_TRACE(c.why);
        c.arrange();
        open();
        DialogDriver driver;
        driver.answerMessageBox(IMessageBox::ok);
        close();

        ASSERT_EQ(driver.seen().size(), 1u);
        // The exact message: the file's path, an empty line, the failure string, then the reason
        // string of the case.
        EXPECT_EQ(driver.seen()[0].text, IString(settingsFile().c_str()) + "\n\n" + Text(5092) + "\n" + Text(c.reason));

        std::filesystem::remove_all(settingsFile());
        std::filesystem::remove_all(elsewhere);
        // Read gives -1 once the file is gone, which shows the case left nothing behind that would
        // affect the next one.
        ASSERT_EQ(config.Read(), -1) << "no file: nothing left of the case";
    }
}

TEST_F(SetupDlgTest, CancelOnAPageBringsBackWhatConfigHolds)
{
    config.SetMyName("Kept Name");
    open();
    DialogDriver::setText(page(userPage), nameField, "Typed Name");
    DialogDriver::setText(page(addressPage), addressField, "2:240/9");
    // The added address joins the one that config already holds, giving two rows.
    DialogDriver::press(page(addressPage), addButton);
    auto* rows = qobject_cast<QListWidget*>(DialogDriver::control(page(addressPage), addressList));
    ASSERT_EQ(rows->count(), 2);

    // Cancel reaches the user page as a button press and the address page as a command. Both
    // restore their page from config.
    DialogDriver::press(page(userPage), DID_CANCEL);
    DialogDriver::command(page(addressPage), DID_CANCEL);

    EXPECT_EQ(DialogDriver::text(page(userPage), nameField), "Kept Name");
    EXPECT_EQ(rows->count(), 1);
    // Cancel on a page restores that page without closing the dialog.
    EXPECT_TRUE(m_dialog->isValid());
}

TEST_F(SetupDlgTest, CancelOnAPageThatPassesItOnKeepsTheDialogOpen)
{
    config.SetInbound("/in/");
    open();
    for (unsigned long place : {pathsPage, unpackersPage, browserPage}) {
        DialogDriver::command(page(place), DID_CANCEL);
        EXPECT_TRUE(page(place).isValid()) << place;
    }
    // Control 264 of the paths page shows config's inbound path. After a different path is typed,
    // cancel must put /in/ back.
    DialogDriver::setText(page(pathsPage), 264, "/elsewhere/");
    DialogDriver::command(page(pathsPage), DID_CANCEL);
    EXPECT_EQ(DialogDriver::text(page(pathsPage), 264), "/in/");
    EXPECT_TRUE(m_dialog->isValid());
}

TEST_F(SetupDlgTest, HelpOnAPageShowsItsPanel)
{
    IFrameWindow owner(1);
    // Unlike open(), the dialog here gets an owner frame and a help window, which page help relies
    // on.
    IHelpWindow help(IHelpWindow::Settings().setLibraries("Vesk2.Hlp").setHelpTable(IResourceId(156)), &owner);
    m_dialog = std::make_unique<CSetupDlg>(&owner, &help);
    for (unsigned long place : {userPage, mailerPage, addressPage, pathsPage, optionsPage}) {
        page(place).sendEvent(WM_HELP);
        // Each page's panel is 10000 plus its dialog id: a page with id 25 shows panel 10025.
        EXPECT_EQ(help.shownPanel(), 10000 + page(place).id()) << place;
    }
    // The help window is hidden before it and its owner go out of scope.
    help.hide();
}

}  // namespace
