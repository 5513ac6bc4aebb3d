// The request item dialog in a browser on a real list: marking a line with the
// dialog lets the user complete the scanned item, and command 124 adds a file
// typed in by hand.

#include "BrowserFixture.h"

#include "BrowserWindow.h"
#include "Config.h"
#include "DialogDriver.h"
#include "IApplication.h"
#include "RequestItemDlg.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Dlg = CRequestItemDlg;
// Frame command that opens the item dialog for a file typed in by hand, not taken from a list
// line.
constexpr unsigned long addManuallyCommand = 124;
// Size of the browser window the fixture builds; all three list lines fit in it.
constexpr int rows = 10;
constexpr int columns = 50;

const std::string list =
    "UTIL1.ZIP   1000 first tool\n"
    "UTIL2.ZIP   2000 second tool\n"
    "HAND.ZIP    3000 typed by hand\n";

// Loads a string from the application's resource library, for comparing message-box texts.
IString Text(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

// Each test gets a fresh browser on the list and a configuration with exactly one TIC area, so
// picking entry 0 of the dialog's TIC-area box yields NODEDIFF.
class RequestItemMarking : public testing::Test {
protected:
    // The whole configuration is copied first and written back by the destructor, so the TIC-area
    // change stays inside this test.
    RequestItemMarking() : m_saved(config)
    {
        config.TicArea().removeAll();
        config.TicArea().add(CTicArea("NODEDIFF", "Nodelist differences"));
    }
    ~RequestItemMarking() override { config = m_saved; }

    // Runs mark while a user answers the item dialog with answer; the message
    // boxes shown on the way are answered with OK and kept.
    std::vector<IString> withUser(const std::function<void()>& mark, std::function<void(IFrameWindow&)> answer,
                                  int messageBoxes = 0)
    {
        // Answers are queued before mark runs, because mark itself opens the dialog and the driver
        // answers it from this queue.
        DialogDriver user;
        user.answerDialog([answer = std::move(answer)](IFrameWindow& dialog) {
            EXPECT_EQ(dialog.id(), Dlg::dialogId);
            answer(dialog);
        });
        // Each queued OK answers one message box; a count that differs from the boxes shown leaves
        // pendingAnswers or unexpected above zero.
        for (int box = 0; box < messageBoxes; ++box)
            user.answerMessageBox(IMessageBox::ok);
        // Cleared so that fuelBars sees only what this call posts.
        browser.frameMessages.messages.clear();
        mark();
        // Lets posted messages arrive before anything is inspected.
        DialogDriver::processEvents();
        // Zero means every window that appeared had an answer and every queued answer was used.
        EXPECT_EQ(user.unexpected() + user.pendingAnswers(), 0u);
        std::vector<IString> boxes;
        // Only message-box texts are returned; the item dialog itself is left out.
        for (const DialogDriver::Seen& seen : user.seen()) {
            if (seen.isMessageBox)
                boxes.push_back(seen.text);
        }
        return boxes;
    }

    // The fuel-bar values posted since the last withUser.
    std::vector<std::pair<unsigned long, unsigned long>> fuelBars() const
    {
        std::vector<std::pair<unsigned long, unsigned long>> bars;
        for (const auto& message : browser.frameMessages.messages) {
            // The high 16 bits of parameter1 carry the action and the low 16 bits name the bar;
            // parameter2 is the value. After a 1000-byte file is marked this yields {sizeBar,
            // 1000} then {countBar, 1}.
            if (message.id == CBrowserWindow::fuelBarId && (message.parameter1 >> 16) == CBrowserWindow::setValue)
                bars.emplace_back(message.parameter1 & 0xFFFF, message.parameter2);
        }
        return bars;
    }

    const CRequestItem* requested(const char* name)
    {
        ISortedMap<CRequestItem, IString>& map = browser.view->RequestMap();
        // Null when the name is not a key of the browser's request map.
        return map.containsElementWithKey(name) ? &map.elementWithKey(name) : nullptr;
    }

    BrowserFixture browser{list, rows, columns};

private:
    CConfig m_saved;
};

}  // namespace

TEST_F(RequestItemMarking, MarkingWithTheDialogStoresWhatTheUserCompleted)
{
    IString name, size, description;
    // Argument 1 asks for the dialog; a call with 0 marks without one.
    withUser([this] { browser.view->OnAddItem(1); },
             [&](IFrameWindow& dialog) {
                 name = DialogDriver::text(dialog, Dlg::nameId);
                 size = DialogDriver::text(dialog, Dlg::sizeId);
                 description = DialogDriver::text(dialog, Dlg::descriptionId);
                 DialogDriver::setText(dialog, Dlg::passwordId, "SECRET");
                 DialogDriver::selectItem(dialog, Dlg::ticAreaId, 0);
                 DialogDriver::press(dialog, DID_OK);
             });
    EXPECT_EQ(name, "UTIL1.ZIP");
    EXPECT_EQ(size, "1000");
    EXPECT_EQ(description, "first tool");
    const CRequestItem* item = requested("UTIL1.ZIP");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->FileSize(), 1000);
    EXPECT_EQ(item->Password(), "SECRET");
    EXPECT_EQ(item->TicArea(), "NODEDIFF");
    EXPECT_EQ(browser.view->CursorLine(), 1);
    EXPECT_EQ(fuelBars(), (std::vector<std::pair<unsigned long, unsigned long>>{{CBrowserWindow::sizeBar, 1000},
                                                                                {CBrowserWindow::countBar, 1}}));
}

