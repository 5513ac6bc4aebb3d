// F1 in each dialog of the program, opened as the program opens it: the
// dialog's own help panel shows above the dialog and has the keyboard, and
// Escape gives the keyboard back to the control that had it. A dialog whose
// work runs on a thread shows while that work is held: the lines it reads by
// the browser's navigator lock, a copy until it is let go, an unpacker that
// sleeps until the dialog ends it.

#include "DesktopWait.h"
#include "HelpOnScreen.h"
#include "ScreenPicture.h"
#include "X11Client.h"
#include "XKeyboard.h"

#include "AliasFixtures.h"
#include "ArchiveFixtures.h"
#include "ListFixtures.h"
#include "MainWindowFixture.h"
#include "NodelistSettings.h"

#include "AliasContainer.h"
#include "AliasContainerObj.h"
#include "AliasListDlg.h"
#include "ArcListDlg.h"
#include "AutoRequestDlg.h"
#include "BrowserExitDlg.h"
#include "BrowserWindow.h"
#include "FileCopyDlg.h"
#include "FileFoundDlg.h"
#include "GlobalChangesDlg.h"
#include "Magic.h"
#include "MagicDlg.h"
#include "PrgStartDlg.h"
#include "RegionsDlg.h"
#include "SearchProgressDlg.h"
#include "TitleReaderDlg.h"

#include "IHelpWindow.h"
#include "WindowData.h"
#include "WindowMessages.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <semaphore>

namespace {

constexpr unsigned long setupDialogId = 23;
constexpr unsigned long userPagePanel = 10025;

// The main window's and the browser's commands that open dialogs.
enum : unsigned long {
    cmdNewAlias = 102,
    cmdGlobalSearch = 106,
    cmdFind = 107,
    cmdNodeLookup = 108,
    cmdRequestList = 110,
    cmdRequest = 111,
    cmdGotoLine = 114,
    cmdDefineHeader = 118,
    cmdTitleList = 119,
    cmdBookmark = 120,
    cmdAddManually = 124,
    cmdColors = 127,
    cmdFont = 128,
    cmdSetup = 200,
    cmdProductInfo = 905,
};

// A file copy that waits, once started, until it is let go.
class HeldCopy : public CFileCopyDlg {
public:
    using CFileCopyDlg::CFileCopyDlg;
    ~HeldCopy() override
    {
        release();
        Stop(1);
    }
    void release() { m_go.release(); }
    int Run() override
    {
        m_go.acquire();
        return CFileCopyDlg::Run();
    }

private:
    std::binary_semaphore m_go{0};
};

// The top-level window of the dialog with this id while it is on the screen.
QWidget* DialogWindow(unsigned long id)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && WindowData::idOf(window) == id)
            return window;
    }
    return nullptr;
}

// The window is the active one, for Qt and for the window manager.
bool Active(const QWidget* window)
{
    return window && QApplication::activeWindow() == window && IsActiveWindow(window);
}

