// The main window's keys after its dialogs, and the windows its commands
// open: each takes the focus, and the alias list has it back afterwards. The
// help stands above the window that asked for it, and gives the keyboard back.

#include "DesktopWait.h"
#include "HelpOnScreen.h"
#include "SetupPageList.h"
#include "X11Client.h"
#include "XKeyboard.h"

#include "AliasFixtures.h"
#include "ListFixtures.h"
#include "MainWindowFixture.h"

#include "AliasContainer.h"
#include "AliasContainerObj.h"
#include "BookmarkDlg.h"
#include "BrowserWindow.h"
#include "GotoLineDlg.h"
#include "RequestItemDlg.h"
#include "RequestListDlg.h"
#include "SearchDlg.h"
#include "TitleListDlg.h"
#include "ICommandHandler.h"
#include "IHelpWindow.h"
#include "WindowData.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

constexpr unsigned long globalSearchTermId = 363;
constexpr unsigned long browserViewId = 51;
constexpr int aliasCount = 12;
constexpr unsigned long setupDialogId = 23;
constexpr unsigned long nameFieldId = 256;
constexpr unsigned long userPagePanel = 10025;
constexpr unsigned long browserPanel = 11100;

class MainWindowFocusTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        m_program.write("FILES.TXT", NumberedLines(100));
        std::vector<CAlias> aliases;
        for (int i = 0; i < aliasCount; ++i) {
            aliases.push_back(MakeAlias(IString::format("System %02d", i), IString::format("2:240/%d", i + 1),
                                        (m_program / "FILES.TXT").c_str()));
            // "Line 1" and "Line 10" to "Line 19" head areas, for the area titles.
            aliases.back().SetAreaHdr(CAreaHeader().SetStartCol(0).SetEndCol(6).SetHeaderText("Line 1"));
        }
        WriteAliasFile(m_program / "ALIAS.DAT", aliases);
        open();
        m_window->setFocus();
        ASSERT_TRUE(WaitForFrame(m_window->widget()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return list().IsLoaded() && list().CurrentRecord(); }));
    }

    CAliasContainer& list() const { return *static_cast<CAliasContainer*>(m_window->client()); }
    long cursorRow() const
    {
        for (unsigned long i = 0; i < list().objectCount(); ++i) {
            if (list().Record(i) == list().CurrentRecord())
                return static_cast<long>(i);
        }
        return -1;
    }
    std::function<bool()> listHasFocus() const
    {
        return [this] { return XKeyboard::nothingModal() && XKeyboard::hasFocus(list().widget()); };
    }
    // One more Down must move the alias list's cursor from row to the next.
    void expectDownReachesTheList(long row)
    {
        XKeyboard keyboard;
        keyboard.then("the alias list to have the focus back", listHasFocus(), {"Down"});
        ASSERT_TRUE(keyboard.run()) << keyboard.failure();
        EXPECT_TRUE(QTest::qWaitFor([this, row] { return cursorRow() == row + 1; }))
            << "the Down key did not reach the alias list; the cursor is on row " << cursorRow();
    }
    CBrowserWindow* browserOf(const CAliasContainerObj* record) const
    {
        return record ? dynamic_cast<CBrowserWindow*>(IWindow::windowWithHandle(record->BrowserHandle())) : nullptr;
    }
    // The cursor line of the browser of record, -2 without a browser.
    std::function<long()> cursorLineOf(const CAliasContainerObj* record) const
    {
        return [this, record] {
            CBrowserWindow* browser = browserOf(record);
            return browser ? browser->View()->CursorLine() : -2;
        };
    }
    std::function<bool()> browserListHasFocus(const CAliasContainerObj* record) const
    {
        return [this, record] {
            CBrowserWindow* browser = browserOf(record);
            return browser && XKeyboard::nothingModal() && XKeyboard::hasFocus(browser->View()->widget());
        };
    }
    // Opens the browser of the current alias from the list with the keyboard,
    // as the user does, and moves its cursor to line 1.
    void openBrowser(CAliasContainerObj* record)
    {
        auto cursorLine = cursorLineOf(record);
        auto hasFocus = browserListHasFocus(record);
        XKeyboard open;
        open.then("the alias list to have the focus", listHasFocus(), {"ctrl+o"})
            .then("the browser's list to have the focus", [&] { return cursorLine() == 0 && hasFocus(); }, {"Down"});
        ASSERT_TRUE(open.run()) << open.failure();
        ASSERT_TRUE(QTest::qWaitFor([&] { return cursorLine() == 1; }));
    }
};

