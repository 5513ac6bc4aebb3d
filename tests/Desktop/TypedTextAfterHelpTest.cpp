// Fields that tidy what the user typed when the user leaves them, on the
// desktop: the request dialog's address and a directory of the settings'
// paths page. Help asked for halfway through typing is no leaving: when
// Escape gives the keyboard back, the text is as typed and the next key goes
// where the cursor was. Tab leaves the field, and tidies it.

#include "DesktopWait.h"
#include "SetupPageList.h"
#include "X11Client.h"
#include "XKeyboard.h"

#include "AliasFixtures.h"
#include "MainWindowFixture.h"

#include "Config.h"
#include "IHelpWindow.h"
#include "RequestDlg.h"
#include "WindowData.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// These ids are compared with WindowData::idOf of the dialog in front and of its line edits. A
// dialog or control whose id differs is never found, and the conditions that look for it stay
// false.
constexpr unsigned long requestDialogId = 20;
constexpr unsigned long requestSysopId = 121;
constexpr unsigned long requestAddressId = 227;
constexpr unsigned long setupDialogId = 23;
constexpr unsigned long listPathId = 260;

// The control with this id in the modal dialog in front, when it is the one with this id.
QLineEdit* FieldOfDialog(unsigned long dialogId, unsigned long fieldId)
{
    // Only the active modal dialog counts, and only once it is also the active window. A dialog
    // that is modal but has not yet got the keys from the window manager yields null.
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || WindowData::idOf(dialog) != dialogId || QApplication::activeWindow() != dialog)
        return nullptr;
    // Only a visible line edit with the id is taken, so a hidden control that carries the same id
    // is passed over.
    for (auto* field : dialog->findChildren<QLineEdit*>()) {
        if (WindowData::idOf(field) == fieldId && field->isVisible())
            return field;
    }
    return nullptr;
}

// The help shows as a top-level QTextBrowser. Null when none is visible, which the test uses both
// to see the help open and to see it gone after Escape.
QWidget* ShownHelp()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QTextBrowser*>(window) && window->isVisible())
            return window;
    }
    return nullptr;
}

class TypedTextAfterHelpTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // Only 2:240/1 is left as own address, so the expected 2:240/5301 does not depend on
        // whatever addresses the settings held before.
        config.MyAKA().removeAll();
        config.MyAKA().add(CFidoAddr("2:240/1"));
        open();
        // The main window must have the keys and a frame from the window manager before XKeyboard
        // sends anything, or the first keys could land elsewhere.
        m_window->setFocus();
        ASSERT_TRUE(WaitForFrame(m_window->widget()));
    }
    // The settings notebook stores its pages into the settings when it closes.
    void TearDown() override { config = m_savedConfig; }

    // Copied when the fixture is constructed, which happens before SetUp, so it holds the settings
    // without the address changes.
    CConfig m_savedConfig = config;
};

}  // namespace

