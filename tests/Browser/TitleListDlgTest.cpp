// Area titles in a browser on a real list: the area-title list dialog, going
// to a chosen area, the titles kept in the alias's area-title file from one
// opening of the list to the next, and the area of the cursor line in the
// status bar.

#include "AreaScanFixtures.h"
#include "BrowserFixture.h"
#include "DialogDriver.h"
#include "FileGrowthLimit.h"
#include "MouseClick.h"
#include "TempDir.h"

#include "Alias.h"
#include "AreaTitleFile.h"
#include "Browser.h"
#include "BrowserWindow.h"
#include "Config.h"
#include "HelpWindow.h"
#include "IApplication.h"
#include "IFrameWindow.h"
#include "TitleListDlg.h"
#include "TitleReaderDlg.h"
#include "WindowMessages.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Two command ids sent to the browser frame; in these tests each opens the area-title list dialog,
// and the button id shows a message instead when the alias has no header text.
constexpr unsigned long titleListCommand = 119;
constexpr unsigned long titleListButton = 510;
using Titles = ISortedMap<CAreaTitle, IString>;

// Loads a string from the application's resource library, so expected message texts follow the
// resources rather than copies of them.
IString ResourceString(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

// The dialog's list control found by CTitleListDlg::listId; qobject_cast yields null if that
// control is not a QListWidget.
QListWidget* List(const IWindow& dialog)
{
    return qobject_cast<QListWidget*>(DialogDriver::control(dialog, CTitleListDlg::listId));
}

// Entries in row order, as the dialog shows them; the tests expect them sorted by title.
std::vector<std::string> Entries(const IWindow& dialog)
{
    std::vector<std::string> texts;
    for (int row = 0; row < List(dialog)->count(); ++row)
        texts.push_back(List(dialog)->item(row)->text().toStdString());
    return texts;
}

// The text of the selected entry; empty without a selection.
std::string Selected(const IWindow& dialog)
{
    const QList<QListWidgetItem*> items = List(dialog)->selectedItems();
    return items.isEmpty() ? std::string() : items.front()->text().toStdString();
}

// 60 lines; the areas begin with "AREA <title>" on lines 10, 25 and 40.
std::string AreaList()
{
    std::string content;
    // Line numbers count from 0, matching the numbers given to gotoLine and to CAreaTitle in
    // addTitles; every line ends in CR LF.
    for (int line = 0; line < 60; ++line) {
        if (line == 10 || line == 25 || line == 40)
            content += "AREA " + std::string(line == 10 ? "Games" : line == 25 ? "Archivers" : "Utilities") + "\r\n";
        else
            content += "FILE" + std::to_string(line) + ".ZIP  file number " + std::to_string(line) + "\r\n";
    }
    return content;
}

// Each test gets a list with three areas in dir and an empty temporary-list directory in lists;
// the alias names that list and finds headers by the text AREA.
class TitleListDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // New area-title files are expected here: the failed-save test counts this directory's
        // entries to show that no second file is left behind.
        config.SetTempListPath(lists.dir().c_str());
        dir.write("FILES.TXT", AreaList());
        alias.SetListName(list().c_str());
        alias.SetAreaHdr(CAreaHeader().SetHeaderText("AREA"));
    }
    // config is not part of the fixture and outlives each test, so both paths a test may set are
    // emptied again.
    void TearDown() override
    {
        config.SetTempListPath("");
        config.SetBBSListPath("");
    }

    std::string list() const { return (dir / "FILES.TXT").string(); }

    // Gives a view the titles a scan of AreaList would find, each with its header line, without
    // running a scan.
    static void addTitles(CBrowser& view)
    {
        view.AreaTitles().add(CAreaTitle("Games", 10));
        view.AreaTitles().add(CAreaTitle("Archivers", 25));
        view.AreaTitles().add(CAreaTitle("Utilities", 40));
    }

    TempDir dir;
    TempDir lists;
    CAlias alias;
};

