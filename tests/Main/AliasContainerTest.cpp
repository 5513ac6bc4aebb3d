/*
 * Tests CAliasContainer inside a StatusFrame against a temporary program directory. The fixture
 * points the program directory and both list paths at a TempDir, creates its lists and temp
 * subdirectories and turns address sorting off; each test writes ALIAS.DAT, opens the container
 * and usually waits until its load has ended. The tests cover loading of large, damaged, linked
 * and unreadable files, the columns and sorting, deleting and editing while a browser window is
 * open, saving with a backup and file mode, removal of temporary list files, drops and the pop-up
 * menu. DialogDriver answers message boxes in queued order and records what they showed, and
 * SetAliasDialog replaces the alias dialog with a lambda.
 */
#include "AliasFixtures.h"
#include "DialogDriver.h"
#include "FileGrowthLimit.h"
#include "TempDir.h"

#include "AliasContainer.h"
#include "AliasContainerObj.h"
#include "AliasLoadThread.h"
#include "Config.h"
#include "ProductInfo.h"

#include "IApplication.h"
#include "ICommandHandler.h"
#include "IPopUpMenu.h"
#include "WindowMessages.h"

#include <QTreeView>
#include <QContextMenuEvent>

#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <utime.h>
#include <vector>

namespace {

// Loads a resource string by id, so expectations compare with the very texts the container shows.
IString Text(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

class AliasContainerTest : public testing::Test {
protected:
    AliasContainerTest()
    {
        // Every path lies in this test's directory; the two list paths end in a slash, and
        // clearing the sort flag makes the container start sorting by name unless a test sets it
        // again.
        prgInfo.SetDirectory(dir.dir().c_str());
        config.SetBBSListPath((dir.dir() + "lists/").c_str());
        config.SetTempListPath((dir.dir() + "temp/").c_str());
        config.SetFlags(config.Flags() & ~CConfig::defSortByAddr);
        config.SetMainWindowFont("");
        std::filesystem::create_directory(dir / "lists");
        std::filesystem::create_directory(dir / "temp");
    }
    ~AliasContainerTest() override
    {
        // prgInfo outlives the test, so its directory is cleared; container is deleted here unless
        // a test already deleted it and set it to null.
        delete container;
        prgInfo.SetDirectory("");
    }

    std::filesystem::path aliasFile() const { return dir / "ALIAS.DAT"; }

    CAliasContainer* open()
    {
        // The frame is both parent and owner, then gets the container as its client; the load is
        // not waited for here.
        container = new CAliasContainer(0x8008, &frame, &frame, nullptr);
        frame.setClient(container);
        frame.show();
        return container;
    }
    CAliasContainer* openAndLoad()
    {
        open();
        // EXPECT rather than ASSERT: a load that never ends is reported, and the test goes on with
        // the container as it stands.
        EXPECT_TRUE(WaitUntil([this] { return loadFinished(); }));
        return container;
    }
    // The load-finished message has been handled: drawing is on again.
    bool loadFinished() const { return container->isRefreshOn(); }

    std::vector<std::string> systems() const
    {
        std::vector<std::string> names;
        for (unsigned long i = 0; i < container->objectCount(); ++i)
            names.emplace_back(container->Record(i)->Alias().System());
        return names;
    }

    TempDir dir;
    StatusFrame frame;
    CAliasContainer* container = nullptr;
};

TEST_F(AliasContainerTest, TenThousandAliasesArriveWhileTheWindowAnswers)
{
    // 10000 lines give the load time to be seen half done: any poll that finds some but not all
    // records while drawing is still off proves that records arrive before the end.
    WriteAliasFile(aliasFile(), NumberedAliases(10000));
    open();
    // Records come in while the load is still going: the window is not blocked.
    bool sawPartialList = false;
    ASSERT_TRUE(WaitUntil([&] {
        unsigned long count = container->objectCount();
        sawPartialList = sawPartialList || (count > 0 && count < 10000 && !loadFinished());
        return loadFinished();
    }));
    EXPECT_TRUE(sawPartialList);
    ASSERT_EQ(container->objectCount(), 10000u);
    EXPECT_TRUE(container->IsLoaded());
    // Before any sort the records keep the file's order, and the cursor is on the first.
    EXPECT_EQ(container->Record(0)->Alias().System(), "System 00001");
    EXPECT_EQ(container->Record(9999)->Alias().System(), "System 10000");
    EXPECT_EQ(container->CurrentRecord(), container->Record(0));
    EXPECT_EQ(frame.statusTexts.back(), "Kommentar");
}

TEST_F(AliasContainerTest, ColumnsShowNameAddressDateSizeAndListFile)
{
    // NEW.LST has 1536 bytes, which the size column shows as 1,5 kB; the other files have 1 byte,
    // shown as 1 Bytes.
    dir.write("lists/NEW.LST", std::string(1536, 'x'));
    dir.write("lists/OLD.LST", "x");
    dir.write("lists/EDGE.LST", "x");
    // Sets a list file's access and modification times back by whole days, e.g. 31 days is 2678400
    // seconds.
    auto daysAgo = [this](const char* name, int days) {
        struct utimbuf times;
        times.actime = times.modtime = std::time(nullptr) - days * 86400L;
        utime((dir / "lists" / name).c_str(), &times);
    };
    // 31 and 29 days lie on either side of the date column's limit: the newer file is marked, the
    // older is not.
    daysAgo("OLD.LST", 31);
    daysAgo("EDGE.LST", 29);
    std::string absolute = (dir / "lists" / "NEW.LST").string();
    // Each alias tests one way a list name is resolved: a bare name in the list directory, a
    // missing file, an absolute path, and a name of two characters.
    WriteAliasFile(aliasFile(), {MakeAlias("Neu", "2:240/5301", "NEW.LST"),
                                 MakeAlias("Alt", "2:240/5302.7@fidonet", "OLD.LST"),
                                 MakeAlias("Rand", "2:240/5303", "EDGE.LST"),
                                 MakeAlias("Fehlt", "2:240/5304", "GONE.LST"),
                                 MakeAlias("Absolut", "2:240/5305", absolute.c_str()),
                                 MakeAlias("Kurz", "2:240/5306", "AB")});
    openAndLoad();
    struct Row {
        const char* reason;
        bool dateMarked;
        const char* size;
    } rows[] = {
        {"modified now, in the list directory", true, "1,5 kB"},
        {"modified 31 days ago", false, "1 Bytes"},
        {"modified 29 days ago", true, "1 Bytes"},
        {"missing list file", false, "?"},
        {"an absolute name stands as it is", true, "1,5 kB"},
        {"a name of two characters stands as it is (no such file here)", false, "?"},
    };
    ASSERT_EQ(container->objectCount(), std::size(rows));
    for (unsigned long i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].reason);
        CAliasContainerObj* record = container->Record(i);
        // Columns 0, 3 and 4 are name, size and list name; column 1 is the address with its domain
        // and column 2 the date, which is ? for a missing file.
        EXPECT_EQ(container->columnText(record, 0), record->Alias().System());
        EXPECT_EQ(container->columnText(record, 3), rows[i].size);
        EXPECT_EQ(container->columnText(record, 4), record->Alias().ListName());
        IString date = container->columnText(record, 2);
        EXPECT_EQ(date.length() == 9 && date[9] == '*', rows[i].dateMarked) << date;
    }
    EXPECT_EQ(container->columnText(container->Record(1), 1), "2:240/5302.7@fidonet");
    EXPECT_EQ(container->columnText(container->Record(3), 2), "?");
}

