// The fields that tidy what the user typed when the user leaves them: the
// address field, the directory and file fields and the spin button. They are
// left when the keyboard moves to another control of their window; help, a
// message box or another window taking the keyboard for a while leaves the
// text, the cursor and the selection as the user had them.

#include "FidoAddrEntryField.h"
#include "HelpWindow.h"
#include "PathEntryField.h"

#include "TestControls.h"

#include "DialogDriver.h"
#include "IFrameWindow.h"
#include "IHelpWindow.h"
#include "IMessageBox.h"
#include "INumericSpinButton.h"
#include "KeyPress.h"
#include "TempDir.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A window the help table names, so that the help key shows a panel.
constexpr unsigned long frameWithHelp = 20;

constexpr unsigned long addressId = 101;
constexpr unsigned long directoryId = 102;
constexpr unsigned long fileId = 103;
constexpr unsigned long spinId = 104;
constexpr unsigned long nextId = 105;

struct FieldClass {
    const char* name;
    unsigned long id;
    // A text that tidying changes and what it becomes, and one that tidying
    // leaves as it is. "<dir>" stands for an existing directory, without its
    // final slash.
    const char* untidy;
    const char* tidied;
    const char* tidy;
};

const FieldClass fieldClasses[] = {
    {"address field", addressId, "5301", "2:240/5301", "2:240/5301"},
    {"directory field", directoryId, "<dir>", "<dir>/", "<dir>/"},
    {"file field", fileId, "<dir>/list.txt/", "<dir>/list.txt", "<dir>/list.txt"},
    {"spin button", spinId, "0070", "70", "70"},
};

enum class WayOut { help, messageBox, otherWindow };

const struct {
    WayOut way;
    const char* name;
} waysOut[] = {
    {WayOut::help, "help opened by F1 and closed by Escape"},
    {WayOut::messageBox, "a message box"},
    {WayOut::otherWindow, "another window activated"},
};

// What the user sees of a field: its text, where the cursor stands and what
// is selected.
struct Look {
    std::string text;
    int cursor;
    int selectionStart;
    std::string selected;
    bool operator==(const Look&) const = default;
};

void PrintTo(const Look& look, std::ostream* out)
{
    *out << '"' << look.text << "\" cursor " << look.cursor << " selected \"" << look.selected << "\" from "
         << look.selectionStart;
}

Look LookOf(const QLineEdit& edit)
{
    return {edit.text().toStdString(), edit.cursorPosition(), edit.selectionStart(),
            edit.selectedText().toStdString()};
}

void Activate(IFrameWindow& window)
{
    window.activate();
    QApplication::setActiveWindow(window.widget());
    DialogDriver::processEvents();
}

// One control of each class that tidies and a plain field after them, in a
// window with the program's help, and another window beside it.
class FieldTidyingTest : public testing::Test {
protected:
    FieldTidyingTest() : frame(frameWithHelp), other(1)
    {
        AddEntryField(frame, addressId);
        AddEntryField(frame, directoryId);
        AddEntryField(frame, fileId);
        auto* spin = new QSpinBox(frame.widget());
        spin->setProperty("id", static_cast<qulonglong>(spinId));
        spin->setGeometry(10, 100, 300, 25);
        AddEntryField(frame, nextId);
        address = std::make_unique<CFidoAddrEntryField>(addressId, &frame);
        address->SetBaseAddress("2:240/1");
        directory = std::make_unique<CPathEntryField>(directoryId, &frame, 0);
        file = std::make_unique<CPathEntryField>(fileId, &frame, 1);
        spinButton = std::make_unique<INumericSpinButton>(spinId, &frame);
        spinButton->setRange(0, 1000);
        other.show();
        frame.show();
        Activate(frame);
    }

    ~FieldTidyingTest() override { help.helpWindow()->hide(); }

    QWidget* control(const FieldClass& field) const { return DialogDriver::control(frame, field.id); }

    // The entry field that shows the control's text.
    QLineEdit* edit(const FieldClass& field) const
    {
        if (auto* spin = qobject_cast<QSpinBox*>(control(field)))
            return spin->findChild<QLineEdit*>();
        return qobject_cast<QLineEdit*>(control(field));
    }

