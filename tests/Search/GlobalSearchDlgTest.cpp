// The global search window, headless, over real lists and real ZIP archives
// made in a temporary directory, with a frame in place of the main window
// that hands out the aliases and records what the window sends it.

#include "GlobalSearchDlg.h"

#include "ArchiveFixtures.h"
#include "DialogDriver.h"
#include "FileDialogAnswer.h"
#include "HangingProgram.h"
#include "ModalDialogAnswer.h"
#include "TempDir.h"
#include "TemporaryOutbound.h"

#include "AliasListDlg.h"
#include "Config.h"
#include "OpenBrowserInfo.h"
#include "ProductInfo.h"

#include "IHandler.h"
#include "TextConversion.h"
#include "WindowMessages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Id of the file request dialog that the right button over a hit line brings up; it is checked
// against what the driver saw first.
constexpr unsigned long requestDialogId = 20;
// The alias selection dialog, which the select-lists button is expected to show.
constexpr unsigned long aliasListDialogId = CAliasListDlg::dialogId;

// One place the search window asked the owner to open: the alias's system, the list or archive
// member name, and a line number, which is -1 for a header line.
struct Opened {
    std::string system;
    std::string fileName;
    long line;
};

// Stands in for the main window: answers queryAliasesId with its aliases and
// records the hits to open and the end of the window.
class OwnerFrame : public IFrameWindow, private IHandler {
public:
    // The frame handles its own events, so the events the search window sends its owner reach
    // dispatchHandlerEvent; the destructor stops handling before the frame goes.
    OwnerFrame() : IFrameWindow(1) { handleEventsFor(this); }
    ~OwnerFrame() override { stopHandlingEventsFor(this); }

    std::vector<CAlias> aliases;
    std::vector<Opened> opened;
    int closed = 0;

private:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        switch (event.eventId()) {
        case CGlobalSearchDlg::queryAliasesId: {
            // parameter1 carries a pointer to the window's alias map. The map is emptied first, so
            // after every query it holds exactly the owner's aliases and never duplicates from an
            // earlier query.
            auto* map = static_cast<CGlobalSearchDlg::AliasMap*>(event.parameter1().asPointer());
            map->removeAll();
            for (const CAlias& alias : aliases)
                map->add(alias);
            return true;
        }
        case CGlobalSearchDlg::openBrowserId:
            // takePayload takes the open-browser info out of the event; an event without one is
            // still handled but records nothing.
            if (auto info = event.takePayload<COpenBrowserInfo>())
                opened.push_back({std::string(info->Alias.System()), std::string(info->FileName), info->Line});
            return true;
        case CGlobalSearchDlg::searchClosedId:
            ++closed;
            return true;
        default:
            // Any other event returns false, so it goes on to the frame's normal handling.
            return false;
        }
    }
};

class GlobalSearchDlgTest : public ::testing::Test {
protected:
    // The global config and product name and version are saved before the body changes them. The
    // destructor restores them, so no case sees another's settings. Lists are read from lists/ and
    // unpacked under temp/ in the temporary directory, and the unpacker is real unzip with -o
    // (overwrite) and -d (target directory).
    GlobalSearchDlgTest() : m_saved(config), m_savedName(prgInfo.Name()), m_savedVersion(prgInfo.Version())
    {
        prgInfo.SetName("Vesk/2").SetVersion("1.0");
        config.SetBBSListPath((dir.dir() + "lists/").c_str());
        config.SetTempListPath((dir.dir() + "temp/").c_str());
        config.SetUnZIP("unzip -o %A %F -d %T");
        fs::create_directory(dir / "lists");
        fs::create_directory(dir / "source");
        fs::create_directory(dir / "temp");
    }
    ~GlobalSearchDlgTest() override
    {
        // The window may already have destroyed itself, for example after a close, so the handle
        // is checked first; processEvents then runs any deferred deletions before the settings are
        // restored.
        if (m_dialog.isValid())
            IWindow::windowWithHandle(m_dialog)->destroy();
        DialogDriver::processEvents();
        config = m_saved;
        prgInfo.SetName(m_savedName).SetVersion(m_savedVersion);
    }

