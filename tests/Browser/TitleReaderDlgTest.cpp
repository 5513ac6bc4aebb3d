// The progress dialog of the area-title scan over real lists: its count and
// last title, Cancel, and a browser that goes while the scan still reads its
// list.

#include "TitleReaderDlg.h"

#include "AreaScanFixtures.h"
#include "DialogDriver.h"
#include "TempDir.h"

#include "Alias.h"
#include "Browser.h"
#include "Config.h"
#include "IFrameWindow.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

// The control id pressed to cancel; the second test expects showModally to return this same value,
// 2, once it is pressed.
constexpr unsigned long cancelButton = 2;

// Delivers messages until the condition holds; false when it did not within
// a generous time.
bool DeliverUntil(const std::function<bool()>& condition)
{
    // The limit is checked only after the condition has failed, so a condition that already holds
    // returns true without delivering any message.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        // The short sleep lets the scan's thread post its messages; processEvents then delivers
        // them to the dialog so that its fields change.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        DialogDriver::processEvents();
    }
    return true;
}

long ShownCount(const IWindow& dialog)
{
    return DialogDriver::text(dialog, CTitleReaderDlg::countId).asInt();
}

}  // namespace

TEST(TitleReaderDlg, ScanToTheEndCountsEveryTitleAndShowsTheLast)
{
    TempDir dir;
    ScannedList list(dir, UnderlinedList());
    auto* dialog = new CTitleReaderDlg(&list.navigator, UnderlinedHeader(), &list.titles, nullptr);
    QPointer<QWidget> window(dialog->widget());
    DialogDriver driver;
    driver.letRun(CTitleReaderDlg::dialogId);
    // Starting at -1 tells a run where the end message never reached the probe apart from one that
    // showed a count of 0.
    long count = -1;
    std::string last;
    // The dialog's state when the end message comes.
    struct Probe : IHandler {
        CTitleReaderDlg* dialog;
        long* count;
        std::string* last;
        bool dispatchHandlerEvent(IEvent& event) override
        {
            // A titleFoundId event without a payload is the one taken as the end of the scan.
            // Returning false leaves the event to the dialog itself, so the probe reads the fields
            // as they stand just before the dialog handles it.
            if (event.eventId() == CTitleListThread::titleFoundId && !event.hasPayload()) {
                *count = ShownCount(*dialog);
                *last = StdString(DialogDriver::text(*dialog, CTitleReaderDlg::titleId));
            }
            return false;
        }
    } probe;
    probe.dialog = dialog;
    probe.count = &count;
    probe.last = &last;
    probe.handleEventsFor(dialog);

    EXPECT_EQ(dialog->showModally(), 1u);
    // The shown count is 3 while the set holds two entries, so this checks the dialog's counter
    // and the set separately.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(last, "Area 1 - Games");
    EXPECT_EQ(ListedTitles(list.titles), (std::vector<std::string>{"3 Area 1 - Games", "8 Area 2 - Tools"}));
    // The dialog deletes itself only once the event loop runs again, so the QPointer is checked
    // after that.
    DialogDriver::processEvents();
    EXPECT_TRUE(window.isNull()) << "the dialog deletes itself with its window";
}

TEST(TitleReaderDlg, CancelStopsTheScanAndKeepsTheTitlesFoundSoFar)
{
    TempDir dir;
    const int areas = 6000;
    ScannedList list(dir, ManyAreasList(areas * 10, 10));
    DialogDriver driver;
    long shown = 0;
    driver.answerDialog([&shown](IFrameWindow& dialog) {
        // At least five shown titles prove that the scan was running when Cancel is pressed.
        ASSERT_TRUE(DeliverUntil([&dialog] { return ShownCount(dialog) >= 5; }));
        DialogDriver::savePicture(dialog, "TitleReaderDlg");
        shown = ShownCount(dialog);
        DialogDriver::press(dialog, cancelButton);
    });
    auto* dialog = new CTitleReaderDlg(&list.navigator, UnderlinedHeader(), &list.titles, nullptr);
    EXPECT_EQ(dialog->showModally(), 2u);

    const unsigned long found = list.titles.numberOfElements();
    EXPECT_GE(found, static_cast<unsigned long>(shown));
    EXPECT_LT(found, static_cast<unsigned long>(areas));
    // The scan has ended: nothing more arrives in the set.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    DialogDriver::processEvents();
    EXPECT_EQ(list.titles.numberOfElements(), found);
    EXPECT_EQ(driver.unexpected(), 0u);
}

TEST(TitleReaderDlg, ABrowserDestroyedDuringTheScanEndsTheScanFirst)
{
    TempDir dir;
    TempDir lists;
    // Restored to empty at the end of the test.
    config.SetTempListPath(lists.dir().c_str());
    dir.write("FILES.TXT", ManyAreasList(60000, 10));
    CAlias alias;
    IFrameWindow frame{1, IWindow::desktopWindow(), nullptr, IRectangle(), IFrameWindow::defaultStyle()};
    auto* view = new CBrowser((dir / "FILES.TXT").c_str(), &alias, 51, &frame, &frame, nullptr);
    frame.setClient(view);
    frame.show();
    // The browser's own reading must be finished before the scan starts over the same navigator.
    ASSERT_TRUE(DeliverUntil([view] { return view->Navigator()->Reader().Finished(); }));

    DialogDriver driver;
    driver.answerDialog([&frame, view](IFrameWindow& dialog) {
        ASSERT_TRUE(DeliverUntil([&dialog] { return ShownCount(dialog) >= 2; }));
        // Destroying the frame takes the browser, which is also the dialog's owner, while the scan
        // is still reading.
        frame.destroy();
        // The view itself goes only when control is back in the message
        // loop; by then its navigator and titles must be left alone.
        auto found = [view] {
            // The count is read under the navigator lock so that it does not race with a scan that
            // is still writing the set.
            CNavigatorLock lock(*view->Navigator());
            return view->AreaTitles().numberOfElements();
        };
        const unsigned long before = found();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(found(), before) << "the scan has ended with the window";
    });
    QPointer<QWidget> viewWindow(view->widget());
    auto* dialog = new CTitleReaderDlg(view->Navigator(), UnderlinedHeader(), &view->AreaTitles(), view);
    QPointer<QWidget> dialogWindow(dialog->widget());
    // The modal loop ends through the frame's destruction, so its result is not checked.
    dialog->showModally();
    DialogDriver::processEvents();
    EXPECT_TRUE(viewWindow.isNull());
    EXPECT_TRUE(dialogWindow.isNull());
    config.SetTempListPath("");
}
