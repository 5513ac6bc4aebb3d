// Opening an alias's file list: the list found and classified, archived lists
// unpacked by the real archivers through the configured templates into
// numbered temporary files, and those removed when the browser closes.

#include "AccountLinks.h"
#include "AliasFixtures.h"
#include "ArchiveFixtures.h"
#include "DialogDriver.h"
#include "FakeTerminal.h"
#include "HangingProgram.h"
#include "LinkSwappingUnpacker.h"
#include "PlantedPipe.h"
#include "TempDir.h"

#include "AliasContainer.h"
#include "AliasContainerObj.h"
#include "ArcListDlg.h"
#include "BrowserExitDlg.h"
#include "BrowserWindow.h"
#include "Config.h"
#include "Navigator.h"
#include "PrgStartDlg.h"
#include "ProductInfo.h"
#include "OpenBrowserInfo.h"

#include "FileOperations.h"
#include "IApplication.h"
#include "IListBox.h"
#include "WindowMessages.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Loads a message text by resource id, so expectations follow the resource library.
IString Text(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

// One list line. Its size field of 1234 is what the size bar shows once that line is marked.
const std::string listText = "FILES.ZIP 1234 the list\r\n";

class ListOpeningTest : public testing::Test {
protected:
    // The fixture saves config and restores it in the destructor. It creates lists/, source/ and
    // temp/, and waits until the container has finished loading.
    ListOpeningTest() : m_saved(config)
    {
        prgInfo.SetDirectory(dir.dir().c_str());
        config.SetBBSListPath((dir.dir() + "lists/").c_str());
        config.SetTempListPath((dir.dir() + "temp/").c_str());
        fs::create_directory(dir / "lists");
        fs::create_directory(dir / "source");
        fs::create_directory(dir / "temp");
        container = new CAliasContainer(0x8008, &frame, &frame, nullptr);
        frame.setClient(container);
        frame.show();
        EXPECT_TRUE(WaitUntil([this] { return container->isRefreshOn(); }));
    }
    ~ListOpeningTest() override
    {
        // The container goes before prgInfo and config are reset, while the paths it used are
        // still configured.
        delete container;
        prgInfo.SetDirectory("");
        config = m_saved;
    }

    // A record whose list file is name in the list directory.
    CAliasContainerObj& record(const char* name, const char* member = "")
    {
        // Every record is the system "Remote" at 2:240/1. A search hit matches a record by that
        // name alone.
        CAlias alias = MakeAlias("Remote", "2:240/1", name);
        // An empty member leaves the archive member unnamed, so opening the list asks the user to
        // pick it.
        alias.SetArcFile(member);
        auto* object = new CAliasContainerObj(alias);
        container->addObject(object);
        return *object;
    }

    // The first alias of ALIAS.DAT as it stands on the disk.
    CAlias stored()
    {
        CAlias alias;
        const std::string bytes = ReadFileBytes(dir / "ALIAS.DAT");
        // Only the first CR LF line of ALIAS.DAT is parsed, which is the first alias stored.
        alias.ReadFromLine(bytes.substr(0, bytes.find("\r\n")).c_str());
        return alias;
    }

    // Packs the named files, written into source/ with their own name as text
    // unless given, with a real archiver into lists/<archive>.
    void pack(const std::vector<std::string>& command, const std::string& archive,
              const std::vector<std::string>& members)
    {
        std::vector<std::string> argv = command;
        argv.push_back((dir / "lists" / archive).string());
        for (const std::string& member : members) {
            // A source file is written only if it is missing, so files a test put there beforehand
            // (TEIL1.LST, sub/TEIL2.LST) keep their text.
            if (!fs::exists(dir / "source" / member))
                WriteFileBytes(dir / "source" / member, member == "FILES.TXT" ? listText : member);
            argv.push_back(member);
        }
        // The archiver runs inside source/, so members are stored under relative names and
        // sub/TEIL2.LST keeps its folder.
        const ProgramResult made = RunProgram(dir / "source", argv);
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }

    // The texts of the message boxes shown.
    static std::vector<IString> messages(const DialogDriver& driver)
    {
        std::vector<IString> texts;
        for (const auto& seen : driver.seen())
            if (seen.isMessageBox)
                texts.push_back(seen.text);
        return texts;
    }

    std::vector<std::string> tempFiles() const
    {
        std::vector<std::string> names;
        // Returns an empty list when temp/ does not exist, and the names sorted otherwise.
        if (fs::exists(dir / "temp"))
            for (const auto& entry : fs::directory_iterator(dir / "temp"))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    StatusFrame frame;
    CAliasContainer* container = nullptr;

private:
    CConfig m_saved;
};

}  // namespace

TEST_F(ListOpeningTest, TheListNameWithADirectoryStandsAsItIsOtherwiseTheListDirectoryComesFirst)
{
    // A list name that contains a directory is kept as it is. A bare name is joined to the
    // configured list directory.
    EXPECT_EQ(CAliasContainer::ListFilePath(MakeAlias("A", "2:240/1", "/srv/lists/NODE.ZIP")), "/srv/lists/NODE.ZIP");
    EXPECT_EQ(CAliasContainer::ListFilePath(MakeAlias("A", "2:240/1", "NODE.ZIP")),
              IString((dir.dir() + "lists/NODE.ZIP").c_str()));
}

TEST_F(ListOpeningTest, ATextListOpensAsItIs)
{
    dir.write("lists/NODE.TXT", listText);
    DialogDriver driver;
    driver.letRun(CPrgStartDlg::dialogId);
    CAliasContainerObj& object = record("NODE.TXT");
    // A plain text list opens from where it lies, with no temporary copy and no dialog.
    EXPECT_EQ(container->PrepareList(object, false, ""), IString((dir.dir() + "lists/NODE.TXT").c_str()));
    EXPECT_EQ(object.TempListFile(), "");
    EXPECT_TRUE(driver.seen().empty());
}

TEST_F(ListOpeningTest, ArchivedListsAreUnpackedIntoTheNextFreeNumberedFile)
{
    const struct {
        const char* kind;
        std::vector<std::string> command;
        const char* archive;
    } cases[] = {
        {"ZIP", {"zip", "-q"}, "NODE.ZIP"},
        {"ARJ", {"arj", "a"}, "NODE.ARJ"},
        {"LHA", {"lha", "a1"}, "NODE.LZH"},
        {"ARC", {"arc", "a"}, "NODE.ARC"},
    };
    // 1.TMP is taken in advance. ZIP gets 0, ARJ skips 1 and gets 2, and LHA and ARC get 3 and 4;
    // the line at the loop's end steps number the same way.
    int number = 0;
    dir.write("temp/1.TMP", "taken");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case packs its own archive from the same two source files, which are written on the
        // first pass only.
        pack(c.command, c.archive, {"FILES.TXT", "OTHER.TXT"});
        DialogDriver driver;
        driver.letRun(CPrgStartDlg::dialogId);
                CAliasContainerObj& object = record(c.archive, "FILES.TXT");
        // The member name FILES.TXT is given, so no picker appears and the member is unpacked
        // straight away.
        const IString path = container->PrepareList(object, false, "");
        const std::string expected = dir.dir() + "temp/" + std::to_string(number) + ".TMP";
        EXPECT_EQ(std::string(path), expected);
        EXPECT_EQ(std::string(object.TempListFile()), expected);
        EXPECT_EQ(ReadFileBytes(expected), listText);
        EXPECT_EQ(driver.unexpected(), 0u);
        EXPECT_TRUE(messages(driver).empty());
        number += number == 0 ? 2 : 1;  // 1.TMP was there before
    }
    EXPECT_EQ(tempFiles(), (std::vector<std::string>{"0.TMP", "1.TMP", "2.TMP", "3.TMP", "4.TMP"}));
}