// The modal window in front is the dialog with this id, and it has the focus.
bool DialogInFront(unsigned long id)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && WindowData::idOf(modal) == id && QApplication::activeWindow() == modal &&
           QApplication::focusWidget() && QApplication::focusWidget()->window() == modal;
}

// The focus is on the control with this id in a window that is not the main window.
bool FocusOnControlOfAnotherWindow(unsigned long id, const QWidget* mainWindow)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && WindowData::idOf(focus) == id && QApplication::activeWindow() == focus->window() &&
           focus->window() != mainWindow;
}

// The control with this id on the page of the setup notebook that is on top.
QWidget* NotebookControl(unsigned long id)
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || WindowData::idOf(dialog) != setupDialogId)
        return nullptr;
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        if (WindowData::idOf(control) == id && control->isVisible())
            return control;
    }
    return nullptr;
}

}  // namespace

TEST_F(MainWindowFocusTest, TheGlobalSearchOpensActiveWithItsTermFieldFocusedAndTakesTheTypedText)
{
    QWidget* main = m_window->widget();
    XKeyboard keyboard;
    keyboard.then("the alias list to have the focus", listHasFocus(), {"ctrl+f"})
        .then("the search term field of the global search to have the focus",
              [main] { return FocusOnControlOfAnotherWindow(globalSearchTermId, main); }, {"type", "Nordlicht"});
    ASSERT_TRUE(keyboard.run()) << keyboard.failure();
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([field] { return field->text() == "Nordlicht"; })) << field->text().toStdString();
    EXPECT_FALSE(list().CurrentRecord()->IsBrowserOpen()) << "the keys went to the alias list";

    XKeyboard close;
    close.then("the global search to have the focus", [field] { return XKeyboard::hasFocus(field); }, {"Escape"});
    ASSERT_TRUE(close.run()) << close.failure();
    expectDownReachesTheList(0);
}

TEST_F(MainWindowFocusTest, ABrowserOpenedFromTheListTakesTheFocusAndGivesItBackWhenItCloses)
{
    CAliasContainerObj* record = list().CurrentRecord();
    XKeyboard keyboard;
    keyboard.then("the alias list to have the focus", listHasFocus(), {"ctrl+o"})
        .then("the browser's list to have the focus",
              [this, record] {
                  CBrowserWindow* browser = browserOf(record);
                  return browser && browser->View()->CursorLine() == 0 &&
                         XKeyboard::hasFocus(browser->View()->widget());
              },
              {"Down"})
        .then("the browser's cursor on its second line",
              [this, record] { return browserOf(record) && browserOf(record)->View()->CursorLine() == 1; }, {"F3"});
    ASSERT_TRUE(keyboard.run()) << keyboard.failure();
    ASSERT_TRUE(QTest::qWaitFor([record] { return !record->IsBrowserOpen(); }));
    expectDownReachesTheList(0);
}

TEST_F(MainWindowFocusTest, AfterEachDialogTheNextKeyReachesTheAliasList)
{
    config.SetNodelistType(2);  // no nodelist: the node lookup says so in a message box
    struct Case {
        const char* what;
        const char* key;
        bool messageBox;
    };
    const Case cases[] = {
        {"the alias dialog of a new alias", "Insert", false},
        {"the alias dialog of the current alias", "ctrl+e", false},
        {"the question before deleting an alias", "Delete", true},
        {"the node lookup without a nodelist", "ctrl+l", true},
        {"the setup notebook", "ctrl+s", false},
    };
    long row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool messageBox = c.messageBox;
        XKeyboard keyboard;
        keyboard.then("the alias list to have the focus", listHasFocus(), {c.key})
            .then(messageBox ? "a message box with the focus" : "a dialog with the focus",
                  [messageBox] {
                      QWidget* modal = QApplication::activeModalWidget();
                      return modal && QApplication::activeWindow() == modal &&
                             (qobject_cast<QMessageBox*>(modal) != nullptr) == messageBox;
                  },
                  {"Escape"});
        ASSERT_TRUE(keyboard.run()) << keyboard.failure();
        expectDownReachesTheList(row++);
    }
    EXPECT_EQ(list().objectCount(), static_cast<unsigned long>(aliasCount)) << "Escape kept every alias";
}