TEST_F(TypedTextAfterHelpTest, EscapeFromTheHelpLeavesTheTextAsTypedAndTabTidiesIt)
{
    // Both dialogs use the main window's help. A nonzero shownPanel() later tells that F1 opened
    // it.
    const IHelpWindow* help = IHelpWindow::helpWindow(m_window.get());
    ASSERT_NE(help, nullptr);
    // Leaving the paths field appends a slash, so the tidied text is this plus "/".
    const QString directory = QString::fromStdString(m_program.path().string());
    CAlias alias = MakeAlias("Nordlicht BBS", "2:240/7");
    CRequestDlg::RequestMap items;
    // Nothing modal and the main window active: the state each case starts from, including after
    // the previous case closed its dialog.
    auto mainWindowActive = [this] {
        return XKeyboard::nothingModal() && QApplication::activeWindow() == m_window->widget();
    };

    struct Case {
        const char* what;
        std::function<void(XKeyboard&)> open;  // up to the field with the keyboard
        std::function<QLineEdit*()> field;
        QString typed;
        QString tidied;
    };
    const Case cases[] = {
        {"the request dialog's address",
         [&](XKeyboard& keyboard) {
             // Owned by the main window, whose help serves it.
             keyboard.act("the main window to be active", mainWindowActive, [&] {
                 // The dialog is built and shown from a zero timer, after this callback has
                 // returned, so the callback does not sit inside the modal dialog.
                 QTimer::singleShot(0, [&] { CRequestDlg(alias, &items, m_window.get()).showModally(); });
             });
             // Tab moves from the first field to the address field.
             keyboard.then("the request dialog in front with the keyboard in its first field",
                           [] { return XKeyboard::hasFocus(FieldOfDialog(requestDialogId, requestSysopId)); }, {"Tab"});
         },
         [] { return FieldOfDialog(requestDialogId, requestAddressId); }, "5301", "2:240/5301"},
        {"a directory of the paths page",
         [&](XKeyboard& keyboard) {
             // Three Downs select row 3 of the page list, the paths page. Tab then moves into its
             // directory field.
             keyboard.then("the main window to be active", mainWindowActive, {"ctrl+s"});
             keyboard.then("the notebook's page list", [] { return XKeyboard::hasFocus(SetupPageList()); },
                           {"Down", "Down", "Down"});
             keyboard.then("the paths page", [] { return SetupPageList() && SetupPageList()->currentRow() == 3; }, {"Tab"});
         },
         [] { return FieldOfDialog(setupDialogId, listPathId); }, directory, directory + "/"},
    };
    // Each case runs its own XKeyboard sequence. The values noted by the act callbacks are checked
    // before the run's result, so the EXPECTs show how far a failed sequence got.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto field = c.field;
        // Empty when the field is not found, so a dialog that is not yet there never matches the
        // typed text.
        auto text = [field] { return field() ? field()->text() : QString(); };
        const QString typed = c.typed;
        const QString tidied = c.tidied;
        QString beforeSeven, afterSeven;
        // Stays -1 when the field never got the keys back, which fails the first check below.
        int cursorAfterHelp = -1;
        XKeyboard keyboard;
        c.open(keyboard);
        // ctrl+a selects all, so the typed text replaces what the field held. Left twice then puts
        // the cursor two characters before the end, and F1 asks for help there.
        keyboard.then("the field to have the keyboard", [field] { return XKeyboard::hasFocus(field()); }, {"ctrl+a"})
            .then("the field's text selected",
                  [field] { return XKeyboard::hasFocus(field()) && field()->selectedText() == field()->text(); },
                  {"type", typed})
            .then("the text typed", [text, typed] { return text() == typed; }, {"Left", "Left", "F1"})
            .then("the help in front with the keyboard",
                  [help] { return help->shownPanel() != 0 && QApplication::activeWindow() == ShownHelp(); },
                  {"Escape"})
            .act("the field to have the keyboard back from the help",
                 [field] { return !ShownHelp() && XKeyboard::hasFocus(field()) && IsActiveWindow(field()->window()); },
                 [&] {
                     // Noted at the moment the field has the keys back, before any further key, so
                     // they show what Escape left.
                     cursorAfterHelp = field()->cursorPosition();
                     beforeSeven = field()->text();
                 })
            .then("the cursor noted", [] { return true; }, {"type", "7"})
            .act("the 7 typed", [&] { return text() != beforeSeven; }, [&] { afterSeven = text(); })
            .then("the text noted", [] { return true; }, {"BackSpace", "Tab"})
            .act("the field left for the next control and tidied",
                 [field, text, tidied] { return field() && !field()->hasFocus() && text() == tidied; },
                 [] { CloseFromTheDecoration(QApplication::activeModalWidget()); });
        const bool ran = keyboard.run();
        // For "5301" (size 4) the cursor must be at 2, between 53 and 01. The 7 then goes there,
        // giving 53701.
        EXPECT_EQ(cursorAfterHelp, typed.size() - 2) << "the cursor where the user left it";
        EXPECT_EQ(beforeSeven.toStdString(), typed.toStdString()) << "as typed";
        EXPECT_EQ(afterSeven.toStdString(), QString(typed).insert(typed.size() - 2, '7').toStdString());
        // Checked last, so the noted values are reported even when a later step failed.
        ASSERT_TRUE(ran) << keyboard.failure();
    }
}