    // A plain list ALPHA.LST and a zipped list BRAVO.ZIP with two members.
    void WriteLists()
    {
        dir.write("lists/ALPHA.LST", "NODELIST.ZIP  120K  Nodelist der Woche\r\n"
                                     "  Fortsetzung ohne Treffer\r\n"
                                     "NODEDIFF.ARJ   12K  Nodediff zur Liste\r\n"
                                     "OTHER.TXT      1K   nichts\r\n");
        dir.write("source/FILES1.TXT", "GAMES.ZIP  1K  Spiele\r\nNODEVIEW.ZIP  3K  Anzeige\r\n");
        dir.write("source/FILES2.TXT", "NODE.ZIP  2K  Gr\x84" "\xE1" "e\r\n");
        // BRAVO.ZIP is made with the real zip program from inside source/, so its members are
        // stored as FILES1.TXT and FILES2.TXT with no folder.
        const ProgramResult zip = RunProgram(dir / "source", {"zip", "-q", "../lists/BRAVO.ZIP", "FILES1.TXT",
                                                              "FILES2.TXT"});
        ASSERT_EQ(zip.exitCode, 0) << zip.output;
        // Charlie's list does not exist. The search goes past it without a group or a message, and
        // Charlie is the last alias it visits.
        owner.aliases = {CAlias().SetSystem("Alpha").SetListName("ALPHA.LST").SetFidoAddr("2:2400/7"),
                         CAlias().SetSystem("Bravo").SetListName("BRAVO.ZIP").SetFidoAddr("2:2400/8"),
                         CAlias().SetSystem("Charlie").SetListName("MISSING.LST")};
    }

    CGlobalSearchDlg& open()
    {
        // The window is on the heap with auto-delete, so closing it deletes it. For that reason
        // only its handle is kept, and dialog() looks the window up again each time.
        auto* dialog = new CGlobalSearchDlg(&owner, &info);
        dialog->setAutoDeleteObject();
        dialog->show();
        m_dialog = dialog->handle();
        return *dialog;
    }
    CGlobalSearchDlg* dialog() const
    {
        // This returns null once the window is gone, which waitForEnd and the closing cases rely
        // on.
        return dynamic_cast<CGlobalSearchDlg*>(IWindow::windowWithHandle(m_dialog));
    }