TEST_F(MainWindowFocusTest, TheDeleteKeyDeletesTheAliasWithTheCursorAndThePopUpMenuDiscardsTheSelectedOnes)
{
    struct Commands : ICommandHandler {
        std::vector<unsigned long> seen;
        bool command(ICommandEvent& event) override
        {
            seen.push_back(event.commandId());
            return false;
        }
    } commands;
    commands.handleEventsFor(m_window.get());
    auto* view = static_cast<QTreeView*>(list().widget());
    auto rowCentre = [view](int row) {
        return [view, row] { return view->viewport()->mapToGlobal(view->visualRect(view->model()->index(row, 0)).center()); };
    };
    auto questionShows = [] {
        QWidget* modal = QApplication::activeModalWidget();
        return qobject_cast<QMessageBox*>(modal) && QApplication::activeWindow() == modal;
    };

    XKeyboard keyboard;
    keyboard.then("the alias list to have the focus", listHasFocus(), {"Delete"})
        .then("the question before deleting", questionShows, {"Return"})
        // Two aliases selected with the mouse, and the pop-up menu of the second.
        .click("the alias list to have the focus", listHasFocus(), rowCentre(1), 1)
        .click("one alias selected by the click", [this] { return list().selectedObjects().size() == 1; }, rowCentre(3), 1,
               "ctrl")
        .click("two aliases selected", [this] { return list().selectedObjects().size() == 2; }, rowCentre(3), 3)
        .then("the pop-up menu", [] { return QApplication::activePopupWidget() != nullptr; }, {"v"})
        .then("the question about the first", questionShows, {"Return"})
        .then("the question about the second", questionShows, {"Return"});
    ASSERT_TRUE(keyboard.run()) << keyboard.failure();
    EXPECT_EQ(commands.seen, std::vector<unsigned long>{CMainWindow::cmdDelete})
        << "the Delete key is the main window's accelerator, the pop-up item the alias list's own command";
    std::vector<std::string> left;
    for (IContainerObject* record : list().objects())
        left.emplace_back(static_cast<CAliasContainerObj*>(record)->Alias().System());
    EXPECT_EQ(left, (std::vector<std::string>{"System 01", "System 03", "System 05", "System 06", "System 07",
                                              "System 08", "System 09", "System 10", "System 11"}));
}