TEST_F(ListOpeningTest, WithoutAMemberNameTheUserPicksIt)
{
    pack({"zip", "-q"}, "NODE.ZIP", {"FILES.TXT", "OTHER.TXT"});
    CAliasContainerObj& object = record("NODE.ZIP");
    DialogDriver driver;
    driver.letRun(CPrgStartDlg::dialogId);
    driver.answerDialog([](IFrameWindow& picker) {
        IListBox list(CArcListDlg::listBoxId, &picker);
        // The picker fills its list in the background, so the test waits for both members before
        // choosing FILES.TXT.
        ASSERT_TRUE(WaitUntil([&] { return list.count() == 2; }));
        for (unsigned long i = 0; i < list.count(); ++i)
            if (std::string(list.itemText(i)).find("FILES.TXT") != std::string::npos)
                DialogDriver::selectItem(picker, CArcListDlg::listBoxId, static_cast<int>(i));
        DialogDriver::press(picker, DID_OK);
    });
        const IString path = container->PrepareList(object, false, "");
    EXPECT_EQ(std::string(path), dir.dir() + "temp/0.TMP");
    EXPECT_EQ(ReadFileBytes(dir / "temp" / "0.TMP"), listText);

    // Cancelling the picker opens nothing.
    DialogDriver cancelled;
    cancelled.letRun(CPrgStartDlg::dialogId);
    cancelled.answerDialog([](IFrameWindow& picker) { DialogDriver::press(picker, DID_CANCEL); });
    // A cancelled picker returns an empty path and makes no new temporary file.
    EXPECT_EQ(container->PrepareList(object, false, ""), "");
    EXPECT_EQ(tempFiles(), std::vector<std::string>{"0.TMP"});
}