    // Types the term, presses start and waits for the end of the search.
    void search(CGlobalSearchDlg& dialog, const char* term)
    {
        DialogDriver::setText(dialog, CGlobalSearchDlg::termFieldId, term);
        DialogDriver::press(dialog, CGlobalSearchDlg::startButtonId);
        // Pressing start sets the searching state at once, before any worker result arrives; a
        // failed ASSERT here ends only this helper.
        ASSERT_TRUE(dialog.IsSearching());
        waitForEnd();
    }
    void waitForEnd()
    {
        QElapsedTimer timer;
        timer.start();
        // Results come back as events, so the loop keeps processing them for up to 20 seconds. It
        // also stops as soon as the window has closed itself.
        while (dialog() && dialog()->IsSearching() && timer.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // This fails if the window still exists and is searching after the 20 seconds.
        ASSERT_FALSE(dialog() && dialog()->IsSearching());
    }

    QListWidget* results(const CGlobalSearchDlg& dialog) const
    {
        return qobject_cast<QListWidget*>(DialogDriver::control(dialog, CGlobalSearchDlg::resultListId));
    }
    std::vector<std::string> lines(const CGlobalSearchDlg& dialog) const
    {
        std::vector<std::string> texts;
        QListWidget* list = results(dialog);
        for (int row = 0; row < list->count(); ++row)
            texts.emplace_back(FromQString(list->item(row)->text()));
        return texts;
    }
    bool enabled(const CGlobalSearchDlg& dialog, unsigned long id) const
    {
        return DialogDriver::control(dialog, id)->isEnabled();
    }
    void selectLine(CGlobalSearchDlg& dialog, int row) const
    {
        DialogDriver::selectItem(dialog, CGlobalSearchDlg::resultListId, row);
    }
    // Releases a mouse button over a line of the results, as the user does
    // after pressing it there.
    void releaseOver(CGlobalSearchDlg& dialog, int row, Qt::MouseButton button) const
    {
        QListWidget* list = results(dialog);
        // A press and then a release at the row's centre are sent to the viewport, in viewport
        // coordinates, because a list widget receives its mouse events there.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), button,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &release);
    }
    // Archives are unpacked into a G$ folder under temp/; when it is absent, the search has
    // removed what it unpacked.
    bool temporaryDirectoryGone() const { return !fs::exists(dir / "temp" / "G$"); }

    TempDir dir;
    OwnerFrame owner;
    CSearchInfo info;

private:
    // m_saved is copied in the initializer list, before the constructor body changes config.
    CConfig m_saved;
    IString m_savedName;
    IString m_savedVersion;
    // A handle rather than a pointer, since the window can delete itself while the fixture still
    // exists.
    IWindowHandle m_dialog;
};

const std::vector<std::string> nodeResults = {
    "Alpha [ALPHA.LST]:",
    "  0     : NODELIST.ZIP  120K  Nodelist der Woche",
    "  2     : NODEDIFF.ARJ   12K  Nodediff zur Liste",
    "",
    "Bravo [FILES1.TXT]:",
    "  1     : NODEVIEW.ZIP  3K  Anzeige",
    "",
    "Bravo [FILES2.TXT]:",
    "  0     : NODE.ZIP  2K  Gr\x84\xE1" "e",
};

TEST_F(GlobalSearchDlgTest, OpensWithTheOwnersAliasesAndOptions)
{
    WriteLists();
    // Only term 0 appears in the field. The flags hold useRegExpr without ignoreCase, so both the
    // regular expression button and exact case are checked.
    info.SetTerm(0, "node").SetTerm(1, "second").SetOp(CSearchInfo::opAND).SetErrors(0).SetFlags(
        CSearchInfo::useRegExpr | CSearchInfo::fileNames);
    CGlobalSearchDlg& dialog = open();
    // The title is built from the product name and version that the constructor set.
    EXPECT_EQ(dialog.text(), IString("[Vesk/2 v1.0] Globale Suche"));
    EXPECT_EQ(DialogDriver::text(dialog, CGlobalSearchDlg::termFieldId), IString("node"));
    EXPECT_TRUE(DialogDriver::isChecked(dialog, CGlobalSearchDlg::regularExpressionButtonId));
    EXPECT_TRUE(DialogDriver::isChecked(dialog, CGlobalSearchDlg::exactCaseBoxId));
    EXPECT_TRUE(DialogDriver::isChecked(dialog, CGlobalSearchDlg::fileNamesBoxId));
    // Before any search there are no results to write and nothing to stop, so only start is
    // enabled.
    EXPECT_FALSE(enabled(dialog, CGlobalSearchDlg::protocolButtonId));
    EXPECT_FALSE(enabled(dialog, CGlobalSearchDlg::stopButtonId));
    EXPECT_TRUE(enabled(dialog, CGlobalSearchDlg::startButtonId));
    // The window got the owner's three aliases through queryAliasesId while it opened.
    ASSERT_EQ(dialog.Aliases().numberOfElements(), 3u);
    EXPECT_EQ(dialog.Aliases().elementAtPosition(1).System(), IString("Alpha"));
}

TEST_F(GlobalSearchDlgTest, ControlsAndOptionsMoveBothWays)
{
    struct Case {
        const char* name;
        int flags;
        int errors;
        unsigned long radio;
        bool exactCase;
        bool fileNames;
    };
    const Case cases[] = {
        {"plain, case ignored", CSearchInfo::ignoreCase, 0, CGlobalSearchDlg::plainButtonId, false, false},
        {"approximate with two errors", CSearchInfo::ignoreCase, 2, CGlobalSearchDlg::approximateButtonId, false,
         false},
        {"regular expression, exact case, names", CSearchInfo::useRegExpr | CSearchInfo::fileNames, 0,
         CGlobalSearchDlg::regularExpressionButtonId, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh options and opens its own window, which is destroyed at the
        // end of the loop.
        info = CSearchInfo();
        info.SetTerm(0, "term").SetFlags(c.flags).SetErrors(c.errors);
        CGlobalSearchDlg& shown = open();
        EXPECT_TRUE(DialogDriver::isChecked(shown, c.radio));
        EXPECT_EQ(DialogDriver::isChecked(shown, CGlobalSearchDlg::exactCaseBoxId), c.exactCase);
        EXPECT_EQ(DialogDriver::isChecked(shown, CGlobalSearchDlg::fileNamesBoxId), c.fileNames);

        // Back again after the options were changed elsewhere: only term 1,
        // the flags and the errors come from the controls.
        info.SetTerm(0, "").SetTerm(2, "third").SetOp(CSearchInfo::opNAND).SetFlags(CSearchInfo::useSoundex).SetErrors(
            7);
        // The options were changed after opening: term 0 was emptied, term 2 and the operator set,
        // and the flags and errors replaced. ReadData then writes term 0, the flags and the errors
        // back from the controls and leaves term 2 and the operator as set here.
        shown.ReadData();
        EXPECT_EQ(info.Term(0), IString("term"));
        EXPECT_EQ(info.Term(2), IString("third"));
        EXPECT_EQ(info.Op(), CSearchInfo::opNAND);
        // The flags read back equal the case's flags, so the radio buttons and check boxes map
        // them without loss; ignoreCase, for instance, comes back from an unchecked exact case
        // box.
        EXPECT_EQ(info.Flags(), c.flags);
        EXPECT_EQ(info.Errors(), c.errors);
        shown.destroy();
        DialogDriver::processEvents();
    }
}

TEST_F(GlobalSearchDlgTest, HitsOfPlainAndZippedListsAreListedByAliasAndFile)
{
    WriteLists();
    CGlobalSearchDlg& dialog = open();
    search(dialog, "node");
    EXPECT_EQ(lines(dialog), nodeResults);
    // At the end, the alias text shows Charlie, the last alias visited. The path text still shows
    // BRAVO.ZIP, the last list that was actually opened.
    EXPECT_EQ(DialogDriver::text(dialog, CGlobalSearchDlg::stateTextId), IString("Suche beendet."));
    EXPECT_EQ(DialogDriver::text(dialog, CGlobalSearchDlg::aliasTextId), IString("Charlie"));
    EXPECT_EQ(DialogDriver::text(dialog, CGlobalSearchDlg::pathTextId), IString((dir.dir() + "lists/BRAVO.ZIP").c_str()));
    for (unsigned long id : {CGlobalSearchDlg::startButtonId, CGlobalSearchDlg::protocolButtonId,
                             CGlobalSearchDlg::selectListsButtonId})
        EXPECT_TRUE(enabled(dialog, id)) << id;
    EXPECT_FALSE(enabled(dialog, CGlobalSearchDlg::stopButtonId));
    // Once the search has ended, the unpacked members are gone.
    EXPECT_TRUE(temporaryDirectoryGone());

    // Drawn by the window: headers dark red, the selected line on pale grey,
    // the rest on white.
    QListWidget* list = results(dialog);
    // Row 1 is made current, so its background must take the selection colour before the viewport
    // is grabbed.
    list->setCurrentRow(1);
    DialogDriver::processEvents();
    const QImage shown = list->viewport()->grab().toImage();
    // A screenshot is saved only when the environment variable names a directory.
    if (const char* shots = std::getenv("VESK_SCREENSHOT_DIR"))
        dialog.widget()->grab().save(QString("%1/global-search-47.png").arg(shots));
    // This turns a named colour into the packed RGB value that is compared with pixels masked to
    // 24 bits.
    auto rgb = [](IColor::Color color) { return IColor(color).asRGBLong(); };
    // Text is smoothed: its pixels lie between the ink and the background.
    auto pixelsWhere = [&](int row, const std::function<bool(QRgb)>& test) {
        const QRect rect = list->visualItemRect(list->item(row));
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                count += test(shown.pixel(x, y));
        return count;
    };
    // A pixel counts as reddish when red is more than 60 above both green and blue, and as dark
    // when all three are below 100. These margins let smoothed edge pixels count.
    auto reddish = [](QRgb p) { return qRed(p) > qGreen(p) + 60 && qRed(p) > qBlue(p) + 60; };
    auto dark = [](QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; };
    auto edgeOf = [&](int row) {
        const QRect rect = list->visualItemRect(list->item(row));
        // A pixel just inside the row's right edge, where no text reaches, gives the background;
        // the alpha byte is masked off.
        return shown.pixel(rect.right() - 1, rect.center().y()) & 0xFFFFFF;
    };
    // Header row 0 has red ink and hit row 2 has dark ink with no red. Selected row 1 is pale grey
    // at the edge, while header row 0 and empty row 3 stay white.
    EXPECT_GT(pixelsWhere(0, reddish), 0);
    EXPECT_EQ(pixelsWhere(2, reddish), 0);
    EXPECT_GT(pixelsWhere(2, dark), 0);
    EXPECT_EQ(edgeOf(1), rgb(IColor::paleGray));
    EXPECT_EQ(edgeOf(0), rgb(IColor::white));
    EXPECT_EQ(edgeOf(3), rgb(IColor::white));
}

// Thousands of hits are all listed, and the list shows the last one when the
// search has ended.
TEST_F(GlobalSearchDlgTest, EveryOneOfManyHitsIsListedAndTheLastIsShown)
{
    // Every line matches, so the list holds one header plus 3000 hits, 3001 rows, and the last hit
    // is at row index hits.
    constexpr int hits = 3000;
    std::string many;
    for (int line = 0; line < hits; ++line)
        many += "NODE" + std::to_string(line) + ".ZIP  1K  text\r\n";
    dir.write("lists/MANY.LST", many);
    owner.aliases = {CAlias().SetSystem("Many").SetListName("MANY.LST")};
    CGlobalSearchDlg& dialog = open();
    search(dialog, "node");
    QListWidget* list = results(dialog);
    ASSERT_EQ(list->count(), hits + 1);
    EXPECT_EQ(FromQString(list->item(hits)->text()), "  2999  : NODE2999.ZIP  1K  text");
    // After the end, the list is scrolled so that the last row is in view and the first row is
    // not.
    EXPECT_TRUE(list->viewport()->rect().intersects(list->visualItemRect(list->item(hits))));
    EXPECT_FALSE(list->viewport()->rect().intersects(list->visualItemRect(list->item(0))));
}

// A term that could match no line starts nothing; a regular expression that
// does not compile is said so rather than searched through every list.
TEST_F(GlobalSearchDlgTest, ATermThatCanMatchNothingStartsNothing)
{
    WriteLists();
    CGlobalSearchDlg& dialog = open();
    // A first search fills the results, so the cases can show that a refused start leaves them as
    // they were.
    search(dialog, "node");
    struct Case {
        const char* term;
        unsigned long radio;
        const char* shown;  // null: no message
    };
    // An empty plain term starts nothing and shows no message. "NODE[" as a regular expression
    // does not compile, so one message box appears and is answered OK.
    const Case cases[] = {
        {"", CGlobalSearchDlg::plainButtonId, nullptr},
        {"NODE[", CGlobalSearchDlg::regularExpressionButtonId,
         "Der Suchbegriff ist kein g\x81ltiger regul\x84rer Ausdruck."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        DialogDriver::setChecked(dialog, c.radio);
        DialogDriver::setText(dialog, CGlobalSearchDlg::termFieldId, c.term);
        DialogDriver driver;
        // The answer is registered only when a message is expected; otherwise seen() must stay
        // empty.
        if (c.shown)
            driver.answerMessageBox(IMessageBox::ok);
        DialogDriver::press(dialog, CGlobalSearchDlg::startButtonId);
        EXPECT_FALSE(dialog.IsSearching());
        EXPECT_TRUE(enabled(dialog, CGlobalSearchDlg::startButtonId));
        EXPECT_FALSE(enabled(dialog, CGlobalSearchDlg::stopButtonId));
        EXPECT_EQ(lines(dialog), nodeResults);
        ASSERT_EQ(driver.seen().size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(driver.seen()[0].text, IString(c.shown));
        }
    }

    // The same expression is fine where it is not one.
    DialogDriver::setChecked(dialog, CGlobalSearchDlg::plainButtonId);
    // In plain mode "NODE[" is literal text that no line contains, so the search runs and lists
    // nothing.
    search(dialog, "NODE[");
    EXPECT_TRUE(lines(dialog).empty());
}

TEST_F(GlobalSearchDlgTest, ASearchStartedRightAfterTheEndReplacesTheResults)
{
    WriteLists();
    CGlobalSearchDlg& dialog = open();
    search(dialog, "node");
    // Each of the three searches starts right after the previous one ended. Each replaces the
    // results rather than adding to them, and removes the unpacked folder again.
    EXPECT_TRUE(temporaryDirectoryGone());
    search(dialog, "node");
    EXPECT_EQ(lines(dialog), nodeResults);
    EXPECT_TRUE(temporaryDirectoryGone());
    search(dialog, "spiele");
    EXPECT_EQ(lines(dialog), (std::vector<std::string>{"Bravo [FILES1.TXT]:", "  0     : GAMES.ZIP  1K  Spiele"}));
    EXPECT_TRUE(temporaryDirectoryGone());
}

TEST_F(GlobalSearchDlgTest, TheProtocolIsTheResultListInCodePageLinesEndedByCrLf)
{
    WriteLists();
    CGlobalSearchDlg& dialog = open();
    search(dialog, "node");
    const fs::path protocol = dir / "SUCHE.TXT";
    // The answer picks this path in the file dialog that the protocol button opens.
    answerFileDialog([&](QFileDialog* files) { chooseFile(files, QString::fromStdString(protocol.string())); });
    DialogDriver::press(dialog, CGlobalSearchDlg::protocolButtonId);
    std::string expected;
    // The protocol holds every result line, empty ones included, each ended by CR LF.
    for (const std::string& line : nodeResults)
        expected += line + "\r\n";
    EXPECT_EQ(ReadFileBytes(protocol), expected);
    // The high bytes of the FILES2.TXT line reach the file as the same bytes that are in the list.
    EXPECT_NE(expected.find("Gr\x84\xE1" "e\r\n"), std::string::npos);

    // A second search: the protocol holds its results only, once the user
    // agreed to replace the file.
    search(dialog, "spiele");
    // The file now exists, so saving asks a question box first, and Yes is clicked. Both answers
    // are registered before the press, which runs both dialogs modally.
    answerModalDialog<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    answerFileDialog([&](QFileDialog* files) { chooseFile(files, QString::fromStdString(protocol.string())); });
    DialogDriver::press(dialog, CGlobalSearchDlg::protocolButtonId);
    EXPECT_EQ(ReadFileBytes(protocol), "Bravo [FILES1.TXT]:\r\n  0     : GAMES.ZIP  1K  Spiele\r\n");

    // Cancel writes nothing.
    answerFileDialog([](QFileDialog* files) { files->reject(); });
    DialogDriver::press(dialog, CGlobalSearchDlg::protocolButtonId);
    EXPECT_EQ(ReadFileBytes(protocol), "Bravo [FILES1.TXT]:\r\n  0     : GAMES.ZIP  1K  Spiele\r\n");
}

// A protocol the user asked for and did not get is said so, and nothing is
// written anywhere.
TEST_F(GlobalSearchDlgTest, AProtocolThatCannotBeWrittenIsReported)
{
    WriteLists();
    CGlobalSearchDlg& dialog = open();
    search(dialog, "node");
    struct Case {
        const char* why;
        std::string chosen;
        const char* shown;
    };
    // A path in a directory that does not exist, and a name with a character the program's code
    // page cannot hold. Each must produce exactly one message box.
    const Case cases[] = {
        {"directory missing", dir.dir() + "missing/SUCHE.TXT", "Die Datei kann nicht geschrieben werden."},
        {"name the code page cannot hold", dir.dir() + "Euro\xE2\x82\xAC.TXT",
         "Der Dateiname enth\x84lt Zeichen, die das Programm nicht darstellen kann."},
    };
    // The entries of the temporary directory are counted before the cases and again after, to show
    // that no file was created.
    const auto before = std::distance(fs::directory_iterator(dir.dir()), fs::directory_iterator());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        answerFileDialog([&](QFileDialog* files) { chooseFile(files, QString::fromStdString(c.chosen)); });
        DialogDriver driver;
        driver.answerMessageBox(IMessageBox::ok);
        DialogDriver::press(dialog, CGlobalSearchDlg::protocolButtonId);
        DialogDriver::processEvents();
        ASSERT_EQ(driver.seen().size(), 1u);
        EXPECT_TRUE(driver.seen()[0].isMessageBox);
        EXPECT_NE(driver.seen()[0].text.indexOf(c.shown), 0u) << driver.seen()[0].text;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.dir()), fs::directory_iterator()), before);
}