TEST_F(MainWindowFocusTest, AfterEachDialogOfABrowserTheNextKeyReachesTheBrowserAndNotTheMainWindow)
{
    // A window manager that hands the focus on by its own rules when a dialog
    // ends may choose the main window, which stands behind the browser.
    CAliasContainerObj* record = list().CurrentRecord();
    auto cursorLine = cursorLineOf(record);
    auto browserHasFocus = browserListHasFocus(record);
    ASSERT_NO_FATAL_FAILURE(openBrowser(record));

    struct Case {
        const char* what;
        const char* key;       // typed into the browser
        unsigned long dialog;  // the dialog it opens
        QStringList answer;    // typed into the dialog
        long line;             // the browser's cursor line afterwards, before one more Down
    };
    // Each case starts where the one before left the cursor.
    const Case cases[] = {
        {"the bookmark dialog cancelled", "ctrl+m", CBookmarkDlg::dialogId, {"Escape"}, 1},
        {"the bookmark dialog confirmed", "ctrl+m", CBookmarkDlg::dialogId, {"Return"}, 2},
        {"the area titles", "ctrl+t", CTitleListDlg::dialogId, {"Escape"}, 3},
        {"the request list", "ctrl+l", CRequestListDlg::dialogId, {"Escape"}, 4},
        {"the go-to-line dialog", "ctrl+g", CGotoLineDlg::dialogId, {"5", "0", "Return"}, 49},
        {"the go-to-line dialog cancelled", "ctrl+g", CGotoLineDlg::dialogId, {"Escape"}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned long dialog = c.dialog;
        const long line = c.line;
        XKeyboard keyboard;
        keyboard.then("the browser's list to have the focus", browserHasFocus, {c.key})
            .then("the dialog with the focus", [dialog] { return DialogInFront(dialog); }, c.answer)
            .then("the browser's list to have the focus back", [&] { return cursorLine() == line && browserHasFocus(); },
                  {"Down"});
        ASSERT_TRUE(keyboard.run()) << keyboard.failure();
        ASSERT_TRUE(QTest::qWaitFor([&] { return cursorLine() == line + 1; }))
            << "the Down key did not reach the browser; its cursor is on line " << cursorLine();
    }
    EXPECT_EQ(cursorRow(), 0) << "the keys moved the main window's alias list";
}

TEST_F(MainWindowFocusTest, AfterEachMessageBoxOfABrowserOrItsDialogsTheKeysGoBackToTheWindowBeforeIt)
{
    // The box of a search without a hit follows the search's progress window
    // at once: the program may still be making the browser active again,
    // while the window manager has given the focus to the main window by its
    // own rules. The box must give the keys back to the browser, not to the
    // window that happened to have the focus. That depends on timing, so each
    // case runs several times.
    CAliasContainerObj* record = list().CurrentRecord();
    auto cursorLine = cursorLineOf(record);
    auto browserHasFocus = browserListHasFocus(record);
    ASSERT_NO_FATAL_FAILURE(openBrowser(record));

    constexpr unsigned long messageBox = 0;
    struct Answer {
        unsigned long front;  // the dialog in front, or the message box
        QStringList keys;
    };
    struct Case {
        const char* what;
        QStringList keys;  // typed into the browser
        std::vector<Answer> answers;
    };
    const Case cases[] = {
        {"a search without a hit",
         {"ctrl+f"},
         {{CSearchDlg::dialogId, {"type", "nirgends"}}, {CSearchDlg::dialogId, {"Return"}}, {messageBox, {"Return"}}}},
        // The refusal's box belongs to the desktop; the item dialog has the keys again after it.
        {"the request item dialog refusing an empty name",
         {"ctrl+l"},
         {{CRequestListDlg::dialogId, {"alt+n"}},
          {CRequestItemDlg::dialogId, {"Return"}},
          {messageBox, {"Return"}},
          {CRequestItemDlg::dialogId, {"Escape"}},
          {CRequestListDlg::dialogId, {"Escape"}}}},
    };
    constexpr int tries = 8;
    long line = 1;
    for (const Case& c : cases) {
        for (int i = 0; i < tries; ++i) {
            SCOPED_TRACE(testing::Message() << c.what << ", try " << i + 1);
            XKeyboard keyboard;
            keyboard.then("the browser's list to have the focus", browserHasFocus, c.keys);
            for (const Answer& answer : c.answers) {
                const unsigned long front = answer.front;
                keyboard.then(front == messageBox ? "a message box with the focus" : "the dialog with the focus",
                              [front] {
                                  if (front != messageBox)
                                      return DialogInFront(front);
                                  QWidget* modal = QApplication::activeModalWidget();
                                  return qobject_cast<QMessageBox*>(modal) && QApplication::activeWindow() == modal;
                              },
                              answer.keys);
            }
            keyboard.then("the browser's list to have the focus back",
                          [&] { return cursorLine() == line && browserHasFocus(); }, {"Down"});
            ASSERT_TRUE(keyboard.run()) << keyboard.failure();
            ASSERT_TRUE(QTest::qWaitFor([&] { return cursorLine() == line + 1; }))
                << "the Down key did not reach the browser; its cursor is on line " << cursorLine();
            ++line;
        }
    }
    EXPECT_EQ(cursorRow(), 0) << "the keys moved the main window's alias list";
}

TEST_F(MainWindowFocusTest, F1InTheSetupNotebookShowsThePagesHelpAboveItAndEscapeGivesTheKeyboardBack)
{
    // The notebook is modal: a help window that is not transient for it
    // stays beneath it, and cannot take the keyboard.
    const IHelpWindow* help = IHelpWindow::helpWindow(m_window.get());
    ASSERT_NE(help, nullptr);
    auto pageListHasFocus = [] { return DialogInFront(setupDialogId) && XKeyboard::hasFocus(SetupPageList()); };
    struct Case {
        const char* what;
        bool inNameField;  // else on the page list, where the keyboard is when the notebook opens
    };
    const Case cases[] = {{"the page list", false}, {"the Name field", true}};
    long row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::function<QWidget*()> control = [] { return static_cast<QWidget*>(SetupPageList()); };
        XKeyboard keyboard;
        keyboard.then("the alias list to have the focus", listHasFocus(), {"ctrl+s"});
        if (c.inNameField) {
            control = [] { return NotebookControl(nameFieldId); };
            keyboard.then("the page list to have the focus", pageListHasFocus, {"Tab"});
        }
        keyboard
            .then(c.inNameField ? "the Name field to have the focus" : "the page list to have the focus",
                  [control] { return DialogInFront(setupDialogId) && XKeyboard::hasFocus(control()); }, {"F1"})
            .then("the user page's help above the notebook, with the keyboard",
                  [help] {
                      return help->shownPanel() == userPagePanel && HelpInFrontOf(QApplication::activeModalWidget());
                  },
                  {"Escape"})
            .act("the notebook's control to have the keyboard back",
                 [control] { return DialogInFront(setupDialogId) && HasKeyboardBackFromHelp(control()); },
                 [] { CloseFromTheDecoration(QApplication::activeModalWidget()); });
        ASSERT_TRUE(keyboard.run()) << keyboard.failure();
        expectDownReachesTheList(row++);
    }
}

