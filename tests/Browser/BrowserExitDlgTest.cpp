// Closing a browser that still has files marked for request: the exit
// dialog writes the requests BinkleyTerm-style into an outbound in a
// temporary directory, discards them, or keeps the browser open.

#include "BrowserFixture.h"

#include "DialogDriver.h"

#include "BrowserExitDlg.h"
#include "Config.h"
#include "IApplication.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Three entries, of which the fixture marks the first two, so GAME1.ZIP stands for an entry that
// must not end up in the request file.
const std::string list =
    "UTIL1.ZIP   1000 first tool\n"
    "UTIL2.ZIP   2000 second tool\n"
    "GAME1.ZIP   3000 a game\n";

IString Text(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

class BrowserExit : public testing::Test {
protected:
    // m_saved is declared ahead of browser, so the global config is copied before the fixture is
    // built, and the destructor body writes it back before the members are destroyed; each test
    // thus starts from the same settings, whatever the one before it changed.
    BrowserExit() : m_saved(config)
    {
        UseTemporaryOutbound(browser.dir);
        browser.alias.SetFidoAddr("2:2400/7").SetSystem("Box of Files").SetCity("Kiel");
        browser.view->gotoLine(0, 0, 1);
        browser.view->OnAddItem(0);
        browser.view->OnAddItem(0);
    }
    ~BrowserExit() override { config = m_saved; }

    std::vector<std::string> outbound() const
    {
        std::vector<std::string> names;
        // Names only, in whatever order the directory iterator yields them; callers only test for
        // emptiness.
        for (const auto& entry : std::filesystem::directory_iterator(browser.dir / "out"))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Closes the view answering the exit dialog with a button; the dialog's
    // texts and the message boxes shown are kept.
    int close(unsigned long button)
    {
        DialogDriver driver;
        driver.answerDialog([this, button](IFrameWindow& dialog) {
            system = DialogDriver::text(dialog, CBrowserExitDlg::systemTextId);
            city = DialogDriver::text(dialog, CBrowserExitDlg::cityTextId);
            DialogDriver::press(dialog, button);
        });
        driver.answerMessageBox(IMessageBox::enter);
        // MayClose returns nonzero when the browser may close; in these tests 0 means it stays
        // open.
        const int answer = browser.view->MayClose();
        // Counts are reset on every call, so after a second close they describe that close alone;
        // the exit dialog is counted by its id, message boxes are kept by their text.
        dialogs = 0;
        messages.clear();
        for (const DialogDriver::Seen& seen : driver.seen()) {
            if (seen.isMessageBox)
                messages.push_back(seen.text);
            else if (seen.id == CBrowserExitDlg::dialogId)
                ++dialogs;
        }
        return answer;
    }

    CConfig m_saved;
    BrowserFixture browser{list, 10, 40};
    IString system;
    IString city;
    int dialogs = 0;
    std::vector<IString> messages;
};

}  // namespace

TEST_F(BrowserExit, NamesTheSystemAndCancelKeepsTheBrowserAndItsMarks)
{
    ASSERT_EQ(browser.view->RequestMap().numberOfElements(), 2u);
    const IRectangle before = browser.alias.BrowserRect();
    EXPECT_EQ(close(DID_CANCEL), 0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(system, "Box of Files");
    EXPECT_EQ(city, "Kiel");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(browser.view->RequestMap().numberOfElements(), 2u);
    EXPECT_EQ(browser.alias.BrowserRect(), before) << "a refusal stores nothing";
    EXPECT_TRUE(outbound().empty());
}

TEST_F(BrowserExit, DiscardEmptiesTheMarksWithoutWritingAndAllowsClosing)
{
    EXPECT_EQ(close(CBrowserExitDlg::discardCommand), 1);
    EXPECT_TRUE(browser.view->RequestMap().isEmpty());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(outbound().empty());
    // Nothing left to ask about.
    EXPECT_EQ(close(DID_CANCEL), 1);
    // With the map already empty no exit dialog opens, so the DID_CANCEL answer is never used and
    // the close is allowed.
    EXPECT_EQ(dialogs, 0);
}

TEST_F(BrowserExit, WriteSendsTheRequestAndAllowsClosing)
{
    EXPECT_EQ(close(DID_OK), 1);
    EXPECT_TRUE(browser.view->RequestMap().isEmpty());
    EXPECT_EQ(messages, std::vector<IString>{Text(5027)});
    // The name is the alias address 2:2400/7 with net 2400 and node 7 written as four hex digits
    // each, 0960 and 0007, in the BinkleyTerm style.
    const std::string request = browser.dir.read("out/09600007.req");
    EXPECT_NE(request.find("UTIL1.ZIP"), std::string::npos);
    EXPECT_NE(request.find("UTIL2.ZIP"), std::string::npos);
    EXPECT_EQ(request.find("GAME1.ZIP"), std::string::npos);
}

TEST_F(BrowserExit, AFailedWriteKeepsTheBrowserAndItsMarksAndTheNextCloseAsksAgain)
{
    // Replacing the outbound directory with a plain file of the same name makes creating the
    // request file fail.
    std::filesystem::remove(browser.dir / "out");
    browser.dir.write("out", "a file where the outbound should be");
    EXPECT_EQ(close(DID_OK), 0);
    EXPECT_EQ(browser.view->RequestMap().numberOfElements(), 2u);
    ASSERT_EQ(messages.size(), 1u);
    // Named with the reason, as the system reports it.
    EXPECT_EQ(messages[0], Text(5028) + "\n" + (browser.dir / "out").c_str() + "/\n\n" + Text(5092) + "\n" +
                               Text(5112) + "20 (ENOTDIR).");

    // The marks survived the failure, so this close shows the exit dialog once more, and
    // discarding then lets the browser close.
    EXPECT_EQ(close(CBrowserExitDlg::discardCommand), 1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(browser.view->RequestMap().isEmpty());
}