TEST_F(AliasContainerTest, SortsByNameIgnoringCaseAndByAddressThenDomain)
{
    // Alpha and ALPHA compare equal by name and keep their file order; by address, net 24 comes
    // before 240 as a number, and the equal addresses 2:240/5 are ordered by domain, amiganet
    // before fidonet, before the point 2:240/5.1.
    WriteAliasFile(aliasFile(), {MakeAlias("beta", "2:240/5@fidonet"), MakeAlias("Alpha", "2:240/5@amiganet"),
                                 MakeAlias("ALPHA", "1:1/1"), MakeAlias("gamma", "2:240/5.1"),
                                 MakeAlias("Delta", "2:24/500")});
    openAndLoad();
    container->Sort();
    EXPECT_EQ(systems(), (std::vector<std::string>{"Alpha", "ALPHA", "beta", "Delta", "gamma"}));
    container->SetSortKey(CAliasContainer::byAddress);
    container->Sort();
    EXPECT_EQ(systems(), (std::vector<std::string>{"ALPHA", "Delta", "Alpha", "beta", "gamma"}));
}

TEST_F(AliasContainerTest, StartsSortingByAddressWhenTheSettingsSaySo)
{
    // The flag is set before open, so the container starts with the address as its sort key: B at
    // 2:1/1 precedes A at 2:2/2.
    config.SetFlags(config.Flags() | CConfig::defSortByAddr);
    WriteAliasFile(aliasFile(), {MakeAlias("A", "2:2/2"), MakeAlias("B", "2:1/1")});
    openAndLoad();
    container->Sort();
    EXPECT_EQ(systems(), (std::vector<std::string>{"B", "A"}));
}

