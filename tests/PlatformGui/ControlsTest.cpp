/*
 * Exercises the control wrappers against dialog 900 from the tests' resource library. Each test
 * wraps controls of that dialog by their template ids. It then drives them through the wrapper or
 * through Qt events and checks either the wrapper's view of the state or the handler callbacks it
 * records. The Sampler fixture owns the dialog and a second frame window. Its helpers first give
 * the dialog the keyboard and then lend it to the other window, so the focus tests can show that
 * nothing arrives while the dialog is inactive. The log handlers record each event as a string, so
 * one EXPECT checks both order and content.
 */
#include "DialogDriver.h"
#include "ICheckBox.h"
#include "IComboBox.h"
#include "IEntryField.h"
#include "IFocusHandler.h"
#include "IFrameWindow.h"
#include "IKeyboardHandler.h"
#include "IListBox.h"
#include "IMultiLineEdit.h"
#include "IObserver.h"
#include "INumericSpinButton.h"
#include "IRadioButton.h"
#include "IResourceLibrary.h"
#include "ISelectHandler.h"

#include "CodePage437.h"
#include "IException.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A dialog of the tests' own resource library with one control of each kind.
class Sampler : public testing::Test {
protected:
    static const IResourceLibrary& library()
    {
        // A function-local static, loaded once and kept alive past every fixture, because each
        // dialog is built from an IResourceId given its address.
        static const IResourceLibrary tests("GuiTests");
        return tests;
    }

    // Each control the tests wrap refers to this dialog by one of the template's ids.
    Sampler() : dialog(IResourceId(900, &library()), IWindow::desktopWindow(), nullptr, IFrameWindow::dialogResource) {}

    // Shows the dialog as the active window, with the keyboard in control.
    void showWithKeyboardIn(QWidget* control)
    {
        dialog.show();
        // The window is made active before the control takes focus, and processEvents flushes the
        // queued show, activation and focus events so the handlers see them before the test goes
        // on.
        QApplication::setActiveWindow(dialog.widget());
        control->setFocus();
        DialogDriver::processEvents();
    }

    // Another window takes the keyboard, and the dialog gets it back.
    void lendKeyboard()
    {
        other.show();
        DialogDriver::processEvents();
        // The other window takes the activation here. The assert proves the swap happened: without
        // it, an expectation of "nothing while another window has the keyboard" would prove
        // nothing.
        QApplication::setActiveWindow(other.widget());
        DialogDriver::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), other.widget());
        QApplication::setActiveWindow(dialog.widget());
        DialogDriver::processEvents();
    }

    IFrameWindow dialog;
    // A plain frame window with id 1, used only to take activation away from the dialog.
    IFrameWindow other{1};
};

// Logs selected and enter events with their control id and returns true from both.
class SelectLog : public ISelectHandler {
public:
    std::vector<std::string> seen;

protected:
    bool selected(IControlEvent& event) override
    {
        seen.push_back("selected " + std::to_string(event.controlId()));
        return true;
    }
    bool enter(IControlEvent& event) override
    {
        seen.push_back("enter " + std::to_string(event.controlId()));
        return true;
    }
};

}  // namespace

TEST_F(Sampler, AComboBoxKeepsTypedTextBesideItsListAndRefusesAnIndexItDoesNotHave)
{
    IComboBox combo(902, &dialog);
    // Text set before the list is filled matches no item, so the selection stays notFound.
    combo.setText("38400");
    for (const char* rate : {"2400", "9600", "14400"})
        combo.addAsLast(rate);
    EXPECT_EQ(combo.text(), "38400") << "filling the list keeps the typed text";
    EXPECT_EQ(combo.selection(), IComboBox::notFound);

    // Selecting index 1 copies that item's text, 9600, into the entry field.
    combo.select(1);
    EXPECT_EQ(combo.text(), "9600");
    EXPECT_EQ(combo.selection(), 1);
    // Index 3 is one past the last of three items, so select throws and selection 1 remains.
    EXPECT_THROW(combo.select(3), IInvalidParameter);
    EXPECT_EQ(combo.selection(), 1) << "a failed select changes nothing";

    combo.setItemHandle(2, 1234);
    EXPECT_EQ(combo.itemHandle(2), 1234u);
    // Limit 3 cuts "123456" to "123". That text matches no item, so the selection is cleared to
    // notFound.
    combo.setLimit(3);
    combo.setText("123456");
    EXPECT_EQ(combo.text(), "123");
    EXPECT_EQ(combo.selection(), IComboBox::notFound);

    // 903 is a drop-down list: setting an item's text, here "FrontDoor", selects that item, index
    // 1.
    IComboBox list(903, &dialog);
    list.addAsLast("Binkley");
    EXPECT_EQ(list.selection(), IComboBox::notFound) << "a drop-down list starts without a selection";
    list.addAsLast("FrontDoor");
    list.setText("FrontDoor");
    EXPECT_EQ(list.selection(), 1);
    list.removeAll();
    EXPECT_EQ(list.count(), 0u);
}

