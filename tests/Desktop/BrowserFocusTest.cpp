// The browser's keys after its dialogs, menus and searches: keys typed on the
// X server's keyboard must reach the list again once a dialog has ended,
// without a click into the list first. With the settings' default the
// browser is left out of the task bar, and openbox then gives it the focus
// back after a dialog only when the program asks for it.

#include "DesktopWait.h"
#include "XKeyboard.h"

#include "ListFixtures.h"
#include "TempDir.h"

#include "Alias.h"
#include "BrowserWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class BrowserFocusTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir.write("FILES.TXT", NumberedLines(500));
        m_window = new CBrowserWindow((m_dir / "FILES.TXT").c_str(), &m_alias, IRectangle(100, 100, 800, 700), nullptr, 50,
                                      IWindow::desktopWindow(), nullptr);
        m_window->setAutoDeleteObject();
        m_view = m_window->View();
        m_window->show();
        m_window->setFocus();
        ASSERT_TRUE(WaitForFrame(m_window->widget()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_view->Navigator()->Reader().Finished(); }, 30000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_view->CursorLine() == 0; }));
    }
    void TearDown() override
    {
        m_window->destroy();
        QTest::qWait(0);
    }

    // The browser's list has the keyboard.
    std::function<bool()> listHasFocus()
    {
        return [this] { return XKeyboard::nothingModal() && XKeyboard::hasFocus(m_view->widget()); };
    }

    TempDir m_dir;
    CAlias m_alias;
    CBrowserWindow* m_window = nullptr;
    CBrowser* m_view = nullptr;
};

// What stands in front of the browser while a step types into it.
enum class Front { dialog, messageBox, menu, menuBar };

bool IsInFront(Front front)
{
    if (front == Front::menu)
        return QApplication::activePopupWidget() != nullptr;
    if (front == Front::menuBar)
        return QApplication::activePopupWidget() == nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || QApplication::activeWindow() != modal || !QApplication::focusWidget() ||
        QApplication::focusWidget()->window() != modal)
        return false;
    return (qobject_cast<QMessageBox*>(modal) != nullptr) == (front == Front::messageBox);
}

const char* Name(Front front)
{
    switch (front) {
    case Front::dialog: return "a dialog with the focus";
    case Front::messageBox: return "a message box with the focus";
    case Front::menu: return "a menu";
    case Front::menuBar: return "the menu closed, its title still marked in the menu bar";
    }
    return "";
}

}  // namespace

TEST_F(BrowserFocusTest, AfterEachDialogSearchAndMenuTheNextKeyReachesTheList)
{
    struct Answer {
        Front front;
        QStringList keys;
    };
    struct Case {
        const char* what;
        QStringList keys;             // typed into the list
        std::vector<Answer> answers;  // typed into what they open, in turn
        long line;                    // the cursor line afterwards, before one more Down
    };
    // The list holds "Line 0" to "Line 499"; each case starts where the one before left the cursor.
    const Case cases[] = {
        {"a search from the dialog", {"ctrl+f"}, {{Front::dialog, {"type", "Line 42"}}, {Front::dialog, {"Return"}}}, 42},
        {"the next hit", {"F5"}, {}, 420},
        {"the go-to-line dialog", {"ctrl+g"}, {{Front::dialog, {"type", "10"}}, {Front::dialog, {"Return"}}}, 9},
        {"the search dialog cancelled", {"ctrl+f"}, {{Front::dialog, {"Escape"}}}, 10},
        {"a search without a hit", {"ctrl+f"},
         {{Front::dialog, {"type", "nirgends"}}, {Front::dialog, {"Return"}}, {Front::messageBox, {"Return"}}}, 11},
        {"the bookmark dialog", {"ctrl+m"}, {{Front::dialog, {"Escape"}}}, 12},
        {"the area titles without a header definition", {"ctrl+t"}, {{Front::messageBox, {"Return"}}}, 13},
        {"the request list", {"ctrl+l"}, {{Front::dialog, {"Escape"}}}, 14},
        {"a menu of the menu bar", {"alt+s"}, {{Front::menu, {"Escape"}}, {Front::menuBar, {"Escape"}}}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XKeyboard keyboard;
        keyboard.then("the list to have the focus", listHasFocus(), c.keys);
        for (const Answer& answer : c.answers)
            keyboard.then(Name(answer.front), [front = answer.front] { return IsInFront(front); }, answer.keys);
        const long line = c.line;
        keyboard.then("the list to have the focus back",
                      [this, line] { return m_view->CursorLine() == line && listHasFocus()(); }, {"Down"});
        ASSERT_TRUE(keyboard.run()) << keyboard.failure();
        ASSERT_TRUE(QTest::qWaitFor([this, line] { return m_view->CursorLine() == line + 1; }))
            << "the Down key did not reach the list; the cursor is on line " << m_view->CursorLine();
    }
}