TEST_F(ListOpeningTest, AFailedUnpackerIsReportedWithItsExitCodeAndAStaleFileIsNotTakenForItsWork)
{
    pack({"zip", "-q"}, "NODE.ZIP", {"OTHER.TXT"});
    // A FILES.TXT already lying in temp/ must not be taken for the unpacker's output when the
    // member is missing from the archive.
    dir.write("temp/FILES.TXT", "left behind by an earlier run");
    CAliasContainerObj& object = record("NODE.ZIP", "FILES.TXT");
    DialogDriver driver;
    driver.letRun(CPrgStartDlg::dialogId);
        driver.answerMessageBox(IMessageBox::ok);
    EXPECT_EQ(container->PrepareList(object, false, ""), "");
    // unzip ends with 11 when no member matches.
    EXPECT_EQ(messages(driver), std::vector<IString>{Text(5007) + "11"});
    // The stale file stays where it was, and nothing is recorded as the record's temporary list.
    EXPECT_EQ(object.TempListFile(), "");
    EXPECT_EQ(tempFiles(), std::vector<std::string>{"FILES.TXT"});
}

TEST_F(ListOpeningTest, WhatTheUnpackerLeavesIsFoundIgnoringCaseButNeverALinkOrADirectory)
{
    pack({"zip", "-q"}, "NODE.ZIP", {"FILES.TXT"});
    const struct {
        const char* command;
        bool opens;
        const char* why;
    } cases[] = {
        {"cp %A %T/files.txt", true, "a DOS name in lower case"},
        {"ln -s /etc/passwd %T/FILES.TXT", false, "a symbolic link"},
        {"mkdir %T/FILES.TXT", false, "a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        config.SetUnZIP(c.command);
        CAliasContainerObj& object = record("NODE.ZIP", "FILES.TXT");
        DialogDriver driver;
        driver.letRun(CPrgStartDlg::dialogId);
                if (!c.opens)
            driver.answerMessageBox(IMessageBox::ok);
        const IString path = container->PrepareList(object, false, "");
        EXPECT_EQ(path.length() > 0, c.opens);
        EXPECT_EQ(driver.unexpected(), 0u);
        // The opened file is removed here, so temp/ ends up empty only if the refused link and
        // directory were cleaned up as well.
        if (path.length())
            DeleteFile(path);
    }
    EXPECT_TRUE(tempFiles().empty());
}

TEST_F(ListOpeningTest, AnUnsafeMemberNameStartsNoUnpacker)
{
    pack({"zip", "-q"}, "NODE.ZIP", {"FILES.TXT"});
    // The unpack command is replaced by one that only creates "started". If that file is absent,
    // no unpacker ran for any of these names.
    config.SetUnZIP(("touch " + dir.dir() + "started").c_str());
    // Each name either leaves the directory, starts with a dash, is absolute, holds a backslash or
    // wildcard, or holds the character shown.
    for (const char* member : {"../FILES.TXT", "-FILES.TXT", "\\FILES.TXT", "/FILES.TXT", "FILES.*", "!/dev/zero"}) {
        SCOPED_TRACE(member);
        DialogDriver driver;
        driver.letRun(CPrgStartDlg::dialogId);
        EXPECT_EQ(container->PrepareList(record("NODE.ZIP", member), false, ""), "");
        // Such a name is refused without any message box.
        EXPECT_TRUE(messages(driver).empty());
        EXPECT_FALSE(fs::exists(dir / "started"));
    }
}

TEST_F(ListOpeningTest, AMissingListIsReportedAndABinaryOneOpensOnlyWhenTheUserAgrees)
{
    // The length is given, so all ten bytes, control bytes included, reach the file.
    dir.write("lists/NODE.BIN", std::string("\x01\x02\x03 binary", 10));
    const struct {
        const char* list;
        bool searchHit;
        IMessageBox::Response answer;
        bool opens;
        unsigned long text;
    } cases[] = {
        {"GONE.TXT", false, IMessageBox::ok, false, 5011},
        {"NODE.BIN", false, IMessageBox::yes, true, 5010},
        {"NODE.BIN", false, IMessageBox::no, false, 5010},
        {"NODE.BIN", true, IMessageBox::ok, false, 5010},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + (c.searchHit ? " from a search hit" : ""));
        DialogDriver driver;
        driver.letRun(CPrgStartDlg::dialogId);
        driver.answerMessageBox(c.answer);
        const IString path = container->PrepareList(record(c.list), c.searchHit, "");
        EXPECT_EQ(path.length() > 0, c.opens);
        // Exactly one message box each time, always with the title 5009.
        ASSERT_EQ(driver.seen().size(), 1u);
        EXPECT_EQ(driver.seen()[0].title, Text(5009));
        EXPECT_EQ(driver.seen()[0].text, Text(c.text));
    }
}

TEST_F(ListOpeningTest, APipeOrADeviceAtTheListNameIsNoListAlsoBehindALink)
{
    // Another account of the mailer's group can put a pipe where the mailer
    // drops received lists, or a link to a pipe or a device. Opening the
    // pipe would wait for ever, with the program frozen; a device is no list.
    PlantedPipe pipe(dir / "lists" / "PIPE.TXT");
    // A link to the pipe and links to two devices. Each has to be turned away just like the pipe
    // itself.
    fs::create_symlink(dir / "lists" / "PIPE.TXT", dir / "lists" / "TOPIPE.TXT");
    fs::create_symlink("/dev/zero", dir / "lists" / "ZERO.TXT");
    fs::create_symlink("/dev/null", dir / "lists" / "NULL.TXT");
    for (const char* list : {"PIPE.TXT", "TOPIPE.TXT", "ZERO.TXT", "NULL.TXT"}) {
        SCOPED_TRACE(list);
        DialogDriver driver;
        driver.letRun(CPrgStartDlg::dialogId);
        driver.answerMessageBox(IMessageBox::ok);
        EXPECT_EQ(container->PrepareList(record(list), false, ""), "");
        EXPECT_EQ(messages(driver), std::vector<IString>{Text(5011)});
        EXPECT_EQ(driver.unexpected(), 0u);
    }
    // The planted pipe reports whether anyone opened it and waited there.
    EXPECT_FALSE(pipe.waited()) << "opening the list waited at the pipe";
}