class DialogHelpTest : public NodelistSettings, public MainWindowTest {
protected:
    void SetUp() override
    {
        writeNodelist({{"2:240/5301", "Nordlicht BBS", "Kiel", "Hein Bloed", "49-431-1", "CM,XA"}});
        m_program.write("FILES.TXT", NumberedLines(500));
        CAlias alias = MakeAlias("Nordlicht BBS", "2:240/5301", (m_program / "FILES.TXT").c_str());
        alias.SetAreaHdr(CAreaHeader().SetStartCol(0).SetEndCol(6).SetHeaderText("Line 1"));
        m_aliases.add(alias);
        WriteAliasFile(m_program / "ALIAS.DAT", {alias});
        ZooWriter zoo;
        // Two members, so that the picker stays open whether or not it unpacks a single one at once.
        zoo.add({"FILES.TXT", "Line 0\n"});
        zoo.add({"NEW.TXT", "Line 0\n"});
        std::ofstream(m_program / "FILES.ZOO", std::ios::binary) << zoo.bytes();
        m_magic.SetMailbox("Nordlicht BBS").SetFileName("FILES");

        open();
        m_window->setFocus();
        ASSERT_TRUE(WaitForFrame(m_window->widget()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return list().IsLoaded() && list().CurrentRecord(); }));
        command(m_window.get(), 101);
        ASSERT_TRUE(QTest::qWaitFor([this] { return browser() && Active(browser()->widget()); }));
        m_view = browser()->View();
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_view->Navigator()->Reader().Finished(); }, 30000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_view->CursorLine() == 0; }));
        m_view->RequestMap().add(CRequestItem().SetFileName("NODELIST.Z01").SetFileSize(120000));
    }

    CAliasContainer& list() const { return *static_cast<CAliasContainer*>(m_window->client()); }
    CBrowserWindow* browser() const
    {
        const CAliasContainerObj* record = list().CurrentRecord();
        return record ? dynamic_cast<CBrowserWindow*>(IWindow::windowWithHandle(record->BrowserHandle())) : nullptr;
    }
    // Issues a command as its menu item does, once the event loop runs.
    static void command(IWindow* frame, unsigned long id)
    {
        frame->postEvent(WM_COMMAND, IEventParameter1(id), IEventParameter2(CMDSRC_MENU, 0));
    }

    struct Case {
        const char* what;
        unsigned long dialog;
        // Opens the dialog from the event loop and returns when it has ended.
        std::function<void()> open;
        // The window that has the keyboard before and after: the browser, else the main window.
        bool fromBrowser;
        // Lets the dialog's held work go, after which the dialog ends by itself;
        // without it, Escape ends the dialog.
        std::function<void()> release = {};
        // 0: the dialog's own panel, 10000 plus its id.
        unsigned long panel = 0;
    };

    // F1 in the control that has the keyboard when the dialog opens; then
    // Escape in the help, and the dialog ended.
    void expectHelp(const Case& c)
    {
        SCOPED_TRACE(c.what);
        const IHelpWindow* help = IHelpWindow::helpWindow(m_window.get());
        ASSERT_NE(help, nullptr);
        const unsigned long id = c.dialog;
        const unsigned long panel = c.panel ? c.panel : 10000 + id;
        // As the user clicks into the window to use its command.
        QWidget* before = c.fromBrowser ? browser()->widget() : m_window->widget();
        ASSERT_TRUE(WaitForActive(before));
        QPointer<QWidget> dialog;
        QPointer<QWidget> control;
        auto helpInFront = [help, panel, &dialog] { return help->shownPanel() == panel && HelpInFrontOf(dialog); };

        XKeyboard keyboard;
        keyboard
            .act("the window before the dialog to be active", [before] { return Active(before); },
                 [open = c.open] { QTimer::singleShot(0, open); })
            .then("the dialog to have the keyboard",
                  [&] {
                      dialog = DialogWindow(id);
                      if (!Active(dialog))
                          return false;
                      QWidget* focus = QApplication::focusWidget();
                      control = focus && focus->window() == dialog ? focus : dialog.data();
                      return true;
                  },
                  {"F1"})
            .act("its help above it, with the keyboard", helpInFront,
                 [id] { SaveScreen(("help-over-dialog-" + std::to_string(id)).c_str()); })
            .then("its help above it, with the keyboard", helpInFront, {"Escape"});
        if (c.release)
            keyboard.act("the control to have the keyboard back", [&] { return HasKeyboardBackFromHelp(control); },
                         c.release);
        else
            keyboard.then("the control to have the keyboard back", [&] { return HasKeyboardBackFromHelp(control); },
                          {"Escape"});
        keyboard.act("the dialog to be gone", [id] { return !DialogWindow(id); }, [] {})
            .act("the window before it to be active again", [before] { return Active(before); }, [] {});
        EXPECT_TRUE(keyboard.run()) << keyboard.failure();
    }

    ISortedMap<CAlias, CAlias> m_aliases;
    CMagic m_magic;
    IString m_member;
    CBrowser* m_view = nullptr;
};

}  // namespace