TEST_F(GlobalSearchDlgTest, TheSelectionNarrowsTheAliasesAndCancelRestoresThemAll)
{
    WriteLists();
    CGlobalSearchDlg& dialog = open();
    {
        // Each driver lives only in its block, so its answers and records do not carry over to the
        // next press.
        DialogDriver driver;
        driver.answerDialog([](IFrameWindow& choose) {
            // Row 1 of the sorted alias list is Bravo; after OK, only that alias remains in the
            // window's map.
            DialogDriver::selectItem(choose, CAliasListDlg::listBoxId, 1);
            DialogDriver::press(choose, DID_OK);
        });
        DialogDriver::press(dialog, CGlobalSearchDlg::selectListsButtonId);
        ASSERT_EQ(driver.seen().size(), 1u);
        EXPECT_EQ(driver.seen()[0].id, aliasListDialogId);
    }
    ASSERT_EQ(dialog.Aliases().numberOfElements(), 1u);
    EXPECT_EQ(dialog.Aliases().elementAtPosition(1).System(), IString("Bravo"));
    search(dialog, "node");
    // Searching only Bravo lists just its two groups: nodeResults from its fifth line on.
    EXPECT_EQ(lines(dialog), std::vector<std::string>(nodeResults.begin() + 4, nodeResults.end()));

    {
        DialogDriver driver;
        // Cancel in the selection dialog gives the window all three aliases again.
        driver.answerDialog([](IFrameWindow& choose) { DialogDriver::press(choose, DID_CANCEL); });
        DialogDriver::press(dialog, CGlobalSearchDlg::selectListsButtonId);
    }
    EXPECT_EQ(dialog.Aliases().numberOfElements(), 3u);

    // OK with nothing selected: no alias, and a search ends at once empty.
    {
        DialogDriver driver;
        // OK with nothing selected leaves the map empty rather than restoring it, and a search
        // then ends at once without unpacking anything.
        driver.answerDialog([](IFrameWindow& choose) { DialogDriver::press(choose, DID_OK); });
        DialogDriver::press(dialog, CGlobalSearchDlg::selectListsButtonId);
    }
    EXPECT_TRUE(dialog.Aliases().isEmpty());
    search(dialog, "node");
    EXPECT_TRUE(lines(dialog).empty());
    EXPECT_TRUE(temporaryDirectoryGone());
}