TEST_F(TitleListDlgTest, TitlesChosenInOneOpeningAreReadBackInTheNext)
{
    {
        ListBrowser browser(list(), alias);
        addTitles(*browser.view);
        browser.view->gotoLine(30, 0, 1);
        DialogDriver driver;
        driver.answerDialog([](IFrameWindow& dialog) {
            EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"Archivers", "Games", "Utilities"}));
            EXPECT_EQ(Selected(dialog), "Archivers");
            DialogDriver::savePicture(dialog, "title-list-36");
            DialogDriver::selectItem(dialog, CTitleListDlg::listId, 2);
            DialogDriver::press(dialog, DID_OK);
        });
        DialogDriver::command(browser.frame, titleListButton);
        EXPECT_EQ(driver.unexpected(), 0u);
        EXPECT_EQ(browser.view->CursorLine(), 40);
        EXPECT_EQ(browser.view->CursorRow(), 0);
        EXPECT_EQ(browser.messages.lastAreaTitle(), "Utilities");
    }
    // Leaving the block closed the browser; the file the alias now names holds one title per line
    // as header line, blank, title, in title order.
    const std::string file = StdString(alias.AreasFileName());
    ASSERT_TRUE(AreaTitleFile::IsOwnFile(alias.AreasFileName()));
    EXPECT_EQ(ReadFileBytes(file), "25 Archivers\r\n10 Games\r\n40 Utilities\r\n");

    DialogDriver driver;  // nothing is asked: the titles are newer than the list
    ListBrowser browser(list(), alias);
    EXPECT_TRUE(driver.seen().empty());
    EXPECT_EQ(ListedTitles(browser.view->AreaTitles()),
              (std::vector<std::string>{"25 Archivers", "10 Games", "40 Utilities"}));
    EXPECT_EQ(StdString(alias.AreasFileName()), file);
    for (const auto& [line, title] : std::vector<std::pair<long, std::string>>{
             {9, ""}, {10, "Games"}, {24, "Games"}, {25, "Archivers"}, {59, "Utilities"}}) {
        browser.view->gotoLine(line, -1, 1);
        EXPECT_EQ(browser.messages.lastAreaTitle(), title) << line;
    }
}

TEST_F(TitleListDlgTest, TitlesAreReadOnlyWhenTheAliassListFileIsThere)
{
    struct Case {
        const char* what;
        std::string listName;
        std::string listDirectory;
        bool read;
    };
    // The browser is always opened on list(); what decides is whether the alias's list name, taken
    // as it is or in the BBS list directory, leads to an existing file. FILES.TXT lies in dir, not
    // in lists, so the last case reads nothing.
    const Case cases[] = {
        {"an absolute name", list(), "", true},
        {"a name in the list directory", "FILES.TXT", dir.dir(), true},
        {"a list that is gone", list() + ".gone", "", false},
        {"a name not in the list directory", "FILES.TXT", lists.dir(), false},
    };
    lists.write("00000001.LST", "10 Games\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set on every case so each opening starts from the same one-title file.
        alias.SetAreasFileName((lists.dir() + "00000001.LST").c_str());
        alias.SetListName(c.listName.c_str());
        config.SetBBSListPath(c.listDirectory.c_str());
        ListBrowser browser(list(), alias);
        EXPECT_EQ(browser.view->AreaTitles().numberOfElements(), c.read ? 1u : 0u);
    }
}