TEST_F(AliasContainerTest, DeleteIsRefusedWhileTheBrowserIsOpenAndOtherwiseAsks)
{
    WriteAliasFile(aliasFile(), {MakeAlias("Nordlicht", "2:240/5301"), MakeAlias("Schatz", "2:240/5302")});
    openAndLoad();
    // A live window handle stored on the record counts as an open browser; DeleteAlias then only
    // shows a notice, answered with OK, and deletes nothing.
    IFrameWindow browser(2, IWindow::desktopWindow());
    CAliasContainerObj* record = container->CurrentRecord();
    record->SetBrowserHandle(browser.handle());
    DialogDriver driver;
    driver.answerMessageBox(IMessageBox::ok);
    container->DeleteAlias();
    ASSERT_EQ(driver.seen().size(), 1u);
    EXPECT_EQ(driver.seen()[0].title, Text(5013));
    EXPECT_EQ(driver.seen()[0].text, Text(5014));
    EXPECT_EQ(container->objectCount(), 2u);

    // With the handle cleared, the first confirmation is answered no and nothing goes; the second
    // is answered yes and the current record, the first, goes.
    record->SetBrowserHandle(IWindowHandle());
    driver.answerMessageBox(IMessageBox::no).answerMessageBox(IMessageBox::yes);
    container->DeleteAlias();
    EXPECT_EQ(container->objectCount(), 2u);
    container->DeleteAlias();
    ASSERT_EQ(driver.seen().size(), 3u);
    // The confirmation names the system in quotes before the resource text.
    EXPECT_EQ(driver.seen()[2].text, "\"Nordlicht\" \n" + Text(5015));
    EXPECT_EQ(systems(), std::vector<std::string>{"Schatz"});
    EXPECT_EQ(driver.unexpected(), 0u);
}

