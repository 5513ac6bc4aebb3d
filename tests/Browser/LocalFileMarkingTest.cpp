// Marking a file that the local file index holds asks first: only "request
// anyway" puts it into the request map; a copy takes the local file instead.

#include "BrowserFixture.h"
#include "DialogDriver.h"
#include "FileIndexWriter.h"

#include "FileFoundChoices.h"
#include "FileFoundDlg.h"
#include "RequestItemDlg.h"
#include "Roster.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class LocalFileMarking : public ::testing::Test {
protected:
    // The remembered file-found choices are reset, so each test starts from the same defaults.
    // FILE1.ZIP exists in local, the index lists file1.zip in FILES.VSK, and FILES.CTL names the
    // local directory. The roster is pointed at the index directory, and TearDown clears that path
    // again.
    void SetUp() override
    {
        fileFoundChoices = CFileFoundChoices();
        local.write("FILE1.ZIP", "local bytes");
        index.write("FILES.VSK", MakeFileIndex({{"file1.zip", 11, 0x1E42, 0, 1}}));
        index.write("FILES.CTL", local.path().string() + "\r\n");
        roster.SetPath(index.dir().c_str());
    }
    void TearDown() override { roster.SetPath(""); }

    TempDir index;
    TempDir local;
    TempDir target;
};

TEST_F(LocalFileMarking, OnlyRequestAnywayMarksTheFile)
{
    // The first listing line is FILE1.ZIP, which the index holds, and the second is OTHER.ZIP,
    // which it does not.
    BrowserFixture browser("FILE1.ZIP   12345  01-02-95  First part\nOTHER.ZIP 1 not local\n", 12, 60);
    // A driver per marking: a copy may end before its driver sees it, and
    // the unused answer must not reach the next dialog.
    auto driver = std::make_unique<DialogDriver>();
    driver->answerDialog([](IFrameWindow& dialog) {
        EXPECT_EQ(dialog.id(), CFileFoundDlg::dialogId);
        DialogDriver::press(dialog, 2);
    });
    // Pressing 2 in the file-found dialog leaves FILE1.ZIP out of the request map.
    browser.view->OnAddItem(0);
    DialogDriver::processEvents();
    EXPECT_FALSE(browser.view->RequestMap().containsElementWithKey("FILE1.ZIP")) << "cancelled";

    const std::string to = target.dir();
    driver = std::make_unique<DialogDriver>();
    driver->answerDialog([to](IFrameWindow& dialog) {
        // Copy with a target: the file is copied, and the target's FILES.BBS gets an entry with
        // the description from the listing line, "First part", in place of a request.
        DialogDriver::setChecked(dialog, CFileFoundDlg::copyId);
        DialogDriver::setText(dialog, CFileFoundDlg::targetId, to.c_str());
        DialogDriver::press(dialog, 1);
    });
    driver->answerDialog([](IFrameWindow&) {});  // the copy ends by itself
    // The cursor goes back to the first line before each further marking of FILE1.ZIP; the last
    // marking, without that step, acts on OTHER.ZIP.
    browser.view->gotoLine(0, 0, 1);
    browser.view->OnAddItem(0);
    DialogDriver::processEvents();
    EXPECT_FALSE(browser.view->RequestMap().containsElementWithKey("FILE1.ZIP")) << "copied instead";
    EXPECT_EQ(target.read("FILE1.ZIP"), "local bytes");
    EXPECT_EQ(target.read("FILES.BBS"), "FILE1.ZIP First part\r\n");

    // This is checked before the driver is replaced, because make_unique discards the old driver
    // and whatever it recorded.
    EXPECT_EQ(driver->unexpected(), 0u);
    driver = std::make_unique<DialogDriver>();
    driver->answerDialog([](IFrameWindow& dialog) {
        DialogDriver::setChecked(dialog, CFileFoundDlg::requestId);
        DialogDriver::press(dialog, 1);
    });
    browser.view->gotoLine(0, 0, 1);
    browser.view->OnAddItem(0);
    DialogDriver::processEvents();
    EXPECT_TRUE(browser.view->RequestMap().containsElementWithKey("FILE1.ZIP")) << "requested anyway";

    browser.view->OnAddItem(0);  // OTHER.ZIP is not in the index: no question
    DialogDriver::processEvents();
    EXPECT_TRUE(browser.view->RequestMap().containsElementWithKey("OTHER.ZIP"));
    EXPECT_EQ(driver->unexpected(), 0u);
    EXPECT_EQ(driver->pendingAnswers(), 0u);
}

}  // namespace

TEST_F(LocalFileMarking, AFileAddedByHandIsCheckedAgainstTheIndexToo)
{
    BrowserFixture browser("OTHER.ZIP 1 not local\n", 12, 60);
    DialogDriver driver;
    // The answers are used in the order they are queued: first the hand entry of FILE1.ZIP, then
    // the file-found question that this name raises.
    driver.answerDialog([](IFrameWindow& dialog) {
        EXPECT_EQ(dialog.id(), CRequestItemDlg::dialogId);
        DialogDriver::setText(dialog, CRequestItemDlg::nameId, "FILE1.ZIP");
        DialogDriver::press(dialog, 1);
    });
    driver.answerDialog([](IFrameWindow& dialog) {
        EXPECT_EQ(dialog.id(), CFileFoundDlg::dialogId);
        DialogDriver::press(dialog, 2);
    });
    DialogDriver::command(browser.frame, 124);
    DialogDriver::processEvents();
    // Pressing 2 at the question leaves the map empty, just as for a marked line.
    EXPECT_TRUE(browser.view->RequestMap().isEmpty());
    EXPECT_EQ(driver.unexpected(), 0u);
    EXPECT_EQ(driver.pendingAnswers(), 0u);
}
