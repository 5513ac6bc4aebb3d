/*
 * Tests CFidoAddrEntryField on a frame that holds two entry fields. Moving focus from the address
 * field to the second field makes the address field complete the typed text from its base address.
 * Address and adjustText compute a result without touching the field's own text. Most tests set a
 * base address first, while one starts from the default base.
 */
#include "FidoAddrEntryField.h"

#include "TestControls.h"

#include "DialogDriver.h"
#include "IFrameWindow.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// An address field and a second field that takes the focus from it.
class AddressFieldTest : public testing::Test {
protected:
    // Controls 101 and 102 are added before the address field is built on 101. Showing and
    // activating the frame lets focus changes reach it.
    AddressFieldTest() : frame(1)
    {
        edit = AddEntryField(frame, 101);
        other = AddEntryField(frame, 102);
        field = std::make_unique<CFidoAddrEntryField>(101, &frame);
        frame.show();
        frame.activate();
        QApplication::setActiveWindow(frame.widget());
    }

    // Types text into the field and leaves it, as the user does.
    IString typeAndLeave(const char* text)
    {
        // Events are processed after each focus change so the focus-out handling runs before the
        // text is read back.
        edit->setFocus();
        DialogDriver::processEvents();
        field->setText(text);
        other->setFocus();
        DialogDriver::processEvents();
        return field->text();
    }

    IFrameWindow frame;
    QLineEdit* edit;
    QLineEdit* other;
    std::unique_ptr<CFidoAddrEntryField> field;
};

}  // namespace

TEST_F(AddressFieldTest, LeavingTheFieldCompletesTheAddressFromTheBase)
{
    field->SetBaseAddress("2:240/1");
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"123", "2:240/123"},
        {"5/7", "2:5/7"},
        {".4", "2:240/1.4"},
        {" 3:4/5.6 ", "3:4/5.6"},
        {"   ", "   "},  // blanks only: left as they are
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(typeAndLeave(c.typed), c.shown);
    }
}

TEST_F(AddressFieldTest, ATextWithANumberOutOfRangeIsLeftAsTyped)
{
    field->SetBaseAddress("2:240/1");
    struct Case {
        const char* typed;
        bool inRange;
        const char* shown;  // completed only when every number fits
    } cases[] = {
        {"70000:99999/123456.7", false, "70000:99999/123456.7"},
        {"2:240/65536", false, "2:240/65536"},
        {"2:-1/5", false, "2:-1/5"},
        {"123456", false, "123456"},
        {"65535:65535/65535.65535", true, "65535:65535/65535.65535"},
        {"65535", true, "2:240/65535"},
    };
    // Text with an out-of-range number stays as typed and IsInRange reports false. 65535 alone
    // still fits and is completed as the node.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(typeAndLeave(c.typed), c.shown);
        EXPECT_EQ(field->IsInRange(), c.inRange);
    }
}

TEST_F(AddressFieldTest, WithoutAZoneTheFieldIsEmptied)
{
    // With no zone in either the base or the text, leaving the field empties it. A typed zone
    // keeps the text.
    EXPECT_EQ(typeAndLeave("123"), "") << "a base of all zeros";
    EXPECT_EQ(typeAndLeave("1:2/3"), "1:2/3");
    field->SetBaseAddress(CFidoAddr(2, 240, 1, 0, ""));
    EXPECT_EQ(typeAndLeave("123"), "2:240/123");
}

TEST_F(AddressFieldTest, AddressAndAdjustTextLeaveTheFieldAlone)
{
    field->SetBaseAddress("2:240/1");
    field->setText(" 77 ");
    EXPECT_EQ(field->Address(), CFidoAddr(2, 240, 77, 0, ""));
    EXPECT_EQ(field->text(), " 77 ");

    // adjustText trims and completes in place: " 5/7 " takes zone 2 from the base. Blanks alone
    // become empty here, whereas leaving the field keeps them.
    IString text = " 5/7 ";
    field->adjustText(text);
    EXPECT_EQ(text, "2:5/7");
    text = "   ";
    field->adjustText(text);
    EXPECT_EQ(text, "");

    field->SetBaseAddress(CFidoAddr());
    text = "123";
    field->adjustText(text);
    EXPECT_EQ(text, "0:0/123") << "unlike leaving the field, a missing zone stays";
    EXPECT_EQ(field->text(), " 77 ");
}