TEST_F(DialogHelpTest, F1InEachDialogShowsItsPanelAboveItAndEscapeGivesTheKeyboardBack)
{
    CBrowserWindow* frame = browser();
    CBrowser* view = m_view;
    IWindow* main = m_window.get();
    std::optional<CNavigatorLock> linesHeld;
    ISortedMap<CAreaTitle, IString> titles;
    ISequence<IString> regions;
    regions.addAsLast("Ortszone");
    std::unique_ptr<HeldCopy> copy;
    long searchLine = 0;

    const Case cases[] = {
        {"the node lookup", 10, [main] { command(main, cmdNodeLookup); }, false},
        {"the search", 11, [frame] { command(frame, cmdFind); }, true},
        {"the alias dialog", 12, [main] { command(main, cmdNewAlias); }, false},
        {"the go-to-line dialog", 16, [frame] { command(frame, cmdGotoLine); }, true},
        {"the request item", 17, [frame] { command(frame, cmdAddManually); }, true},
        {"the request list", 18, [frame] { command(frame, cmdRequestList); }, true},
        {"the area header", 19, [frame] { command(frame, cmdDefineHeader); }, true},
        {"the request", 20, [frame] { command(frame, cmdRequest); }, true},
        {"the search running",
         CSearchProgressDlg::dialogId,
         [&] {
             linesHeld.emplace(*view->Navigator());
             CSearchInfo info;
             info.SetTerm(0, "Line 4");
             CSearchProgressDlg dialog(info, view->Navigator(), &searchLine, view, 0);
             dialog.showModally();
             // Ended otherwise (a failed step cancels it), the dialog waits for its search.
             linesHeld.reset();
         },
         true,
         [&] { linesHeld.reset(); }},
        {"the archive contents",
         CArcListDlg::dialogId,
         [this, main] {
             auto* picker = new CArcListDlg((m_program / "FILES.ZOO").c_str(), ftZoo, &m_member, main);
             picker->setAutoDeleteObject();
             picker->showModally();
         },
         false},
        // The notebook answers with the help of the page on top.
        {"the setup notebook", setupDialogId, [main] { command(main, cmdSetup); }, false, {}, userPagePanel},
        {"the unpacker running",
         CPrgStartDlg::dialogId,
         [this] {
             CPrgStartDlg starter({"sleep", "600"}, m_program.dir().c_str(), &list(), 1);
             starter.setAutoDeleteObject(false);
             starter.setDestroyOnClose(true);
             starter.showModally();
         },
         false},
        {"the product information", 34, [main] { command(main, cmdProductInfo); }, false},
        {"the area titles", 36, [frame] { command(frame, cmdTitleList); }, true},
        {"the area-title scan",
         CTitleReaderDlg::dialogId,
         [&] {
             linesHeld.emplace(*view->Navigator());
             (new CTitleReaderDlg(view->Navigator(), view->Alias()->AreaHdr(), &titles, view))->showModally();
             linesHeld.reset();
         },
         true,
         [&] { linesHeld.reset(); }},
        {"the auto-request list", 38, [this, main] { CAutoRequestDlg(&m_aliases, main).showModally(); }, false},
        {"an auto request", 39, [this, main] { (new CMagicDlg(m_magic, &m_aliases, main))->showModally(); }, false},
        {"the bookmarks", 41, [frame] { command(frame, cmdBookmark); }, true},
        {"the bulk change", CGlobalChangesDlg::dialogId,
         [view] { CGlobalChangesDlg(&view->RequestMap(), view).showModally(); }, true},
        {"the browser's colours", 45, [frame] { command(frame, cmdColors); }, true},
        {"the global search", 47, [main] { command(main, cmdGlobalSearch); }, false},
        {"the alias selection",
         CAliasListDlg::dialogId,
         [this, main] {
             CAliasListDlg dialog(main, &m_aliases);
             dialog.setAutoDeleteObject(false);
             dialog.showModally();
         },
         false},
        {"the regions",
         49,
         [&regions, main] {
             CRegionsDlg dialog(regions, main);
             dialog.setAutoDeleteObject(false);
             dialog.showModally();
         },
         false},
        {"the browser's exit question", CBrowserExitDlg::dialogId,
         [view] { CBrowserExitDlg(*view->Alias(), &view->RequestMap(), view).showModally(); }, true},
        {"a file found locally",
         CFileFoundDlg::dialogId,
         [this, view] {
             CRoster::Result found;
             found.name = "files.txt";
             found.directory = m_program.dir().c_str();
             found.size = 4990;
             CFileFoundDlg(found, "Die Dateiliste", view).showModally();
         },
         true},
        {"the file copy",
         CFileCopyDlg::dialogId,
         [&] {
             copy = std::make_unique<HeldCopy>((m_program / "FILES.TXT").c_str(), (m_program / "COPY.TXT").c_str(), view);
             copy->showModally();
         },
         true,
         [&] { copy->release(); }},
        {"the font", 53, [frame] { command(frame, cmdFont); }, true},
    };
    for (const Case& c : cases)
        expectHelp(c);
}