TEST_F(TitleListDlgTest, TitlesOlderThanTheListAreScannedAgainOnlyWhenTheUserSaysSo)
{
    namespace fs = std::filesystem;
    struct Case {
        IMessageBox::Response answer;
        std::vector<std::string> titles;
        bool keepsTheOldName;
    };
    // A No keeps the stale titles and the old file name; a Yes lets the title reader dialog scan
    // the boxed list and saves the three titles it finds to a new file.
    const Case cases[] = {
        {IMessageBox::no, {"3 Stale"}, true},
        {IMessageBox::yes, {"11 Grafik & Bilder", "1 Utilities", "6 \x8Enderungen"}, false},
    };
    dir.write("BOXED.TXT", BoxedList());
    const std::string boxed = (dir / "BOXED.TXT").string();
    alias.SetListName(boxed.c_str());
    alias.SetAreaHdr(BoxedHeader());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == IMessageBox::yes ? "yes" : "no");
        lists.write("00000001.LST", "3 Stale\r\n");
        alias.SetAreasFileName((lists.dir() + "00000001.LST").c_str());
        // Puts the list's time a minute after the title file's, so the titles are older than the
        // list and the question is asked.
        fs::last_write_time(boxed, fs::last_write_time(lists / "00000001.LST") + std::chrono::seconds(60));

        DialogDriver driver;
        // Answers the question and lets the title reader dialog run on its own instead of
        // answering it.
        driver.answerMessageBox(c.answer).letRun(CTitleReaderDlg::dialogId);
        ListBrowser browser(boxed, alias);
        // The question, and the scan's progress when the driver saw it before it ended.
        ASSERT_GE(driver.seen().size(), 1u);
        EXPECT_EQ(driver.unexpected(), 0u);
        EXPECT_TRUE(driver.seen()[0].isMessageBox);
        // The question is three resource strings joined by newlines.
        EXPECT_EQ(driver.seen()[0].text,
                  ResourceString(5072) + "\n" + ResourceString(5073) + "\n" + ResourceString(5074));
        EXPECT_EQ(ListedTitles(browser.view->AreaTitles()), c.titles);
        // ALIAS.DAT still names the old file: the alias list removes it once
        // ALIAS.DAT names the new one.
        EXPECT_TRUE(fs::exists(lists / "00000001.LST"));
        if (c.keepsTheOldName) {
            EXPECT_EQ(StdString(alias.AreasFileName()), lists.dir() + "00000001.LST");
        } else {
            ASSERT_TRUE(AreaTitleFile::IsOwnFile(alias.AreasFileName()));
            EXPECT_EQ(ReadFileBytes(StdString(alias.AreasFileName())),
                      "11 Grafik & Bilder\r\n1 Utilities\r\n6 \x8Enderungen\r\n");
            // After the scan the status bar's file-size field shows the size of the boxed list.
            EXPECT_EQ(browser.messages.lastStatus(CBrowserWindow::fileSizeField),
                      static_cast<long>(fs::file_size(boxed)));
            // Removes the new file so the next case starts with only the old one in lists.
            fs::remove(StdString(alias.AreasFileName()));
        }
    }

    // A file of an earlier temporary-list directory is read and, older than
    // the list, offered for a new scan; it is never deleted.
    TempDir former;
    former.write("00000002.LST", "3 Former\r\n");
    alias.SetAreasFileName((former.dir() + "00000002.LST").c_str());
    // Here the list is a minute older than the file, so the titles are read with no question.
    fs::last_write_time(boxed, fs::last_write_time(former / "00000002.LST") - std::chrono::seconds(60));
    {
        DialogDriver driver;
        ListBrowser browser(boxed, alias);
        EXPECT_TRUE(driver.seen().empty());
        EXPECT_EQ(ListedTitles(browser.view->AreaTitles()), std::vector<std::string>{"3 Former"});
    }
    // Now the list is newer: Yes rescans and saves a file of the program's own, while the former
    // file keeps its contents.
    fs::last_write_time(boxed, fs::last_write_time(former / "00000002.LST") + std::chrono::seconds(60));
    DialogDriver driver;
    driver.answerMessageBox(IMessageBox::yes).letRun(CTitleReaderDlg::dialogId);
    ListBrowser browser(boxed, alias);
    EXPECT_EQ(driver.unexpected(), 0u);
    EXPECT_EQ(ListedTitles(browser.view->AreaTitles()), cases[1].titles);
    EXPECT_TRUE(AreaTitleFile::IsOwnFile(alias.AreasFileName()));
    EXPECT_EQ(former.read("00000002.LST"), "3 Former\r\n");
}