// ALIAS.DAT names a deleted alias's files until it is written again; then
// they go, when they are of the browser's own form in the temporary-list
// directory.
TEST_F(AliasContainerTest, ADeletedAliasesFilesGoWithTheNextSaveOnlyInsideTheTemporaryListDirectory)
{
    std::filesystem::create_directory(dir / "temp" / "sub");
    // The same content in five places: names of the browser's form and another name directly in
    // temp, one in a subdirectory, and one outside temp.
    for (const char* name : {"temp/0A1B2C3D.LST", "temp/A.LST", "temp/0A1B2C3D.BKM",
                             "temp/sub/0A1B2C3D.LST", "0A1B2C3D.LST"})
        dir.write(name, "titles");
    struct Case {
        const char* reason;
        std::string areasFile;
        const char* file;
        bool removed;
    } cases[] = {
        {"an area-title file of the temporary directory", dir.dir() + "temp/0A1B2C3D.LST", "temp/0A1B2C3D.LST", true},
        {"another name in the temporary directory", dir.dir() + "temp/A.LST", "temp/A.LST", false},
        {"a bookmark file of the temporary directory", dir.dir() + "temp/0A1B2C3D.BKM", "temp/0A1B2C3D.BKM", true},
        {"a subdirectory", dir.dir() + "temp/sub/0A1B2C3D.LST", "temp/sub/0A1B2C3D.LST", false},
        {"a way out with ..", dir.dir() + "temp/../0A1B2C3D.LST", "0A1B2C3D.LST", false},
        {"outside the directory", dir.dir() + "0A1B2C3D.LST", "0A1B2C3D.LST", false},
    };
    std::vector<CAlias> aliases;
    for (const Case& c : cases)
        aliases.push_back(MakeAlias(c.reason, "2:240/1").SetAreasFileName(c.areasFile.c_str()));
    WriteAliasFile(aliasFile(), aliases);
    openAndLoad();
    DialogDriver driver;
    // DeleteAlias works on the cursor's record, so after each delete the cursor is set on the new
    // first record; the six deletes empty the list.
    for (size_t i = 0; i < std::size(cases); ++i) {
        driver.answerMessageBox(IMessageBox::yes);
        container->DeleteAlias();
        container->setCursor(container->objectAt(0));
    }
    EXPECT_EQ(container->objectCount(), 0u);
    for (const Case& c : cases)
        EXPECT_TRUE(std::filesystem::exists(dir / c.file)) << c.reason << ": ALIAS.DAT still names it";

    // Only Save removes the files that the deleted aliases named.
    ASSERT_TRUE(container->Save());
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir / c.file), !c.removed) << c.reason;
}

// A killed run may leave area-title and bookmark files that ALIAS.DAT does
// not name; they go once the list has loaded completely, and only then.
TEST_F(AliasContainerTest, ListFilesThatNoAliasNamesGoOnceTheListHasLoaded)
{
    // Two files are named by the one alias; 0A1B2C3F.LST and 0A1B2C40.BKM have the browser's form
    // but no alias names them, and AREAS.LST has another form.
    const char* const files[] = {"0A1B2C3D.LST", "0A1B2C3E.BKM", "0A1B2C3F.LST", "0A1B2C40.BKM", "AREAS.LST"};
    for (const char* name : files)
        dir.write(std::string("temp/") + name, "1 something\r\n");
    const std::vector<CAlias> aliases = {MakeAlias("Eins", "2:240/1")
                                             .SetAreasFileName((dir.dir() + "temp/0A1B2C3D.LST").c_str())
                                             .SetBookmarkFileName((dir.dir() + "temp/0A1B2C3E.BKM").c_str())};
    auto left = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "temp"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };

    // A list that could not be read removes nothing.
    std::filesystem::create_directory(aliasFile());
    // A directory in ALIAS.DAT's place makes the load fail, yet the load ends, so openAndLoad
    // returns.
    openAndLoad();
    EXPECT_FALSE(container->IsLoaded());
    EXPECT_EQ(left().size(), std::size(files));
    // Deleted and nulled here so the next open makes a fresh container and the fixture does not
    // delete this one again.
    delete container;
    container = nullptr;

    // The directory has to go before a real file can be written in its place.
    std::filesystem::remove(aliasFile());
    WriteAliasFile(aliasFile(), aliases);
    openAndLoad();
    ASSERT_TRUE(container->IsLoaded());
    EXPECT_EQ(left(), (std::vector<std::string>{"0A1B2C3D.LST", "0A1B2C3E.BKM", "AREAS.LST"}));
}