TEST_F(RequestItemMarking, CancelInTheDialogMarksNothingAndTheCursorMovesOn)
{
    withUser([this] { browser.view->OnAddItem(1); },
             [](IFrameWindow& dialog) { DialogDriver::press(dialog, DID_CANCEL); });
    EXPECT_TRUE(browser.view->RequestMap().isEmpty());
    EXPECT_EQ(browser.view->CursorLine(), 1);
}

TEST_F(RequestItemMarking, ANameChangedToAMarkedOneLeavesThatOneAlone)
{
    // Moves the cursor on to UTIL2.ZIP, so the dialog below opens on that line.
    browser.view->OnAddItem(0);  // UTIL1.ZIP, no dialog
    withUser([this] { browser.view->OnAddItem(1); },
             [](IFrameWindow& dialog) {
                 DialogDriver::setText(dialog, Dlg::nameId, "UTIL1.ZIP");
                 DialogDriver::setText(dialog, Dlg::passwordId, "OTHER");
                 DialogDriver::press(dialog, DID_OK);
             });
    ASSERT_EQ(browser.view->RequestMap().numberOfElements(), 1u);
    // The first entry keeps its empty password; OTHER was stored nowhere.
    EXPECT_EQ(requested("UTIL1.ZIP")->Password(), "");
}

TEST_F(RequestItemMarking, AFileAddedByHandGoesIntoTheMapOnceAndShowsAsRequested)
{
    IString name, size;
    // The dialog opens with an empty name and a size of 0, as the two checks after it show.
    withUser([this] { DialogDriver::command(browser.frame, addManuallyCommand); },
             [&](IFrameWindow& dialog) {
                 name = DialogDriver::text(dialog, Dlg::nameId);
                 size = DialogDriver::text(dialog, Dlg::sizeId);
                 DialogDriver::setText(dialog, Dlg::nameId, "HAND.ZIP");
                 DialogDriver::setText(dialog, Dlg::sizeId, "500");
                 DialogDriver::press(dialog, DID_OK);
             });
    EXPECT_EQ(name, "");
    EXPECT_EQ(size, "0");
    ASSERT_NE(requested("HAND.ZIP"), nullptr);
    EXPECT_EQ(requested("HAND.ZIP")->FileSize(), 500);
    EXPECT_EQ(fuelBars(), (std::vector<std::pair<unsigned long, unsigned long>>{{CBrowserWindow::sizeBar, 500},
                                                                                {CBrowserWindow::countBar, 1}}));
    EXPECT_TRUE(browser.showsAt(2, 0, "HAND.ZIP", browser.alias.BrowserColors().SelectedColor()));
    EXPECT_EQ(browser.view->CursorLine(), 0) << "adding by hand does not move the cursor";

    // The same name again is dropped without a word.
    const std::vector<IString> boxes =
        withUser([this] { DialogDriver::command(browser.frame, addManuallyCommand); },
                 [](IFrameWindow& dialog) {
                     DialogDriver::setText(dialog, Dlg::nameId, "HAND.ZIP");
                     DialogDriver::setText(dialog, Dlg::sizeId, "9");
                     DialogDriver::setText(dialog, Dlg::passwordId, "P");
                     DialogDriver::press(dialog, DID_OK);
                 });
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(browser.view->RequestMap().numberOfElements(), 1u);
    EXPECT_EQ(requested("HAND.ZIP")->FileSize(), 500);
    EXPECT_EQ(requested("HAND.ZIP")->Password(), "");
    // Nothing was added, so no fuel bar was posted either.
    EXPECT_TRUE(fuelBars().empty());
}

TEST_F(RequestItemMarking, ARefusedOrCancelledFileByHandAddsNothing)
{
    const std::vector<IString> boxes =
        withUser([this] { DialogDriver::command(browser.frame, addManuallyCommand); },
                 [](IFrameWindow& dialog) {
                     // This name is refused: OK brings up one message box instead of closing the
                     // dialog, so it is still open for Cancel once events are processed.
                     DialogDriver::setText(dialog, Dlg::nameId, "../ETC/PASSWD");
                     DialogDriver::press(dialog, DID_OK);
                     DialogDriver::processEvents();
                     DialogDriver::press(dialog, DID_CANCEL);
                 },
                 1);
    EXPECT_EQ(boxes, std::vector<IString>{Text(5103)});
    EXPECT_TRUE(browser.view->RequestMap().isEmpty());
    EXPECT_TRUE(fuelBars().empty());
}