    QString expand(const std::string& text) const
    {
        std::string expanded = text;
        if (const size_t at = expanded.find("<dir>"); at != std::string::npos)
            expanded.replace(at, 5, dir.dir().substr(0, dir.dir().size() - 1));
        return QString::fromStdString(expanded);
    }

    // Clicks into the field and types text over what it held.
    void type(const FieldClass& field, const char* text)
    {
        control(field)->setFocus(Qt::MouseFocusReason);
        DialogDriver::processEvents();
        ASSERT_TRUE(control(field)->hasFocus());
        edit(field)->selectAll();
        TypeKeys(expand(text));
        ASSERT_EQ(edit(field)->text(), expand(text));
    }

    // Takes the keyboard from the field's window and gives it back.
    void leaveAndReturn(WayOut way)
    {
        switch (way) {
        case WayOut::help:
            PressKey(Qt::Key_F1);
            ASSERT_NE(help.helpWindow()->shownPanel(), 0u);
            ASSERT_NE(QApplication::activeWindow(), frame.widget()) << "the help has the keyboard";
            PressKey(Qt::Key_Escape);
            break;
        case WayOut::messageBox:
            driver.answerMessageBox(IMessageBox::ok);
            IMessageBox(&frame).show("?", IMessageBox::okButton);
            DialogDriver::processEvents();
            break;
        case WayOut::otherWindow:
            Activate(other);
            ASSERT_EQ(QApplication::activeWindow(), other.widget());
            Activate(frame);
            break;
        }
    }

    TempDir dir;
    // Answers the message boxes; any other, such as a question of a field
    // tidied when it should not have been, is cancelled and counted.
    DialogDriver driver;
    IFrameWindow frame;
    IFrameWindow other;
    CHelpWindow help{&frame, 1};
    std::unique_ptr<CFidoAddrEntryField> address;
    std::unique_ptr<CPathEntryField> directory;
    std::unique_ptr<CPathEntryField> file;
    std::unique_ptr<INumericSpinButton> spinButton;
};

}  // namespace

TEST_F(FieldTidyingTest, TheKeyboardLeavingTheWindowLeavesTextCursorAndSelection)
{
    for (const FieldClass& field : fieldClasses) {
        for (const auto& way : waysOut) {
            SCOPED_TRACE(std::string(field.name) + ", " + way.name);
            QLineEdit* shown = edit(field);
            type(field, field.untidy);
            const QString typed = expand(field.untidy);

            shown->setSelection(1, 2);
            const Look selected = LookOf(*shown);
            leaveAndReturn(way.way);
            ASSERT_TRUE(control(field)->hasFocus()) << "the keyboard is back in the field";
            EXPECT_EQ(LookOf(*shown), selected);

            shown->setCursorPosition(typed.size() - 2);
            const Look beforeEnd = LookOf(*shown);
            leaveAndReturn(way.way);
            ASSERT_TRUE(control(field)->hasFocus());
            EXPECT_EQ(LookOf(*shown), beforeEnd);
            PressKey(Qt::Key_7, "7");
            EXPECT_EQ(shown->text().toStdString(), QString(typed).insert(typed.size() - 2, '7').toStdString())
                << "typed at the cursor";
            // A text that leaving the field has nothing to ask about.
            shown->setText(expand(field.tidy));
        }
    }
    EXPECT_EQ(driver.unexpected(), 0u);
}

TEST_F(FieldTidyingTest, TabTidiesAndATidyTextKeepsItsCursor)
{
    for (const FieldClass& field : fieldClasses) {
        SCOPED_TRACE(field.name);
        QLineEdit* shown = edit(field);

        type(field, field.untidy);
        PressKey(Qt::Key_Tab);
        EXPECT_FALSE(control(field)->hasFocus());
        EXPECT_EQ(shown->text().toStdString(), expand(field.tidied).toStdString());

        type(field, field.tidy);
        const QString tidy = expand(field.tidy);
        shown->setCursorPosition(tidy.size() - 2);
        PressKey(Qt::Key_Tab);
        EXPECT_FALSE(control(field)->hasFocus());
        EXPECT_EQ(shown->text().toStdString(), tidy.toStdString());
        EXPECT_EQ(shown->cursorPosition(), tidy.size() - 2) << "nothing to tidy, so the cursor stays";
    }
    EXPECT_EQ(driver.unexpected(), 0u);
}