TEST_F(Sampler, AComboBoxKeepsTypedTextThatBeginsLikeAnItem)
{
    IComboBox combo(902, &dialog);
    combo.addAsLast("12000");
    dialog.show();
    QApplication::setActiveWindow(dialog.widget());
    // The cast only succeeds if 902 is a QComboBox, and it must be editable for lineEdit() to give
    // the field the keys go to.
    auto* box = qobject_cast<QComboBox*>(combo.widget());
    ASSERT_NE(box, nullptr);
    box->setFocus();
    DialogDriver::processEvents();
    // keyClicks types the four characters one at a time, the way that would trigger completion
    // against the item "12000".
    QTest::keyClicks(box->lineEdit(), "1200");
    EXPECT_EQ(combo.text(), "1200") << "no item completes what the user types";
}

TEST_F(Sampler, SpinButtonsCheckBoxesRadioButtonsAndTextFields)
{
    INumericSpinButton spin(904, &dialog);
    spin.setRange(1, 100);
    // 250 lies above the range 1..100 and is clamped to 100 rather than rejected.
    spin.spinTo(250);
    EXPECT_EQ(spin.value(), 100);
    spin.spinTo(42);
    EXPECT_EQ(spin.value(), 42);
    EXPECT_EQ(spin.lower(), 1);
    EXPECT_EQ(spin.upper(), 100);

    ICheckBox check(906, &dialog);
    EXPECT_FALSE(check.isSelected());
    check.select();
    EXPECT_TRUE(check.isSelected());
    EXPECT_EQ(check.text(), Cp437("Prüfen"));

    IRadioButton first(907, &dialog);
    IRadioButton second(908, &dialog);
    // 907 and 908 behave as one group: selecting the second deselects the first, and deselect then
    // leaves neither selected.
    first.select();
    second.select();
    EXPECT_FALSE(first.isSelected());
    second.deselect();
    EXPECT_FALSE(second.isSelected());

    IEntryField password(901, &dialog);
    // The masking comes from the template of 901; the test never sets it.
    EXPECT_TRUE(password.isMasked());
    IMultiLineEdit lines(905, &dialog);
    lines.setText(Cp437("Zeile 1\nZeile 2 mit Ümlaut"));
    EXPECT_EQ(lines.text(), Cp437("Zeile 1\nZeile 2 mit Ümlaut"));
    lines.disableDataUpdate();
    EXPECT_FALSE(lines.isWriteable());
}

TEST_F(Sampler, SelectionsAndConfirmationsReachTheSelectHandlerOfTheDialog)
{
    IListBox list(909, &dialog);
    list.addAsLast("eins");
    list.addAsLast("zwei");
    IComboBox combo(903, &dialog);
    combo.addAsLast("drei");
    SelectLog log;
    // The handler is attached to the dialog, not to the controls, so it receives the events of
    // every control in it.
    log.handleEventsFor(&dialog);

    DialogDriver::selectItem(dialog, 909, 1);
    auto* listWidget = DialogDriver::control(dialog, 909);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers at once, so "enter 909" is logged before the next step.
    QApplication::sendEvent(listWidget, &enter);
    DialogDriver::selectItem(dialog, 903, 0);
    DialogDriver::setChecked(dialog, 906);

    // Selecting in the drop-down list 903 yields both selected and enter, while checking 906
    // yields only selected.
    EXPECT_EQ(log.seen, (std::vector<std::string>{"selected 909", "enter 909", "selected 903", "enter 903",
                                                  "selected 906"}));
}

