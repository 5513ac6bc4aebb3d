/*
 * Tests IMessageBox together with DialogDriver. The driver answers a box with a preset response
 * and records each box it sees with title, text and whether it was a message box. Boxes that come
 * without a preset answer are counted as unexpected and answered with their escape button. Title
 * and text come either as Cp437 strings or as resource ids loaded from the user resource library.
 * When drivers are nested, only the newest living one answers and records boxes.
 */
#include "DialogDriver.h"
#include "IFrameWindow.h"
#include "IApplication.h"
#include "IMessageBox.h"

#include "CodePage437.h"

#include <gtest/gtest.h>

TEST(MessageBox, ShowsTitleAndTextAndReturnsTheChosenButton)
{
    struct Case {
        const char* reason;
        IMessageBox::Style style;
        IMessageBox::Response answer;
        IMessageBox::Response expected;
    } cases[] = {
        {"OK box", IMessageBox::okButton | IMessageBox::informationIcon, IMessageBox::ok, IMessageBox::ok},
        {"OK and Cancel, Cancel chosen", IMessageBox::okCancelButton | IMessageBox::warningIcon, IMessageBox::cancel,
         IMessageBox::cancel},
        {"Yes and No, Yes chosen", IMessageBox::yesNoButton | IMessageBox::queryIcon, IMessageBox::yes,
         IMessageBox::yes},
        {"Yes and No, No chosen", IMessageBox::yesNoButton | IMessageBox::errorIcon, IMessageBox::no, IMessageBox::no},
    };
    IFrameWindow owner(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // A fresh driver for each case keeps seen at exactly one entry per box.
        DialogDriver driver;
        driver.answerMessageBox(c.answer);
        IMessageBox box(&owner);
        box.setTitle(Cp437("Löschen"));
        // The text holds quotes and a newline, and it must arrive unchanged.
        EXPECT_EQ(box.show(Cp437("\"Nordlicht\" \nwirklich löschen?"), c.style), c.expected);
        ASSERT_EQ(driver.seen().size(), 1u);
        EXPECT_TRUE(driver.seen()[0].isMessageBox);
        EXPECT_EQ(driver.seen()[0].title, Cp437("Löschen"));
        EXPECT_EQ(driver.seen()[0].text, Cp437("\"Nordlicht\" \nwirklich löschen?"));
        EXPECT_EQ(driver.unexpected(), 0u);
    }
}

TEST(MessageBox, TakesTitleAndTextFromTheResourceLibrary)
{
    DialogDriver driver;
    driver.answerMessageBox(IMessageBox::ok);
    IMessageBox box(IWindow::desktopWindow());
    box.setTitle(IResourceId(5055));
    box.show(IResourceId(5054));
    ASSERT_EQ(driver.seen().size(), 1u);
    // The expected strings are loaded from the same library, so the test does not depend on their
    // content.
    EXPECT_EQ(driver.seen()[0].title, IApplication::current().userResourceLibrary().loadString(5055));
    EXPECT_EQ(driver.seen()[0].text, IApplication::current().userResourceLibrary().loadString(5054));
}

TEST(MessageBox, AnUnexpectedBoxIsRecordedAndAnsweredWithItsEscapeButton)
{
    DialogDriver driver;
    IMessageBox box(nullptr);
    // With no answer preset, the escape button of a Yes and No box is No.
    EXPECT_EQ(box.show("?", IMessageBox::yesNoButton), IMessageBox::no);
    EXPECT_EQ(driver.unexpected(), 1u);
}

// A test keeps a driver per step, and the earlier ones still live when a later
// step shows its box: only the newest answers and records it, whatever the
// order the drivers' timers come in. Once it is gone, the one before it takes
// the boxes again.
TEST(MessageBox, OnlyTheNewestLivingDriverAnswersAndRecordsABox)
{
    DialogDriver earlier;
    earlier.answerMessageBox(IMessageBox::no);
    {
        DialogDriver later;
        later.answerMessageBox(IMessageBox::yes);
        // The later driver was made most recently, so it answers Yes and records the box, while
        // the earlier one sees nothing.
        EXPECT_EQ(IMessageBox(nullptr).show("?", IMessageBox::yesNoButton), IMessageBox::yes);
        EXPECT_EQ(later.seen().size(), 1u);
        EXPECT_TRUE(earlier.seen().empty());
    }
    // With the later driver gone, the earlier one takes boxes again, answers No and counts the box
    // as expected.
    EXPECT_EQ(IMessageBox(nullptr).show("?", IMessageBox::yesNoButton), IMessageBox::no);
    EXPECT_EQ(earlier.seen().size(), 1u);
    EXPECT_EQ(earlier.unexpected(), 0u);
}