TEST_F(TitleListDlgTest, ScanningAgainFromTheListRefillsItAndOnlyOkSavesIt)
{
    dir.write("BOXED.TXT", BoxedList());
    alias.SetAreaHdr(BoxedHeader());
    ListBrowser browser((dir / "BOXED.TXT").string(), alias);
    browser.view->AreaTitles().add(CAreaTitle("Stale", 0));
    browser.view->gotoLine(8, -1, 1);
    // Cancel comes first, so the empty file name after it shows that Cancel saved nothing, while
    // the rescan replaces the view's titles either way.
    for (unsigned long ending : {DID_CANCEL, DID_OK}) {
        SCOPED_TRACE(ending);
        DialogDriver driver;
        driver.letRun(CTitleReaderDlg::dialogId);
        driver.answerDialog([ending](IFrameWindow& dialog) {
            DialogDriver::press(dialog, CTitleListDlg::rescanId);
            // The dialog shows the byte written as \x8E in the stored titles as Ä.
            EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"Grafik & Bilder", "Utilities", "Änderungen"}));
            EXPECT_EQ(Selected(dialog), "Änderungen");
            DialogDriver::press(dialog, ending);
        });
        DialogDriver::command(browser.frame, titleListCommand);
        EXPECT_EQ(driver.unexpected(), 0u);
        EXPECT_EQ(ListedTitles(browser.view->AreaTitles()),
                  (std::vector<std::string>{"11 Grafik & Bilder", "1 Utilities", "6 \x8Enderungen"}));
        EXPECT_EQ(alias.AreasFileName().length() != 0, ending == DID_OK);
    }
}

TEST_F(TitleListDlgTest, TheCursorsAreaIsPreselected)
{
    struct Case {
        long cursor;
        const char* selected;
    };
    const Case cases[] = {
        {3, "Archivers"},  // above every area: the first entry
        {10, "Games"},     // on a header line
        {24, "Games"},
        {25, "Archivers"},
        {59, "Utilities"},
    };
    ListBrowser browser(list(), alias);
    addTitles(*browser.view);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        // Cancel leaves the cursor where it was, so each case starts from its own gotoLine.
        browser.view->gotoLine(c.cursor, -1, 1);
        std::string selected;
        DialogDriver driver;
        driver.answerDialog([&selected](IFrameWindow& dialog) {
            selected = Selected(dialog);
            DialogDriver::press(dialog, DID_CANCEL);
        });
        DialogDriver::command(browser.frame, titleListCommand);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(browser.view->CursorLine(), c.cursor) << "Cancel goes nowhere";
    }
    EXPECT_EQ(StdString(alias.AreasFileName()), "") << "Cancel saves nothing";
}

TEST_F(TitleListDlgTest, OkOnTheCursorsOwnAreaSavesButDoesNotMove)
{
    ListBrowser browser(list(), alias);
    addTitles(*browser.view);
    // Row 3 on the Archivers header line: OK on the preselected Archivers keeps both line and row,
    // yet writes the title file.
    browser.view->gotoLine(25, 3, 1);
    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& dialog) { DialogDriver::press(dialog, DID_OK); });
    DialogDriver::command(browser.frame, titleListCommand);
    EXPECT_EQ(browser.view->CursorLine(), 25);
    EXPECT_EQ(browser.view->CursorRow(), 3);
    EXPECT_TRUE(AreaTitleFile::IsOwnFile(alias.AreasFileName()));
}

TEST_F(TitleListDlgTest, EnterOrADoubleClickOnAnEntryGoesThere)
{
    // Two ways of confirming the third entry: the Return key on the list, and a click on that
    // entry's centre through click with its last argument true.
    const std::function<void(QListWidget*)> confirmations[] = {
        [](QListWidget* list) { QTest::keyClick(list, Qt::Key_Return); },
        [](QListWidget* list) { click(list->viewport(), list->visualItemRect(list->item(2)).center(), true); },
    };
    for (const auto& confirm : confirmations) {
        ListBrowser browser(list(), alias);
        addTitles(*browser.view);
        browser.view->gotoLine(5, 0, 1);
        DialogDriver driver;
        driver.answerDialog([&confirm](IFrameWindow& dialog) {
            DialogDriver::selectItem(dialog, CTitleListDlg::listId, 2);
            // The QPointer turns null if the confirmation destroys the dialog's window.
            const QPointer<QWidget> window = dialog.widget();
            confirm(List(dialog));
            // If the confirmation left the dialog open, Cancel closes it so the command returns,
            // and the cursor check below then fails instead of the test waiting on the dialog.
            if (window && window->isVisible())
                DialogDriver::press(dialog, DID_CANCEL);
        });
        DialogDriver::command(browser.frame, titleListCommand);
        EXPECT_EQ(driver.unexpected(), 0u);
        EXPECT_EQ(browser.view->CursorLine(), 40);
        EXPECT_TRUE(AreaTitleFile::IsOwnFile(alias.AreasFileName()));
    }
}