TEST_F(GlobalSearchDlgTest, OpeningALinePostsItsPlace)
{
    WriteLists();
    CGlobalSearchDlg& dialog = open();
    search(dialog, "node");
    struct Case {
        int row;
        bool posts;
        const char* system;
        const char* fileName;
        long line;
    };
    const Case cases[] = {
        {2, true, "Alpha", "ALPHA.LST", 2},
        {4, true, "Bravo", "FILES1.TXT", -1},  // a header line
        {8, true, "Bravo", "FILES2.TXT", 0},
        {3, false, "", "", 0},                 // the empty line between groups
    };
    QListWidget* list = results(dialog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        owner.opened.clear();
        selectLine(dialog, c.row);
        // Emitting itemActivated directly stands in for a double click. The place arrives at the
        // owner as an event, so events are processed before checking.
        emit list->itemActivated(list->item(c.row));
        DialogDriver::processEvents();
        ASSERT_EQ(owner.opened.size(), c.posts ? 1u : 0u);
        if (!c.posts)
            continue;
        EXPECT_EQ(owner.opened[0].system, c.system);
        EXPECT_EQ(owner.opened[0].fileName, c.fileName);
        EXPECT_EQ(owner.opened[0].line, c.line);
    }

    // Enter in the results opens the line; it does not start a search.
    owner.opened.clear();
    selectLine(dialog, 1);
    list->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    DialogDriver::processEvents();
    EXPECT_FALSE(dialog.IsSearching());
    ASSERT_EQ(owner.opened.size(), 1u);
    EXPECT_EQ(owner.opened[0].line, 0);

    // While a search runs, opening only beeps.
    owner.opened.clear();
    // Start begins a new search while the old results are still shown; activating a row during it
    // posts nothing.
    DialogDriver::press(dialog, CGlobalSearchDlg::startButtonId);
    selectLine(dialog, 0);
    emit list->itemActivated(list->item(0));
    DialogDriver::processEvents();
    EXPECT_TRUE(owner.opened.empty());
    waitForEnd();

    // The place carries its own copy of the alias: the window and its
    // results may be gone before the message arrives.
    selectLine(dialog, 8);
    emit list->itemActivated(list->item(8));
    dialog.destroy();
    DialogDriver::processEvents();
    ASSERT_EQ(owner.opened.size(), 1u);
    EXPECT_EQ(owner.opened[0].system, "Bravo");
    EXPECT_EQ(owner.opened[0].line, 0);
}