// A link at the list name leads to a list kept elsewhere, whether the user
// made it or the mailer's account: a list is read wherever a link leads.
TEST_F(ListOpeningTest, ALinkToAListElsewhereOpensInTheBrowser)
{
    dir.write("source/FILES.TXT", listText);
    // The own uid always; a foreign uid only where such links can be made.
    std::vector<uid_t> owners = {geteuid()};
    if (CanMakeForeignLinks())
        owners.push_back(foreignUser);
    for (const uid_t owner : owners) {
        SCOPED_TRACE("a link of uid " + std::to_string(owner));
        const fs::path link = dir / "lists" / "NODE.TXT";
        fs::remove(link);
        fs::create_symlink(dir / "source" / "FILES.TXT", link);
        // lchown changes the owner of the link itself, not of the list it leads to.
        ASSERT_EQ(lchown(link.c_str(), owner, static_cast<gid_t>(-1)), 0);
        CAliasContainerObj& object = record("NODE.TXT");
        container->setCursor(&object);
        DialogDriver driver;
        driver.letRun(CPrgStartDlg::dialogId);

        container->OpenCurrent();

        EXPECT_TRUE(messages(driver).empty());
        ASSERT_TRUE(object.IsBrowserOpen());
        auto* browser = dynamic_cast<CBrowserWindow*>(IWindow::windowWithHandle(object.BrowserHandle()));
        ASSERT_NE(browser, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return browser->View()->CursorLine() == 0; }));
        // The size is that of the target list, read through the link.
        EXPECT_EQ(browser->View()->Navigator()->FileSize(), static_cast<long>(listText.size()));
        browser->sendEvent(WM_CLOSE);
        DialogDriver::processEvents();
        EXPECT_FALSE(object.IsBrowserOpen());
    }
    if (!CanMakeForeignLinks())
        GTEST_SKIP() << withoutForeignLinks;
}

TEST_F(ListOpeningTest, ClosingTheBrowserRemovesItsTemporaryListOnly)
{
    dir.write("lists/NODE.TXT", listText);
    dir.write("temp/0.TMP", listText);
    CAliasContainerObj& archived = record("NODE.ZIP");
    // 1001 and 1002 are handles of no real window. They only mark both records as having an open
    // browser.
    archived.SetTempListFile((dir.dir() + "temp/0.TMP").c_str()).SetBrowserHandle(IWindowHandle(1001));
    container->setInUse(&archived);
    CAliasContainerObj& plain = record("NODE.TXT");
    plain.SetBrowserHandle(IWindowHandle(1002));

    // Closing the plain list's browser leaves the file in lists/ alone and the other browser open.
    container->OnBrowserClosed(IWindowHandle(1002));
    EXPECT_FALSE(plain.IsBrowserOpen());
    EXPECT_TRUE(fs::exists(dir / "lists" / "NODE.TXT"));
    EXPECT_TRUE(archived.IsBrowserOpen());

    // Only the archived list's close removes its temporary copy and takes the record out of use.
    container->OnBrowserClosed(IWindowHandle(1001));
    EXPECT_FALSE(archived.IsBrowserOpen());
    EXPECT_FALSE(container->isInUse(&archived));
    EXPECT_EQ(archived.TempListFile(), "");
    EXPECT_TRUE(tempFiles().empty());
}