TEST_F(TitleListDlgTest, WithoutTitlesOkIsDisabledAndWithoutAHeaderTheListDoesNotOpen)
{
    // The fixture's view has no titles, so the list is empty and OK is disabled.
    ListBrowser browser(list(), alias);
    DialogDriver driver;
    bool okEnabled = true;
    driver.answerDialog([&okEnabled](IFrameWindow& dialog) {
        okEnabled = DialogDriver::control(dialog, DID_OK)->isEnabled();
        EXPECT_TRUE(Entries(dialog).empty());
        // The close request of the system menu leaves the dialog open.
        dialog.sendEvent(WM_CLOSE);
        EXPECT_TRUE(dialog.widget()->isVisible());
        DialogDriver::press(dialog, DID_CANCEL);
    });
    DialogDriver::command(browser.frame, titleListCommand);
    EXPECT_FALSE(okEnabled);

    // With an empty header the command shows message 5048 instead of the dialog; seen() still
    // holds the dialog of the first part, so the message box is its second entry.
    alias.SetAreaHdr(CAreaHeader());
    driver.answerMessageBox(IMessageBox::ok);
    DialogDriver::command(browser.frame, titleListButton);
    ASSERT_EQ(driver.seen().size(), 2u);
    EXPECT_TRUE(driver.seen()[1].isMessageBox);
    EXPECT_EQ(driver.seen()[1].text, ResourceString(5048));
    EXPECT_EQ(driver.unexpected(), 0u);
}

TEST_F(TitleListDlgTest, TheHelpKeyShowsTheTitleListPanel)
{
    ListBrowser browser(list(), alias);
    CHelpWindow help(&browser.frame, 1);
    unsigned long panel = 0;
    DialogDriver driver;
    driver.answerDialog([&](IFrameWindow& dialog) {
        // WM_HELP in the dialog shows the panel in the help window made above; hiding it again
        // before Cancel leaves no help window open.
        dialog.sendEvent(WM_HELP);
        panel = help.helpWindow()->shownPanel();
        help.helpWindow()->hide();
        DialogDriver::press(dialog, DID_CANCEL);
    });
    DialogDriver::command(browser.frame, titleListCommand);
    EXPECT_EQ(panel, CTitleListDlg::helpPanelId);
}

TEST_F(TitleListDlgTest, ASaveThatFailsIsReportedAndKeepsTheOldFile)
{
    lists.write("00000001.LST", "10 Old games\r\n");
    alias.SetAreasFileName((lists.dir() + "00000001.LST").c_str());
    ListBrowser browser(list(), alias);
    EXPECT_EQ(ListedTitles(browser.view->AreaTitles()), std::vector<std::string>{"10 Old games"});
    // A 200-character title makes the new file longer than the growth limit below allows.
    browser.view->AreaTitles().add(CAreaTitle(std::string(200, 'n').c_str(), 30));

    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& dialog) { DialogDriver::press(dialog, DID_OK); });
    driver.answerMessageBox(IMessageBox::ok);
    {
        // The new file cannot grow beyond a few bytes.
        FileGrowthLimit limit(16);
        DialogDriver::command(browser.frame, titleListCommand);
    }

    // The dialog, then message 5052 about the failed save; the alias still names the old file, its
    // contents are unchanged, and it is the only file in lists.
    ASSERT_EQ(driver.seen().size(), 2u);
    EXPECT_TRUE(driver.seen()[1].isMessageBox);
    EXPECT_EQ(driver.seen()[1].text, ResourceString(5052));
    EXPECT_EQ(StdString(alias.AreasFileName()), lists.dir() + "00000001.LST");
    EXPECT_EQ(lists.read("00000001.LST"), "10 Old games\r\n");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(lists.path()))
        ++files;
    EXPECT_EQ(files, 1);
}

}  // namespace