TEST_F(AliasContainerTest, SavingWritesTheListInContainerOrderAndKeepsTheOldFileAsBackup)
{
    // The file holds b before a; after sorting by name the saved file holds a before b, line for
    // line as AliasLine writes them, and the old bytes move to ALIAS.BAK.
    std::vector<CAlias> aliases = {MakeAlias("b", "2:240/2"), MakeAlias("a", "2:240/1")};
    WriteAliasFile(aliasFile(), aliases);
    std::string before = ReadFileBytes(aliasFile());
    openAndLoad();
    container->Sort();
    ASSERT_TRUE(container->Save());
    EXPECT_EQ(ReadFileBytes(aliasFile()), AliasLine(aliases[1]) + AliasLine(aliases[0]));
    EXPECT_EQ(ReadFileBytes(dir / "ALIAS.BAK"), before);
    struct stat status;
    ASSERT_EQ(stat(aliasFile().c_str(), &status), 0);
    // 0600: read and write for the owner only.
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "the file holds session passwords";
}

TEST_F(AliasContainerTest, AMissingFileGivesAnEmptyListThatSavesTheFirstNewAlias)
{
    open();
    // Without ALIAS.DAT the load still ends, with no records and no current record.
    ASSERT_TRUE(WaitUntil([this] { return loadFinished(); }));
    EXPECT_EQ(container->objectCount(), 0u);
    EXPECT_EQ(container->CurrentRecord(), nullptr);
    // The new alias starts with the netmail attribute from the settings, which the dialog stub
    // checks.
    config.SetNetmailAttr(0x181);
    container->SetAliasDialog([](CAlias& alias, IWindow*) {
        EXPECT_EQ(alias.NetAttr(), 0x181);
        alias.SetSystem("Neu").SetFidoAddr("2:240/9");
        return 1ul;
    });
    container->NewAlias();
    ASSERT_EQ(systems(), std::vector<std::string>{"Neu"});
    // Shutdown writes the list: the file then holds exactly the new alias's line.
    container->Shutdown();
    EXPECT_EQ(ReadFileBytes(aliasFile()), AliasLine(container->Record(0)->Alias()));
}

TEST_F(AliasContainerTest, ShutdownDuringTheLoadLeavesAliasDatByteIdentical)
{
    // With 10000 lines the load is still going when Shutdown comes; an unloaded list must neither
    // be written nor backed up.
    WriteAliasFile(aliasFile(), NumberedAliases(10000));
    std::string before = ReadFileBytes(aliasFile());
    // The load cannot have ended: its end is a message not yet delivered.
    open();
    container->Shutdown();
    EXPECT_FALSE(container->IsLoaded());
    EXPECT_EQ(ReadFileBytes(aliasFile()), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "ALIAS.BAK"));
    // The records still on their way are freed with the window.
    container->setAutoDeleteObject();
    frame.destroy();
    container = nullptr;
    DialogDriver::processEvents();
}

TEST_F(AliasContainerTest, AnAliasFileThatCannotBeReadIsNotReplaced)
{
    // A directory cannot be read as ALIAS.DAT; the status line shows a resource text, and Shutdown
    // leaves the directory and makes no backup.
    std::filesystem::create_directory(aliasFile());
    open();
    ASSERT_TRUE(WaitUntil([this] { return loadFinished(); }));
    EXPECT_FALSE(container->IsLoaded());
    EXPECT_EQ(frame.statusTexts.back(), std::string(Text(5096)));
    container->Shutdown();
    EXPECT_TRUE(std::filesystem::is_directory(aliasFile()));
    EXPECT_FALSE(std::filesystem::exists(dir / "ALIAS.BAK"));
}