TEST_F(ListOpeningTest, AnArchivedListOpensInABrowserThatIsRaisedAgainAndTakesItsFileAlongWhenItCloses)
{
    pack({"zip", "-q"}, "NODE.ZIP", {"FILES.TXT"});
    CAliasContainerObj& object = record("NODE.ZIP", "FILES.TXT");
    object.Alias().SetMaxReqCount(4);
    container->setCursor(&object);
    {
        DialogDriver driver;
        driver.letRun(CPrgStartDlg::dialogId);
        // The archive is unpacked to 0.TMP and the browser opens on that copy; the record stays in
        // use while it is open.
        container->OpenCurrent();
        EXPECT_TRUE(messages(driver).empty());
    }
    ASSERT_TRUE(object.IsBrowserOpen());
    EXPECT_TRUE(container->isInUse(&object));
    EXPECT_EQ(tempFiles(), std::vector<std::string>{"0.TMP"});
    auto* browser = dynamic_cast<CBrowserWindow*>(IWindow::windowWithHandle(object.BrowserHandle()));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->View()->Alias(), &object.Alias());
    ASSERT_TRUE(WaitUntil([&] { return browser->View()->CursorLine() == 0; }));

    // Marking reaches the frame's fuel bars.
    browser->View()->OnAddItem(0);
    ASSERT_TRUE(WaitUntil([&] { return browser->CountBar().Value() == 1; }));
    EXPECT_EQ(browser->SizeBar().Value(), 1234);

    // Opening again brings the same browser back.
    browser->widget()->showMinimized();
    // The minimised browser is brought back and no second copy is unpacked: 0.TMP stays the only
    // file.
    container->OpenCurrent();
    EXPECT_EQ(IWindow::windowWithHandle(object.BrowserHandle()), browser);
    EXPECT_FALSE(browser->widget()->isMinimized());
    EXPECT_EQ(tempFiles(), std::vector<std::string>{"0.TMP"});

    {
        DialogDriver driver;
        // A marked request makes closing ask through the exit dialog, and discarding lets the
        // browser close.
        driver.answerDialog([](IFrameWindow& dialog) {
            EXPECT_EQ(dialog.id(), CBrowserExitDlg::dialogId);
            DialogDriver::press(dialog, CBrowserExitDlg::discardCommand);
        });
        browser->sendEvent(WM_CLOSE);
        DialogDriver::processEvents();
        EXPECT_EQ(driver.pendingAnswers(), 0u);
    }
    EXPECT_FALSE(object.IsBrowserOpen());
    EXPECT_FALSE(container->isInUse(&object));
    EXPECT_TRUE(tempFiles().empty());
}

// A browser writes its area titles and bookmarks under new names; the alias
// list stores the new names in ALIAS.DAT before the old files go, so that the
// files ALIAS.DAT names are there whenever the program is killed.
TEST_F(ListOpeningTest, NewTitleAndBookmarkFilesAreInAliasDatBeforeTheOldOnesGo)
{
    dir.write("lists/FILES.TXT", listText);
    // Both old files are named in ALIAS.DAT through Save before the browser opens.
    dir.write("temp/00000001.LST", "0 Old titles\r\n");
    dir.write("temp/00000002.BKM", "0 Old mark\r\n");
    CAliasContainerObj& object = record("FILES.TXT");
    object.Alias().SetAreasFileName((dir.dir() + "temp/00000001.LST").c_str());
    object.Alias().SetBookmarkFileName((dir.dir() + "temp/00000002.BKM").c_str());
    ASSERT_TRUE(container->Save());

    container->setCursor(&object);
    {
        DialogDriver driver;
        driver.letRun(CPrgStartDlg::dialogId);
        container->OpenCurrent();
    }
    ASSERT_TRUE(object.IsBrowserOpen());
    auto* browser = dynamic_cast<CBrowserWindow*>(IWindow::windowWithHandle(object.BrowserHandle()));
    ASSERT_NE(browser, nullptr);

    browser->View()->AreaTitles().add(CAreaTitle("New titles", 0));
    // The titles are written to a new file, which is named in ALIAS.DAT and holds the new title
    // before the old one, and the old file is gone.
    browser->View()->SaveTitleList();
    const IString titles = object.Alias().AreasFileName();
    EXPECT_NE(titles, IString((dir.dir() + "temp/00000001.LST").c_str()));
    EXPECT_EQ(stored().AreasFileName(), titles);
    EXPECT_EQ(ReadFileBytes(static_cast<const char*>(titles)), "0 New titles\r\n0 Old titles\r\n");
    EXPECT_FALSE(fs::exists(dir / "temp" / "00000001.LST"));

    browser->View()->Bookmarks().add(CBookmark(1, "New mark"));
    browser->sendEvent(WM_CLOSE);
    DialogDriver::processEvents();
    EXPECT_FALSE(object.IsBrowserOpen());
    const IString bookmarks = object.Alias().BookmarkFileName();
    EXPECT_EQ(stored().BookmarkFileName(), bookmarks);
    // Closing writes the bookmarks to a new file in the order old, then new; the old file is
    // removed as well.
    EXPECT_EQ(ReadFileBytes(static_cast<const char*>(bookmarks)), "0 Old mark\r\n1 New mark\r\n");
    EXPECT_FALSE(fs::exists(dir / "temp" / "00000002.BKM"));
    std::vector<std::string> named = {fs::path(static_cast<const char*>(titles)).filename().string(),
                                      fs::path(static_cast<const char*>(bookmarks)).filename().string()};
    std::sort(named.begin(), named.end());
    // Only the two new files remain in temp/.
    EXPECT_EQ(tempFiles(), named);
}