TEST_F(MainWindowFocusTest, TheBrowsersHelpGivesTheKeyboardBackToTheBrowserHoweverItIsClosed)
{
    // A window manager that hands the focus on by its own rules when a window
    // goes may choose the main window, which stands behind the browser.
    const IHelpWindow* help = IHelpWindow::helpWindow(m_window.get());
    ASSERT_NE(help, nullptr);
    CAliasContainerObj* record = list().CurrentRecord();
    auto cursorLine = cursorLineOf(record);
    auto browserHasFocus = browserListHasFocus(record);
    ASSERT_NO_FATAL_FAILURE(openBrowser(record));
    auto helpInFront = [this, help, record] {
        CBrowserWindow* browser = browserOf(record);
        return browser && help->shownPanel() == browserPanel && HelpInFrontOf(browser->widget());
    };

    struct Case {
        const char* what;
        QStringList keys;  // typed into the help; none: its decoration's close button
    };
    const Case cases[] = {
        {"Escape", {"Escape"}},
        {"Alt+F4", {"alt+F4"}},
        {"the close button of its decoration", {}},
    };
    long line = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XKeyboard keyboard;
        keyboard.then("the browser's list to have the focus", browserHasFocus, {"F1"});
        if (c.keys.isEmpty())
            keyboard.act("the browser's help above it, with the keyboard", helpInFront,
                         [] { CloseFromTheDecoration(ShownHelp()); });
        else
            keyboard.then("the browser's help above it, with the keyboard", helpInFront, c.keys);
        keyboard.then("the browser's list to have the keyboard back",
                      [&] {
                          CBrowserWindow* browser = browserOf(record);
                          return browser && cursorLine() == line && HasKeyboardBackFromHelp(browser->View()->widget());
                      },
                      {"Down"});
        ASSERT_TRUE(keyboard.run()) << keyboard.failure();
        ASSERT_TRUE(QTest::qWaitFor([&] { return cursorLine() == line + 1; }))
            << "the Down key did not reach the browser; its cursor is on line " << cursorLine();
        ++line;
    }
    EXPECT_EQ(cursorRow(), 0) << "the keys moved the main window's alias list";
}

TEST_F(MainWindowFocusTest, TabFromTheNotebooksPageListReachesTheFirstFieldOfThePageOnTop)
{
    // Each page's first control in its template; Shift+Tab leads back to the page list.
    struct Page {
        const char* what;
        unsigned long field;
    };
    const Page pages[] = {
        {"user", nameFieldId}, {"mailer", 258}, {"addresses", 119}, {"paths", 260},   {"unpackers", 274},
        {"charges", 119},      {"TIC areas", 119}, {"browser", 311}, {"options", 272},
    };
    const int count = static_cast<int>(std::size(pages));
    XKeyboard keyboard;
    keyboard.then("the alias list to have the focus", listHasFocus(), {"ctrl+s"});
    for (int i = 0; i < count; ++i) {
        const unsigned long field = pages[i].field;
        auto onPageList = [i] { return XKeyboard::hasFocus(SetupPageList()) && SetupPageList()->currentRow() == i; };
        keyboard
            .then(std::string("the page list to have the focus on the page ") + pages[i].what, onPageList, {"Tab"})
            .then(std::string("the first field of the page ") + pages[i].what + " to have the focus",
                  [field] {
                      QWidget* focus = QApplication::focusWidget();
                      return focus && focus == NotebookControl(field) && XKeyboard::hasFocus(focus);
                  },
                  {"shift+Tab"})
            .then(std::string("the page list to have the focus back from the page ") + pages[i].what, onPageList,
                  {i + 1 < count ? "Down" : "Escape"});
    }
    ASSERT_TRUE(keyboard.run()) << keyboard.failure();
    expectDownReachesTheList(0);
}