// Members of one name in two folders of an archive are two groups, each
// shown by the member's own name, and each opens its member by the name the
// archive stores it under.
TEST_F(GlobalSearchDlgTest, HitsInFoldersOfAnArchiveOpenTheirOwnMember)
{
    // The same member name, FILES.TXT, goes into an east and a west folder, each with a line
    // naming its folder.
    for (const char* folder : {"east", "west"}) {
        fs::create_directories(dir / "source" / folder);
        dir.write(std::string("source/") + folder + "/FILES.TXT", std::string("NODE.ZIP  2K  ") + folder + "\r\n");
    }
    const ProgramResult zip =
        RunProgram(dir / "source", {"zip", "-q", "../lists/BRAVO.ZIP", "east/FILES.TXT", "west/FILES.TXT"});
    ASSERT_EQ(zip.exitCode, 0) << zip.output;
    owner.aliases = {CAlias().SetSystem("Bravo").SetListName("BRAVO.ZIP")};
    CGlobalSearchDlg& dialog = open();
    search(dialog, "node");
    // Headers show the bare member name, so the two groups look alike; the names that get opened
    // keep their folder.
    EXPECT_EQ(lines(dialog), (std::vector<std::string>{"Bravo [FILES.TXT]:", "  0     : NODE.ZIP  2K  east", "",
                                                       "Bravo [FILES.TXT]:", "  0     : NODE.ZIP  2K  west"}));
    QListWidget* list = results(dialog);
    for (const int row : {0, 1, 3, 4}) {
        SCOPED_TRACE(row);
        owner.opened.clear();
        selectLine(dialog, row);
        emit list->itemActivated(list->item(row));
        DialogDriver::processEvents();
        ASSERT_EQ(owner.opened.size(), 1u);
        // Rows 0 and 1 belong to the east group and rows 3 and 4 to the west group, and headers
        // open their member as hit lines do.
        EXPECT_EQ(owner.opened[0].fileName, row < 3 ? "east/FILES.TXT" : "west/FILES.TXT");
    }
}