TEST_F(Sampler, AFieldThatLosesTheFocusTellsTheFocusHandlerOfTheDialog)
{
    class FocusLog : public IFocusHandler {
    public:
        std::vector<std::string> seen;

    protected:
        bool gotFocus(IControlEvent& event) override
        {
            seen.push_back("got " + std::to_string(event.controlId()));
            return false;
        }
        bool lostFocus(IControlEvent& event) override
        {
            seen.push_back("lost " + std::to_string(event.controlId()));
            // Records which wrapper, if any, the losing control belongs to.
            windows.push_back(event.controlWindow());
            return false;
        }

    public:
        std::vector<IWindow*> windows;
    };
    IEntryField field(901, &dialog);
    FocusLog log;
    log.handleEventsFor(&dialog);
    // 909 is reached as a bare widget: no IListBox wraps it in this test.
    QWidget* list = DialogDriver::control(dialog, 909);
    showWithKeyboardIn(field.widget());
    // Drops the events produced while showing the dialog with the keyboard in 901.
    log.seen.clear();
    // Moving focus from 901 to the list produces "lost 901, got 909".
    list->setFocus();
    lendKeyboard();
    // Returning focus to 901 gives "lost 909, got 901"; lending the keyboard in between adds
    // nothing.
    field.widget()->setFocus();
    DialogDriver::processEvents();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"lost 901", "got 909", "lost 909", "got 901"}))
        << "nothing while another window has the keyboard";
    // controlWindow gives the field wrapper for 901 and nullptr for the unwrapped list.
    EXPECT_EQ(log.windows, (std::vector<IWindow*>{&field, nullptr})) << "909 has no object that wraps it";
}

TEST_F(Sampler, AFieldTellsItsObserversWhenItGainsOrLosesTheFocus)
{
    class FocusNotifications : public IObserver {
    public:
        std::vector<unsigned long> seen;

    protected:
        IObserver& dispatchNotificationEvent(const INotificationEvent& event) override
        {
            // Only focus notifications count; their data is 1 on gaining focus and 0 on losing it.
            if (event.is(IWindow::focusId))
                seen.push_back(event.eventData().asUnsignedLong());
            return *this;
        }
    };
    IEntryField field(901, &dialog);
    FocusNotifications observer;
    observer.handleNotificationsFor(field);
    QWidget* list = DialogDriver::control(dialog, 909);
    showWithKeyboardIn(list);
    observer.seen.clear();
    // The field gains focus here and reports 1. After lendKeyboard, moving focus to the list makes
    // it report 0.
    field.widget()->setFocus();
    lendKeyboard();
    list->setFocus();
    // With notifications off, the field's next focus change is not reported, so the log stays {1,
    // 0}.
    field.disableNotification();
    field.widget()->setFocus();
    DialogDriver::processEvents();
    EXPECT_EQ(observer.seen, (std::vector<unsigned long>{1, 0}))
        << "nothing while another window has the keyboard, nor while notifications are off";
}

TEST_F(Sampler, KeysReachTheKeyboardHandlerOfTheControlAsVirtualKeysOrCharacters)
{
    class Keys : public IKeyboardHandler {
    public:
        std::vector<std::string> seen;

    protected:
        bool virtualKeyPress(IKeyboardEvent& event) override
        {
            // Other virtual keys return false and stay unhandled by this handler.
            if (event.virtualKey() != IKeyboardEvent::deleteKey && event.virtualKey() != IKeyboardEvent::insert)
                return false;
            seen.push_back(event.virtualKey() == IKeyboardEvent::deleteKey ? "delete" : "insert");
            return true;
        }
        bool characterKeyPress(IKeyboardEvent& event) override
        {
            seen.push_back(std::string("char ") + event.character());
            return true;
        }
    };
    IListBox list(909, &dialog);
    list.addAsLast("eins");
    Keys keys;
    keys.handleEventsFor(&list);
    // Delete and Insert carry empty text and arrive as virtual keys. A carries "a" and arrives as
    // a character.
    for (auto [key, text] : {std::pair{Qt::Key_Delete, ""}, std::pair{Qt::Key_Insert, ""}, std::pair{Qt::Key_A, "a"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(list.widget(), &press);
    }
    EXPECT_EQ(keys.seen, (std::vector<std::string>{"delete", "insert", "char a"}));
    // The list still holds its one item after the Delete the handler took.
    EXPECT_EQ(list.count(), 1u);
}