// The browser works on its alias and writes into it (here a new bookmark file)
// until it closes, so an edit made meanwhile waits for the close, keeps what
// the browser wrote, and reaches ALIAS.DAT also when the program ends with
// the browser still open.
TEST_F(ListOpeningTest, AnAliasEditedWhileItsBrowserIsOpenChangesWhenTheBrowserClosesOrTheProgramEnds)
{
    dir.write("lists/FILES.TXT", listText);
    CAliasContainerObj& object = record("FILES.TXT");
    container->setCursor(&object);
    ASSERT_TRUE(container->Save());
    auto openBrowser = [&] {
        DialogDriver driver;
        driver.letRun(CPrgStartDlg::dialogId);
        container->OpenCurrent();
        return dynamic_cast<CBrowserWindow*>(IWindow::windowWithHandle(object.BrowserHandle()));
    };
    // Types comment into the dialog, or only looks at what it offers and cancels.
    std::vector<std::string> offered;
    // The alias dialog is replaced by a callback that records the comment it is offered and sets a
    // comment and a city. Each edit made while the browser is open shows one message box, answered
    // with OK.
    auto edit = [&](const char* comment, unsigned long result) {
        container->SetAliasDialog([&offered, comment, result](CAlias& alias, IWindow*) {
            offered.emplace_back(alias.Comment());
            alias.SetComment(comment).SetCity("Kiel");
            return result;
        });
        DialogDriver driver;
        driver.answerMessageBox(IMessageBox::ok);
        container->EditAlias();
        EXPECT_EQ(driver.seen().size(), 1u);
    };

    CBrowserWindow* browser = openBrowser();
    ASSERT_NE(browser, nullptr);
    edit("erster Entwurf", DID_OK);
    // The first edit is held back while the browser is open.
    EXPECT_EQ(object.Alias().Comment(), "") << "the alias changed under its open browser";
    edit("verworfen", DID_CANCEL);
    // The second edit was offered the first one's held-back comment. Its cancel keeps that comment
    // pending.
    EXPECT_EQ(offered, (std::vector<std::string>{"", "erster Entwurf"}))
        << "the second edit goes on from the first";
    browser->View()->Bookmarks().add(CBookmark(1, "Mark"));
    browser->sendEvent(WM_CLOSE);
    DialogDriver::processEvents();
    ASSERT_FALSE(object.IsBrowserOpen());
    // On close the held-back edit is applied, the city included, while the bookmark file the
    // browser wrote stays named.
    EXPECT_EQ(object.Alias().Comment(), "erster Entwurf");
    EXPECT_EQ(object.Alias().City(), "Kiel");
    const IString bookmarks = object.Alias().BookmarkFileName();
    EXPECT_NE(bookmarks, "") << "the browser's bookmark file was dropped by the edit";
    // The new comment is also the last status text sent to the frame.
    EXPECT_EQ(frame.statusTexts.back(), "erster Entwurf");
    EXPECT_EQ(stored().Comment(), "erster Entwurf");
    EXPECT_EQ(stored().BookmarkFileName(), bookmarks);

    ASSERT_NE(openBrowser(), nullptr);
    edit("beim Beenden", DID_OK);
    EXPECT_EQ(object.Alias().Comment(), "erster Entwurf");
    // Shutdown stores the held-back edit although the browser is still open, and keeps the
    // bookmark file from the first session.
    container->Shutdown();
    DialogDriver::processEvents();
    EXPECT_EQ(stored().Comment(), "beim Beenden");
    EXPECT_EQ(stored().BookmarkFileName(), bookmarks);
    EXPECT_EQ(ReadFileBytes(static_cast<const char*>(bookmarks)), "1 Mark\r\n");
}

TEST_F(ListOpeningTest, TheExitAsksTheBrowsersInTurnAndTheFirstCancelStopsIt)
{
    dir.write("lists/ONE.TXT", listText);
    dir.write("lists/TWO.TXT", listText);
    // Each of the two browsers gets one marked line, so each asks through the exit dialog.
    std::vector<CAliasContainerObj*> records{&record("ONE.TXT"), &record("TWO.TXT")};
    std::vector<CBrowserWindow*> browsers;
    for (CAliasContainerObj* object : records) {
        container->setCursor(object);
        DialogDriver driver;
        driver.letRun(CPrgStartDlg::dialogId);
        container->OpenCurrent();
        auto* browser = dynamic_cast<CBrowserWindow*>(IWindow::windowWithHandle(object->BrowserHandle()));
        ASSERT_NE(browser, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return browser->View()->CursorLine() == 0; }));
        browser->View()->OnAddItem(0);
        browsers.push_back(browser);
    }

    {
        DialogDriver driver;
        // The first browser is answered with discard, the second with cancel. The cancel makes
        // MayClose return false, after both dialogs were shown.
        driver.answerDialog([](IFrameWindow& dialog) {
            DialogDriver::press(dialog, CBrowserExitDlg::discardCommand);
        });
        driver.answerDialog([](IFrameWindow& dialog) { DialogDriver::press(dialog, DID_CANCEL); });
        EXPECT_FALSE(container->MayClose());
        DialogDriver::processEvents();
        EXPECT_EQ(driver.seen().size(), 2u);
    }
    EXPECT_FALSE(records[0]->IsBrowserOpen());
    ASSERT_TRUE(records[1]->IsBrowserOpen());
    EXPECT_EQ(IWindow::windowWithHandle(records[1]->BrowserHandle()), browsers[1]);
    // The second browser stays open with its one marked request.
    EXPECT_EQ(browsers[1]->View()->RequestMap().numberOfElements(), 1u);

    {
        DialogDriver driver;
        driver.answerDialog([](IFrameWindow& dialog) {
            DialogDriver::press(dialog, CBrowserExitDlg::discardCommand);
        });
        // Only the second browser is left, so a single discard lets MayClose return true.
        EXPECT_TRUE(container->MayClose());
        DialogDriver::processEvents();
        EXPECT_EQ(driver.seen().size(), 1u);
    }
    EXPECT_FALSE(records[1]->IsBrowserOpen());
}