TEST_F(GlobalSearchDlgTest, TheRightButtonOverAFileLineRequestsThatFile)
{
    WriteLists();
    // Request files are written to an out folder in the temporary directory.
    UseTemporaryOutbound(dir);
    CGlobalSearchDlg& dialog = open();
    search(dialog, "node");

    // A header line and the empty line request nothing.
    for (int row : {0, 3}) {
        DialogDriver driver;
        releaseOver(dialog, row, Qt::RightButton);
        DialogDriver::processEvents();
        EXPECT_TRUE(driver.seen().empty()) << row;
    }

    DialogDriver driver;
    // The request dialog is answered OK, and then the message box that follows is answered OK.
    driver.answerDialog([](IFrameWindow& request) { DialogDriver::press(request, DID_OK); })
        .answerMessageBox(IMessageBox::ok);
    releaseOver(dialog, 2, Qt::RightButton);
    DialogDriver::processEvents();
    ASSERT_FALSE(driver.seen().empty());
    EXPECT_EQ(driver.seen()[0].id, requestDialogId);
    // The request for Alpha's address 2:2400/7 is named from net 2400 and node 7 as four hex
    // digits each, 0960 and 0007. It holds the name from row 2, NODEDIFF.ARJ.
    const std::string request = ReadFileBytes(dir / "out" / "09600007.req");
    EXPECT_EQ(request, "NODEDIFF.ARJ\r\n");
}

