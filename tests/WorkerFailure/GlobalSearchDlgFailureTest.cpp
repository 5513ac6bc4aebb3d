// A global search whose run fails is not reported as ended: the window comes
// back to rest and the failure is shown as the exceptions of event handling
// are.

#include "FailingAllocation.h"

#include "TempDir.h"

#include "Config.h"
#include "GlobalSearchDlg.h"

#include "DialogDriver.h"
#include "IException.h"
#include "IFrameWindow.h"
#include "IHandler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A read buffer's size: no thread but the worker asks for that much while
// it runs.
constexpr std::size_t readBufferSize = 32768;

// Hands the window one alias.
class AliasOwner : public IFrameWindow, private IHandler {
public:
    // The owner handles its own events and is built before the dialog's scope, so it is there
    // whenever the dialog asks for aliases.
    AliasOwner() : IFrameWindow(1) { handleEventsFor(this); }
    ~AliasOwner() override { stopHandlingEventsFor(this); }

private:
    // Answers only queryAliasesId: parameter 1 points at the dialog's AliasMap, which is emptied
    // and given one alias whose list is PLAIN.LST; every other event gets false.
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() != CGlobalSearchDlg::queryAliasesId)
            return false;
        auto* aliases = static_cast<CGlobalSearchDlg::AliasMap*>(event.parameter1().asPointer());
        aliases->removeAll();
        aliases->add(CAlias().SetSystem("Alpha").SetListName("PLAIN.LST"));
        return true;
    }
};

class RecordedExceptions : public IWindow::ExceptionFn {
public:
    // Installs itself as the exception function and restores the previous one on destruction;
    // built before the dialog's scope, it sees exceptions from the dialog's whole life.
    RecordedExceptions() : m_previous(IWindow::exceptionFunction()) { IWindow::setExceptionFunction(this); }
    ~RecordedExceptions() override { IWindow::setExceptionFunction(m_previous); }

    bool handleException(IException& exception, IEvent&) override
    {
        // Only the name is kept, one entry per exception, and true marks the exception as handled.
        names.emplace_back(exception.name());
        return true;
    }

    std::vector<std::string> names;

private:
    IWindow::ExceptionFn* m_previous;
};

TEST(GlobalSearchDlgFailure, AFailedRunIsShownOnceTheWindowIsBackToRest)
{
    TempDir dir;
    // config is global, so its copy is put back at the end for the tests that follow.
    const CConfig saved = config;
    config.SetBBSListPath((dir.dir() + "lists/").c_str());
    config.SetTempListPath((dir.dir() + "temp/").c_str());
    fs::create_directories(dir / "lists");
    fs::create_directories(dir / "temp");
    dir.write("lists/PLAIN.LST", "MODEM.ZIP  10  a modem\r\n");
    AliasOwner owner;
    CSearchInfo info;
    RecordedExceptions exceptions;
    {
        CGlobalSearchDlg dialog(&owner, &info);
        DialogDriver::setText(dialog, CGlobalSearchDlg::termFieldId, "modem");
        // Armed right before the press, so the first read-buffer-sized allocation from another
        // thread, the search's worker, is the one that fails.
        FailNextWorkerAllocation(readBufferSize);
        DialogDriver::press(dialog, CGlobalSearchDlg::startButtonId);
        QElapsedTimer timer;
        timer.start();
        // The dialog learns of the run's end through the event loop, so events are pumped in 20 ms
        // slices, for at most 20 s.
        while (dialog.IsSearching() && timer.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // Cancelled before the checks so an arming still unused cannot fail a later allocation.
        CancelWorkerAllocationFailure();
        EXPECT_TRUE(WorkerAllocationFailed());
        EXPECT_FALSE(dialog.IsSearching());
        // Exactly one exception was reported; ASSERT stops here since the button checks assume the
        // run ended.
        ASSERT_EQ(exceptions.names.size(), 1u);
        EXPECT_TRUE(DialogDriver::control(dialog, CGlobalSearchDlg::startButtonId)->isEnabled());
        EXPECT_FALSE(DialogDriver::control(dialog, CGlobalSearchDlg::stopButtonId)->isEnabled());
        EXPECT_FALSE(fs::exists(dir / "temp" / "G$"));
    }
    config = saved;
}

}  // namespace