TEST_F(ListOpeningTest, ASearchHitOpensItsAliasAtTheHitsLineOrMovesTheOpenBrowserThere)
{
    std::string list;
    for (int line = 0; line < 300; ++line)
        list += "FILE" + std::to_string(line) + ".ZIP 1 text\r\n";
    dir.write("lists/NODE.TXT", list);
    CAliasContainerObj& object = record("NODE.TXT");
    // Only the name of the alias counts.
    auto hit = [&](const char* system, long line) {
        auto location = std::make_unique<COpenBrowserInfo>();
        location->Alias.SetSystem(system);
        location->FileName = "NODE.TXT";
        location->Line = line;
        return location;
    };

    // No record is named Elsewhere, so nothing opens.
    container->OpenAtHit(hit("Elsewhere", 5));
    EXPECT_FALSE(object.IsBrowserOpen());

    container->OpenAtHit(hit("Remote", 120));
    ASSERT_TRUE(object.IsBrowserOpen());
    auto* browser = dynamic_cast<CBrowserWindow*>(IWindow::windowWithHandle(object.BrowserHandle()));
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return browser->View()->CursorLine() == 120; }));

    // A second hit for the same alias moves the open browser and does not open a new one.
    container->OpenAtHit(hit("Remote", 250));
    EXPECT_EQ(IWindow::windowWithHandle(object.BrowserHandle()), browser);
    EXPECT_TRUE(WaitUntil([&] { return browser->View()->CursorLine() == 250; }));
    browser->sendEvent(WM_CLOSE);
    DialogDriver::processEvents();
    EXPECT_FALSE(object.IsBrowserOpen());
}

// A member stored in a folder of the archive is handed to the unpacker under
// its full name and found where the unpacker put it, whether the user picked
// it, the alias names it or a search hit does; only a member that is really
// missing is reported.
TEST_F(ListOpeningTest, AMemberInAFolderOfTheArchiveOpens)
{
    fs::create_directory(dir / "source" / "sub");
    dir.write("source/TEIL1.LST", "the first part");
    dir.write("source/sub/TEIL2.LST", listText);
    // The archive holds TEIL1.LST at the top and TEIL2.LST in sub/.
    pack({"zip", "-q"}, "PARTS.ZIP", {"TEIL1.LST", "sub/TEIL2.LST"});

    DialogDriver picked;
    picked.letRun(CPrgStartDlg::dialogId);
    picked.answerDialog([](IFrameWindow& picker) {
        IListBox list(CArcListDlg::listBoxId, &picker);
        ASSERT_TRUE(WaitUntil([&] { return list.count() == 2; }));
        for (unsigned long i = 0; i < list.count(); ++i)
            if (std::string(list.itemText(i)).find("sub/TEIL2.LST") != std::string::npos)
                DialogDriver::selectItem(picker, CArcListDlg::listBoxId, static_cast<int>(i));
        DialogDriver::press(picker, DID_OK);
    });
    // The picked member goes to 0.TMP, the named one to 1.TMP and the search hit's to 2.TMP.
    EXPECT_EQ(std::string(container->PrepareList(record("PARTS.ZIP"), false, "")), dir.dir() + "temp/0.TMP");
    EXPECT_TRUE(messages(picked).empty());

    DialogDriver named;
    named.letRun(CPrgStartDlg::dialogId);
    EXPECT_EQ(std::string(container->PrepareList(record("PARTS.ZIP", "sub/TEIL2.LST"), false, "")),
              dir.dir() + "temp/1.TMP");
    // With the second argument true, the third argument is the member named by the search hit.
    // Here the alias itself names none.
    EXPECT_EQ(std::string(container->PrepareList(record("PARTS.ZIP"), true, "sub/TEIL2.LST")),
              dir.dir() + "temp/2.TMP");
    EXPECT_TRUE(messages(named).empty());
    for (const char* numbered : {"0.TMP", "1.TMP", "2.TMP"})
        EXPECT_EQ(ReadFileBytes(dir / "temp" / numbered), listText) << numbered;

    DialogDriver missing;
    missing.letRun(CPrgStartDlg::dialogId);
    missing.answerMessageBox(IMessageBox::ok);
    // The missing member is reported with unzip's exit code 11, and no numbered file is left
    // behind.
    EXPECT_EQ(container->PrepareList(record("PARTS.ZIP", "sub/TEIL3.LST"), false, ""), "");
    EXPECT_EQ(messages(missing), std::vector<IString>{Text(5007) + "11"});
    EXPECT_EQ(tempFiles(), (std::vector<std::string>{"0.TMP", "1.TMP", "2.TMP"}));
}

