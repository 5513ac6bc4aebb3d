#include "ThreadDlg.h"

#include "DialogDriver.h"
#include "IEventSem.h"
#include "IException.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

// A thread dialog whose work waits until the test lets it go on (or, when
// polite, until it is asked to stop), then chooses its result.
class GatedDlg : public CThreadDlg {
public:
    GatedDlg(int result, bool polite) : CThreadDlg(33, nullptr), m_result(result), m_polite(polite) {}
    ~GatedDlg() override { Stop(1); }

    void Stop(int wait) override
    {
        ++stops;
        CThreadDlg::Stop(wait);
    }

    int Run() override
    {
        entered.post();
        while (!mayLeave.wait(5)) {
            if (m_polite && StopRequested())
                return 0;
        }
        if (m_result)
            SetResult(m_result);
        return 0;
    }

    void WaitUntilEnded()
    {
        while (isStarted())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    IEventSem entered;
    IEventSem mayLeave;
    std::atomic<int> stops{0};

private:
    int m_result;
    bool m_polite;
};

void Close(GatedDlg& dialog)
{
    dialog.sendEvent(WM_CLOSE);
}
void SystemMenuClose(GatedDlg& dialog)
{
    dialog.sendEvent(WM_SYSCOMMAND, IEventParameter1(SC_CLOSE, 0), IEventParameter2(CMDSRC_MENU, 0));
}
void Escape(GatedDlg& dialog)
{
    DialogDriver::command(dialog, DID_CANCEL);
}

}  // namespace

TEST(ThreadDlg, EndsWithTheResultItsWorkSetAnd2WhenItSetNone)
{
    for (int chosen : {0, 1, 7}) {
        GatedDlg dialog(chosen, false);
        dialog.mayLeave.post();
        EXPECT_EQ(dialog.showModally(), chosen ? static_cast<unsigned long>(chosen) : 2u) << chosen;
        EXPECT_EQ(dialog.stops, 0) << "an undisturbed run is never asked to stop";
    }
}

TEST(ThreadDlg, CloseRequestsWhileTheWorkRunsAskItToStopOnceAndKeepTheDialog)
{
    // The work ignores the stop flag, so the dialog must wait for its end and
    // then still end with the result the work chose.
    GatedDlg dialog(1, false);
    bool stayedOpen = false;
    int stopsWhileOpen = -1;
    DialogDriver driver;
    driver.answerDialog([&](IFrameWindow&) {
        dialog.entered.wait();
        for (auto request : {Close, SystemMenuClose, Close, Escape})
            request(dialog);
        stayedOpen = dialog.isVisible();
        stopsWhileOpen = dialog.stops;
        EXPECT_TRUE(dialog.StopRequested());
        dialog.mayLeave.post();
    });
    EXPECT_EQ(dialog.showModally(), 1u);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(stopsWhileOpen, 1);
    EXPECT_EQ(driver.unexpected(), 0u);
}

TEST(ThreadDlg, ACloseRequestAfterTheWorkHasEndedEndsTheDialogAtOnce)
{
    GatedDlg dialog(1, false);
    bool endedAtOnce = false;
    DialogDriver driver;
    driver.answerDialog([&](IFrameWindow&) {
        dialog.mayLeave.post();
        dialog.WaitUntilEnded();  // its end message waits in the queue meanwhile
        Close(dialog);
        endedAtOnce = !dialog.isVisible();
    });
    EXPECT_EQ(dialog.showModally(), 1u);
    EXPECT_TRUE(endedAtOnce);
    DialogDriver::processEvents();  // the late end message changes nothing
    EXPECT_EQ(dialog.stops, 0);
}

TEST(ThreadDlg, DestroyedWhileItsWorkRunsWaitsAndIsNeverTouchedAfterwards)
{
    // Under the address sanitizer, a message posted to, or a flag read from,
    // the destroyed dialog would show here.
    auto* dialog = new GatedDlg(1, true);
    ASSERT_TRUE(dialog->Start());
    dialog->entered.wait();
    delete dialog;
    DialogDriver::processEvents();
}

TEST(ThreadDlg, WorkThatThrowsEndsTheDialogWith2AndTheExceptionReachesTheExceptionFunction)
{
    struct Recorder : IWindow::ExceptionFn {
        Recorder() { IWindow::setExceptionFunction(this); }
        ~Recorder() override { IWindow::setExceptionFunction(nullptr); }
        bool handleException(IException& exception, IEvent&) override
        {
            texts.push_back(exception.text());
            return true;
        }
        std::vector<std::string> texts;
    };
    struct FailingDlg : GatedDlg {
        FailingDlg() : GatedDlg(1, false) {}
        int Run() override
        {
            GatedDlg::Run();  // chooses the result 1 before the failure
            throw std::bad_alloc();
        }
    };
    for (bool closedByUser : {false, true}) {
        Recorder recorder;
        FailingDlg dialog;
        DialogDriver driver;
        driver.answerDialog([&](IFrameWindow&) {
            dialog.mayLeave.post();
            if (closedByUser) {
                dialog.WaitUntilEnded();
                Close(dialog);
            }
        });
        EXPECT_EQ(dialog.showModally(), 2u) << closedByUser;
        DialogDriver::processEvents();
        EXPECT_EQ(recorder.texts, std::vector<std::string>{std::bad_alloc().what()}) << closedByUser;
    }
}