TEST_F(GlobalSearchDlgTest, AClosingDuringTheSearchWaitsForTheWorker)
{
    // Many members, each unpacked by its own unzip: the search takes a while.
    std::vector<std::string> argv = {"zip", "-q", "../lists/MANY.ZIP"};
    // Each of the 60 members is unpacked by its own unzip run, which keeps the search busy long
    // enough to close during it.
    for (int member = 0; member < 60; ++member) {
        const std::string name = "M" + std::to_string(member) + ".TXT";
        dir.write("source/" + name, "NODE" + std::to_string(member) + ".ZIP  1K  text\r\n");
        argv.push_back(name);
    }
    ASSERT_EQ(RunProgram(dir / "source", argv).exitCode, 0);
    owner.aliases = {CAlias().SetSystem("Many").SetListName("MANY.ZIP")};

    CGlobalSearchDlg& dialog = open();
    DialogDriver::setText(dialog, CGlobalSearchDlg::termFieldId, "node");
    DialogDriver::press(dialog, CGlobalSearchDlg::startButtonId);
    ASSERT_TRUE(dialog.IsSearching());
    // Two closes during the search: the window stays open until the worker's end arrives, and it
    // then closes once.
    dialog.sendEvent(WM_CLOSE);
    dialog.sendEvent(WM_CLOSE);
    ASSERT_NE(this->dialog(), nullptr);  // open until the worker's end arrives
    EXPECT_EQ(owner.closed, 0);
    waitForEnd();
    DialogDriver::processEvents();
    EXPECT_EQ(this->dialog(), nullptr);
    // Despite two WM_CLOSE events, the owner hears of the end exactly once.
    EXPECT_EQ(owner.closed, 1);
    EXPECT_TRUE(temporaryDirectoryGone());

    // Destroyed outright while searching: the worker is stopped and waited for.
    CGlobalSearchDlg& second = open();
    DialogDriver::setText(second, CGlobalSearchDlg::termFieldId, "node");
    DialogDriver::press(second, CGlobalSearchDlg::startButtonId);
    // destroy during a search stops the worker and waits for it, so the owner is told and the
    // unpacked folder is gone right after.
    second.destroy();
    DialogDriver::processEvents();
    EXPECT_EQ(owner.closed, 2);
    EXPECT_TRUE(temporaryDirectoryGone());
}

// An unpacker that never ends holds up neither the search nor the window:
// Stop ends it and the search, and so does closing the window, which then
// goes.
TEST_F(GlobalSearchDlgTest, StopAndClosingEndAnUnpackerThatNeverEnds)
{
    dir.write("source/FILES1.TXT", "NODE.ZIP  1K  text\r\n");
    ASSERT_EQ(RunProgram(dir / "source", {"zip", "-q", "../lists/BRAVO.ZIP", "FILES1.TXT"}).exitCode, 0);
    owner.aliases = {CAlias().SetSystem("Bravo").SetListName("BRAVO.ZIP")};
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "stop");
        TempDir programDir;
        // A program that never ends, in its own directory, is put in place of unzip, so unpacking
        // hangs.
        const HangingProgram unpacker(programDir);
        config.SetUnZIP((unpacker.command() + " %A %F %T").c_str());
        const int closedBefore = owner.closed;
        CGlobalSearchDlg& dialog = open();
        DialogDriver::setText(dialog, CGlobalSearchDlg::termFieldId, "node");
        DialogDriver::press(dialog, CGlobalSearchDlg::startButtonId);
        // The wait lasts until the unpacker runs, so Stop or the close arrives in the middle of
        // unpacking.
        ASSERT_TRUE(unpacker.waitUntilRunning());
        if (closing)
            dialog.sendEvent(WM_CLOSE);
        else
            DialogDriver::press(dialog, CGlobalSearchDlg::stopButtonId);
        waitForEnd();
        DialogDriver::processEvents();
        // The hung unpacker process must be gone within a second after Stop or the close.
        EXPECT_TRUE(unpacker.goneWithin(std::chrono::seconds(1)));
        // A close removes the window, while Stop leaves it open; the open window is then destroyed
        // here before the next round.
        EXPECT_EQ(this->dialog() == nullptr, closing);
        EXPECT_EQ(owner.closed - closedBefore, closing ? 1 : 0);
        EXPECT_TRUE(temporaryDirectoryGone());
        if (!closing)
            dialog.destroy();
        DialogDriver::processEvents();
    }
}

}  // namespace