// ALIAS.DAT may be a link to the aliases the user keeps elsewhere.
TEST_F(AliasContainerTest, ALinkedAliasFileLoads)
{
    std::filesystem::create_directory(dir / "elsewhere");
    WriteAliasFile(dir / "elsewhere" / "aliases", {MakeAlias("Nordlicht", "2:240/5301")});
    // ALIAS.DAT is a symbolic link into a subdirectory; the load follows it.
    std::filesystem::create_symlink(dir / "elsewhere" / "aliases", aliasFile());
    openAndLoad();
    EXPECT_TRUE(container->IsLoaded());
    EXPECT_EQ(systems(), std::vector<std::string>{"Nordlicht"});
}

TEST_F(AliasContainerTest, AFailedWriteLeavesAliasDatAndItsBackupAsTheyWereAndSaysSo)
{
    WriteAliasFile(aliasFile(), NumberedAliases(50));
    dir.write("ALIAS.BAK", "older list\r\n");
    std::string before = ReadFileBytes(aliasFile());
    openAndLoad();
    DialogDriver driver;
    driver.answerMessageBox(IMessageBox::ok);
    bool saved;
    {
        // The write may grow files by only half the old file's size, so writing the 50 lines fails
        // part way; the limit ends with its scope before the checks.
        FileGrowthLimit limit(before.size() / 2);
        saved = container->Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFileBytes(aliasFile()), before);
    EXPECT_EQ(ReadFileBytes(dir / "ALIAS.BAK"), "older list\r\n");
    ASSERT_EQ(driver.seen().size(), 1u);
    EXPECT_EQ(driver.seen()[0].text, Text(5097));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // No file other than the two lists may be left behind by the failed write.
    EXPECT_EQ(left, (std::vector<std::string>{"ALIAS.BAK", "ALIAS.DAT", "lists", "temp"}));
}

TEST_F(AliasContainerTest, DamagedLinesAreSkippedAndCountedAndTheBackupKeepsThem)
{
    std::vector<CAlias> good = NumberedAliases(3);
    // Among the three good lines lie a line cut after 40 bytes, an empty line, a name with a
    // control character and a name of 40000 characters.
    std::string cut = AliasLine(MakeAlias("Abgeschnitten", "2:240/7")).substr(0, 40) + "\r\n";
    std::string binary = AliasLine(MakeAlias("Bin\x03r", "2:240/8"));
    std::string overLong = AliasLine(MakeAlias(std::string(40000, 'L').c_str(), "2:240/9"));
    std::string file = AliasLine(good[0]) + cut + AliasLine(good[1]) + "\r\n" + binary + overLong + AliasLine(good[2]);
    WriteFileBytes(aliasFile(), file);
    openAndLoad();
    EXPECT_EQ(systems(), (std::vector<std::string>{"System 00001", "System 00002", "System 00003"}));
    EXPECT_TRUE(container->IsLoaded());
    EXPECT_EQ(frame.statusTexts.back(), std::string(Text(5098) + "3"));
    ASSERT_TRUE(container->Save());
    // The backup keeps the loaded file byte for byte, damaged lines included.
    EXPECT_EQ(ReadFileBytes(dir / "ALIAS.BAK"), file);
}