// Whoever may write into the temporary-list directory can swap the unpack
// directory's name for a symbolic link while the unpacker runs. Here unzip
// runs behind a script that moves the directory away and links another
// folder in its place, before unzip writes the member or after: unzip works
// inside the directory through the directory it was started in, the member
// still opens from where unzip put it, and nothing is unpacked, looked for or
// removed behind the link.
TEST_F(ListOpeningTest, ALinkSwappedInForTheUnpackDirectoryLeadsNowhere)
{
    pack({"zip", "-q"}, "NODE.ZIP", {"FILES.TXT"});
    for (const auto when : {LinkSwappingUnpacker::afterUnpacking, LinkSwappingUnpacker::beforeUnpacking}) {
        SCOPED_TRACE(when == LinkSwappingUnpacker::afterUnpacking ? "after unpacking" : "before unpacking");
        // A new LinkSwappingUnpacker for each case, with its command put in place of the unzip
        // template.
        const LinkSwappingUnpacker unpacker(dir, when);
        config.SetUnZIP(unpacker.command().c_str());
        DialogDriver driver;
        driver.letRun(CPrgStartDlg::dialogId);
        EXPECT_EQ(std::string(container->PrepareList(record("NODE.ZIP", "FILES.TXT"), false, "")),
                  dir.dir() + "temp/0.TMP");
        EXPECT_TRUE(messages(driver).empty());
        EXPECT_EQ(ReadFileBytes(dir / "temp" / "0.TMP"), listText);
        EXPECT_TRUE(unpacker.victimUntouched());
        const std::vector<std::string> left = tempFiles();
        // Sorted, 0.TMP comes first. After it come the link put in the directory's place and the
        // directory moved away, which must be empty.
        ASSERT_EQ(left.size(), 3u);
        EXPECT_TRUE(fs::is_symlink(dir / "temp" / left[1])) << left[1];
        EXPECT_TRUE(fs::is_empty(dir / "temp" / left[2])) << left[2];
        // Everything is cleared so the next case starts again at 0.TMP.
        for (const std::string& name : left)
            fs::remove(dir / "temp" / name);
    }
}

// Closing the start dialog of an unpacker that never ends ends it, with what
// it started; nothing opens and nothing is said: the user chose it.
TEST_F(ListOpeningTest, ClosingTheStartDialogEndsAnUnpackerThatNeverEnds)
{
    const HangingProgram unpacker(dir);
    // The program that never ends gets the same three placeholders that the other unpack templates
    // pass.
    config.SetUnZIP((unpacker.command() + " %A %F %T").c_str());
    pack({"zip", "-q"}, "NODE.ZIP", {"FILES.TXT"});
    DialogDriver driver;
    driver.answerDialog([&](IFrameWindow& starter) {
        EXPECT_EQ(starter.id(), CPrgStartDlg::dialogId);
        // The starter is closed only once the program is running, so that the close has a process
        // to end.
        ASSERT_TRUE(unpacker.waitUntilRunning());
        starter.sendEvent(WM_CLOSE);
    });
    EXPECT_EQ(container->PrepareList(record("NODE.ZIP", "FILES.TXT"), false, ""), "");
    // The program and what it started must be gone within one second.
    EXPECT_TRUE(unpacker.goneWithin(std::chrono::seconds(1)));
    EXPECT_EQ(driver.unexpected(), 0u);
    EXPECT_TRUE(messages(driver).empty());
    EXPECT_TRUE(tempFiles().empty());
}

// An unpacker that cannot be started is told as one that failed, with the
// code a shell gives such a command: a terminal program that refuses the
// options it is given (as gnome-terminal does with -T) and a missing program.
TEST_F(ListOpeningTest, AnUnpackerThatCouldNotStartIsReported)
{
    pack({"zip", "-q"}, "NODE.ZIP", {"FILES.TXT"});
    const struct {
        const char* why;
        const char* unpacker;
        bool foreground;
        const char* code;
    } cases[] = {
        {"refusing terminal", "unzip -o %A %F -d %T", true, "126"},
        {"missing program", "no-such-unpacker %A %F %T", false, "127"},
    };
    const FakeTerminal terminal(FakeTerminal::refusing);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        config.SetUnZIP(c.unpacker);
        // The foreground flag is set or cleared for each case, keeping every other flag.
        config.SetFlags(c.foreground ? config.Flags() | CConfig::unpackInForegnd
                                     : config.Flags() & ~CConfig::unpackInForegnd);
        DialogDriver driver;
        driver.letRun(CPrgStartDlg::dialogId);
        driver.answerMessageBox(IMessageBox::ok);
        EXPECT_EQ(container->PrepareList(record("NODE.ZIP", "FILES.TXT"), false, ""), "");
        EXPECT_EQ(messages(driver), std::vector<IString>{Text(5007) + c.code});
        EXPECT_TRUE(tempFiles().empty());
    }
}
