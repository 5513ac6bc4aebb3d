/*
 * Tests for nested modal dialog loops, where showModally blocks until its dialog ends and returns
 * a result. A DialogDriver holds answer callbacks, and the tests expect them to be applied in turn
 * to each dialog as it appears. A callback may open a second modal dialog, so two loops nest. The
 * tests check the result each loop returns, the order in which the loops end, that deleting an
 * auto-delete dialog waits until its loop has returned, and that destroying a dialog ends its
 * loop.
 */
#include "DialogDriver.h"
#include "ICommandHandler.h"
#include "IEntryField.h"
#include "IFrameWindow.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

namespace {

// Loads the dialog with resource id 16 under the desktop. The caller owns the returned object, and
// each test wraps it in a unique_ptr.
IFrameWindow* gotoLineDialog(IWindow* owner = nullptr)
{
    return new IFrameWindow(IResourceId(16), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource);
}

}  // namespace

TEST(ModalLoop, ADialogOpenedFromAModalDialogRunsItsOwnLoopAndBothReturnTheirResults)
{
    std::unique_ptr<IFrameWindow> outer(gotoLineDialog());
    unsigned long innerResult = 0;
    bool outerWasModalMeanwhile = false;
    DialogDriver driver;
    // This answer runs while the outer loop is active and opens the inner dialog with the outer as
    // its owner. Its showModally returns only after the second answer, so the outer dialog's
    // check, its text and its OK all come after the inner loop has ended.
    driver.answerDialog([&](IFrameWindow& first) {
        IFrameWindow inner(IResourceId(34), IWindow::desktopWindow(), &first, IFrameWindow::dialogResource);
        innerResult = inner.showModally();
        outerWasModalMeanwhile = first.isModal();
        DialogDriver::setText(first, 233, "17");
        DialogDriver::press(first, DID_OK);
    });
    driver.answerDialog([](IFrameWindow& second) { DialogDriver::press(second, DID_OK); });

    // Both dialogs ended with OK, which returns 1; the auto-delete test below gets 2 from Cancel.
    EXPECT_EQ(outer->showModally(), 1u);
    EXPECT_EQ(innerResult, 1u);
    EXPECT_TRUE(outerWasModalMeanwhile);
    ASSERT_EQ(driver.seen().size(), 2u);
    EXPECT_EQ(driver.seen()[0].id, 16u);
    EXPECT_EQ(driver.seen()[1].id, 34u);
    EXPECT_EQ(driver.unexpected(), 0u);
}

TEST(ModalLoop, DismissingTheOuterDialogFromTheInnerEndsBothLoopsInnerFirst)
{
    std::unique_ptr<IFrameWindow> outer(gotoLineDialog());
    std::vector<std::string> order;
    DialogDriver driver;
    driver.answerDialog([&](IFrameWindow& first) {
        IFrameWindow inner(IResourceId(34), IWindow::desktopWindow(), &first, IFrameWindow::dialogResource);
        order.push_back("inner " + std::to_string(inner.showModally()));
    });
    driver.answerDialog([&](IFrameWindow& second) {
        IWindow* first = second.owner();
        ASSERT_NE(first, nullptr);
        // The outer dialog is dismissed while the inner loop is still running, yet order must show
        // the inner result 6 before the outer 5: the inner loop unwinds first.
        static_cast<IFrameWindow*>(first)->dismiss(5);
        second.dismiss(6);
    });
    order.push_back("outer " + std::to_string(outer->showModally()));
    EXPECT_EQ(order, (std::vector<std::string>{"inner 6", "outer 5"}));
}

TEST(ModalLoop, AnAutoDeleteDialogIsDeletedAfterItsModalLoopHasReturned)
{
    struct Watched : IFrameWindow {
        explicit Watched(bool& deleted)
            : IFrameWindow(IResourceId(16), IWindow::desktopWindow(), nullptr, IFrameWindow::dialogResource),
              deleted(deleted) {}
        ~Watched() override { deleted = true; }
        bool& deleted;
    };
    bool deleted = false;
    auto* dialog = new Watched(deleted);
    dialog->setAutoDeleteObject();
    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& shown) { DialogDriver::press(shown, DID_CANCEL); });
    // Cancel yields 2. The deletion must not happen inside showModally, because the object has to
    // outlive its loop; it happens on the next pass of the event loop.
    EXPECT_EQ(dialog->showModally(), 2u);
    EXPECT_FALSE(deleted) << "the object outlives its own modal loop";
    DialogDriver::processEvents();
    EXPECT_TRUE(deleted);
}

TEST(ModalLoop, ADialogDestroyedWhileModalEndsItsLoop)
{
    std::unique_ptr<IFrameWindow> dialog(gotoLineDialog());
    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& shown) { shown.destroy(); });
    // A dialog destroyed while modal makes its loop return 0, and the C++ object remains but
    // reports itself invalid.
    EXPECT_EQ(dialog->showModally(), 0u);
    EXPECT_FALSE(dialog->isValid());
}