// The browser rectangle of a line is whatever the file holds, down to numbers
// beyond any screen and beyond 64 bits; the browser still opens all on the
// screen. The first row is the rectangle of a line a fuzzer found.
TEST_F(AliasContainerTest, ExtremeBrowserRectanglesOpenTheBrowserWhollyOnTheScreen)
{
    // Each row is the rectangle's fields separated by \x02: only two fields, the 32-bit extremes,
    // values beyond 64 bits, and a rectangle wholly at negative coordinates.
    const char* const rectangles[] = {
        "2147483647\x02-2147483648",
        "-2147483648\x02-2147483648\x02" "2147483647\x02" "2147483647",
        "99999999999999999999\x02-99999999999999999999\x02" "99999999999999999999\x02-99999999999999999999",
        "-5000\x02-5000\x02-4000\x02-4000",
    };
    dir.write("lists/FILES.TXT", "FILES.ZIP 1234 the list\r\n");
    const ISize screen = IWindow::desktopWindow()->size();
    for (const char* rectangle : rectangles) {
        std::string line = AliasLine(MakeAlias("Extrem", "2:240/7", "FILES.TXT"));
        size_t start = 0;
        // Skips 18 \x01 separators, so start points at the 19th field, which is replaced up to the
        // next separator by the rectangle text.
        for (int field = 1; field < 19; ++field)
            start = line.find('\x01', start) + 1;
        line.replace(start, line.find('\x01', start) - start, rectangle);
        WriteFileBytes(aliasFile(), line);
        openAndLoad();
        ASSERT_EQ(systems(), std::vector<std::string>{"Extrem"}) << rectangle;
        container->OpenCurrent();
        CAliasContainerObj& record = *container->Record(0);
        ASSERT_TRUE(record.IsBrowserOpen()) << rectangle;
        IWindow* browser = IWindow::windowWithHandle(record.BrowserHandle());
        ASSERT_NE(browser, nullptr);
        const IRectangle shown = browser->rect();
        // Whatever the stored rectangle, the opened browser must lie within the desktop and have a
        // positive size.
        EXPECT_GE(shown.minX(), 0) << rectangle;
        EXPECT_GE(shown.minY(), 0) << rectangle;
        EXPECT_LE(shown.maxX(), screen.width()) << rectangle;
        EXPECT_LE(shown.maxY(), screen.height()) << rectangle;
        EXPECT_GT(shown.width(), 0) << rectangle;
        EXPECT_GT(shown.height(), 0) << rectangle;
        // Closing the browser must clear the record's handle once the close has been processed.
        browser->sendEvent(WM_CLOSE);
        DialogDriver::processEvents();
        EXPECT_FALSE(record.IsBrowserOpen()) << rectangle;
        // Each row gets a fresh container, so the next openAndLoad reads the rewritten file.
        delete container;
        container = nullptr;
    }
}

TEST_F(AliasContainerTest, AnOlderLineThatEndsAfterTheAreaTitleFileLoads)
{
    std::string line = AliasLine(MakeAlias("Alt", "2:240/5"));
    size_t end = 0;
    // Stops at the 20th \x01, so the line keeps its first 20 fields and ends right after the
    // area-title file.
    for (int field = 0; field < 20; ++field)
        end = line.find('\x01', end + 1);
    WriteFileBytes(aliasFile(), line.substr(0, end) + "\r\n");
    openAndLoad();
    EXPECT_EQ(systems(), std::vector<std::string>{"Alt"});
}

TEST_F(AliasContainerTest, ADroppedLocalFileBecomesTheListOfANewAlias)
{
    dir.write("lists/NORD.ZIP", "PK");
    openAndLoad();
    std::vector<std::string> offered;
    container->SetAliasDialog([&offered](CAlias& alias, IWindow*) {
        offered.emplace_back(alias.ListName());
        alias.SetSystem("Nord");
        return 1ul;
    });
    QMimeData mime;
    // Of three dropped URLs only the local regular file is offered; the remote URL and the
    // directory make no alias.
    mime.setUrls({QUrl("http://example.invalid/x.zip"),
                  QUrl::fromLocalFile(QString::fromStdString((dir / "lists/NORD.ZIP").string())),
                  QUrl::fromLocalFile(QString::fromStdString((dir / "lists").string()))});
    // The drag events go to the viewport, as the view's drops arrive there.
    QWidget* viewport = static_cast<QAbstractScrollArea*>(container->widget())->viewport();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_TRUE(offered.empty()) << "the new alias waits for the posted message";
    DialogDriver::processEvents();
    EXPECT_EQ(offered, std::vector<std::string>{(dir / "lists/NORD.ZIP").string()});
    EXPECT_EQ(systems(), std::vector<std::string>{"Nord"});
}

TEST_F(AliasContainerTest, EditingWhileTheBrowserIsOpenWarnsAndTakesEffectWhenTheBrowserCloses)
{
    WriteAliasFile(aliasFile(), {MakeAlias("Alt", "2:240/5")});
    openAndLoad();
    CAliasContainerObj* record = container->CurrentRecord();
    IFrameWindow browser(2, IWindow::desktopWindow());
    struct Case {
        const char* what;
        const char* system;  // typed into the dialog
        bool closeBeforeOk;
    } cases[] = {
        {"still open at OK: the edit waits for the browser", "Neu", false},
        {"closed before OK: the edit takes effect at once", "Neuer", true},
    };
    DialogDriver driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> before = systems();
        // Case one keeps the browser open through OK, so the edit waits as the record's pending
        // edit until OnBrowserClosed; case two calls OnBrowserClosed inside the dialog, so the
        // edit applies at once.
        container->SetAliasDialog([&](CAlias& alias, IWindow*) {
            alias.SetSystem(c.system).SetComment(c.system);
            if (c.closeBeforeOk)
                container->OnBrowserClosed(browser.handle());
            return 1ul;
        });
        record->SetBrowserHandle(browser.handle());
        driver.answerMessageBox(IMessageBox::ok);
        container->EditAlias();
        // The warning is shown in both cases, two resource texts joined by a newline.
        EXPECT_EQ(driver.seen().back().text, Text(5012) + "\n" + Text(5046));
        if (!c.closeBeforeOk) {
            EXPECT_EQ(systems(), before);
            container->OnBrowserClosed(browser.handle());
        }
        EXPECT_EQ(systems(), std::vector<std::string>{c.system});
        EXPECT_EQ(container->columnText(record, 0), c.system);
        EXPECT_EQ(frame.statusTexts.back(), c.system);
        EXPECT_EQ(record->PendingEdit(), nullptr);
    }
}

TEST_F(AliasContainerTest, PopUpMenuOverARecordGivesItTheCursorAndItsCommandsReachTheMainWindow)
{
    WriteAliasFile(aliasFile(), {MakeAlias("Eins", "2:240/1"), MakeAlias("Zwei", "2:240/2")});
    openAndLoad();
    struct Commands : ICommandHandler {
        std::vector<unsigned long> seen;
        bool command(ICommandEvent& event) override
        {
            seen.push_back(event.commandId());
            return true;
        }
    } commands;
    commands.handleEventsFor(&frame);
    auto* view = static_cast<QTreeView*>(container->widget());
    // The row's centre is taken in global coordinates and mapped back, since the event needs both.
    QPoint at = view->viewport()->mapToGlobal(view->visualRect(view->model()->index(1, 0)).center());
    QContextMenuEvent request(QContextMenuEvent::Mouse, view->viewport()->mapFromGlobal(at), at);
    QApplication::sendEvent(view->viewport(), &request);
    EXPECT_EQ(container->CurrentRecord(), container->Record(1));
    QMenu* menu = IPopUpMenu::shownMenu();
    ASSERT_NE(menu, nullptr);
    // The third action's command must reach the command handler on the frame.
    menu->actions().at(2)->trigger();
    EXPECT_EQ(commands.seen, std::vector<unsigned long>{104});
}

TEST_F(AliasContainerTest, ShutdownDestroysTheBrowsersStillOpen)
{
    WriteAliasFile(aliasFile(), {MakeAlias("Eins", "2:240/1")});
    openAndLoad();
    // The browser frees itself when destroyed, so its handle is all that is left to check:
    // Shutdown must destroy it, and after the events run the handle is no longer valid.
    auto* browser = new IFrameWindow(2, IWindow::desktopWindow());
    browser->setAutoDeleteObject();
    IWindowHandle handle = browser->handle();
    container->Record(0)->SetBrowserHandle(handle);
    container->Shutdown();
    DialogDriver::processEvents();
    EXPECT_FALSE(handle.isValid());
}

}  // namespace
