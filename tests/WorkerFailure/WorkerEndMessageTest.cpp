// Worker threads whose window waits for their own end message send it also
// when their run fails: an allocation of the run fails, the run throws, and
// the window still hears that the work has ended (a progress dialog closes, a
// list finishes loading), with the run's cleanup done.

#include "FailingAllocation.h"

#include "TempDir.h"

#include "Alias.h"
#include "AliasContainer.h"
#include "AliasLoadThread.h"
#include "Config.h"
#include "FileReader.h"
#include "GlobalSearchDlg.h"
#include "GlobalSearchThread.h"

#include "IFrameWindow.h"
#include "IHandler.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// A read buffer's size: no thread but the worker asks for that much while
// it runs.
constexpr std::size_t readBufferSize = 32768;

// Records one kind of message that a worker posts to a window.
class EndRecorder : public IHandler {
public:
    explicit EndRecorder(unsigned long eventId) : m_eventId(eventId) { handleEventsFor(&m_window); }
    ~EndRecorder() override { stopHandlingEventsFor(&m_window); }

    IWindowHandle handle() { return m_window.handle(); }

    // Delivers messages until one has come, for a generous while; its
    // parameter 2, or nothing when none came.
    std::optional<unsigned long> wait(unsigned long parameter1 = anyParameter)
    {
        m_wanted = parameter1;
        QElapsedTimer timer;
        timer.start();
        while (!m_received && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return m_received;
    }

    static constexpr unsigned long anyParameter = ~0UL;

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() != m_eventId)
            return false;
        if (m_wanted == anyParameter || event.parameter1().asUnsignedLong() == m_wanted)
            m_received = event.parameter2().asUnsignedLong();
        return true;
    }

private:
    IFrameWindow m_window{1};
    unsigned long m_eventId;
    unsigned long m_wanted = anyParameter;
    std::optional<unsigned long> m_received;
};

class WorkerEndMessageTest : public testing::Test {
protected:
    WorkerEndMessageTest() : m_saved(config) {}
    ~WorkerEndMessageTest() override
    {
        CancelWorkerAllocationFailure();
        config = m_saved;
    }

    // The run ended by the failed allocation, as a failure.
    static void ExpectFailedRun(const CThread& worker)
    {
        EXPECT_TRUE(WorkerAllocationFailed());
        EXPECT_NE(worker.Failure(), nullptr);
        EXPECT_EQ(worker.Result(), CThread::failedResult);
    }

    TempDir dir;

private:
    CConfig m_saved;
};

TEST_F(WorkerEndMessageTest, AFailedAliasLoadEndsAsAPartialLoad)
{
    dir.write("ALIAS.DAT", std::string(CAlias().SetSystem("Alpha").SetListName("A.LST").AsLine()) + "\r\n");
    EndRecorder container(CAliasContainer::loadDoneId);
    CAliasLoadThread loader(container.handle(), (dir.dir() + "ALIAS.DAT").c_str());
    FailNextWorkerAllocation(readBufferSize);
    ASSERT_TRUE(loader.Start());
    EXPECT_EQ(container.wait(), CAliasLoadThread::partialLoad);
    loader.Stop(1);
    ExpectFailedRun(loader);
}

// The indexer throws while it holds the index: the index is given up, so a
// lookup neither waits for the indexer nor for the lock.
TEST_F(WorkerEndMessageTest, AFailedIndexerReportsItsEndAndGivesUpTheIndex)
{
    dir.write("FILES.LST", "FIRST.ZIP  10  a file\r\nSECOND.ZIP  20  another\r\n");
    EndRecorder window(CFileReader::progressId);
    CFileReader reader;
    ASSERT_EQ(reader.Open((dir.dir() + "FILES.LST").c_str()), 1);
    reader.SetNotifyWindow(window.handle());
    FailNextWorkerAllocation();
    ASSERT_TRUE(reader.Start());
    EXPECT_TRUE(window.wait(100).has_value()) << "no 100 percent";
    reader.Stop(1);
    ExpectFailedRun(reader);
    EXPECT_TRUE(reader.Finished());
    reader.Lock();
    EXPECT_EQ(reader.LastLine(), 0);
    reader.Unlock();
}

// The run fails after it has made G$; a member left there by an earlier run
// that died goes with G$ before the end is reported.
TEST_F(WorkerEndMessageTest, AFailedGlobalSearchCleansUpAndReportsItsEnd)
{
    config.SetBBSListPath((dir.dir() + "lists/").c_str());
    config.SetTempListPath((dir.dir() + "temp/").c_str());
    fs::create_directories(dir / "lists");
    fs::create_directories(dir / "temp" / "G$");
    fs::permissions(dir / "temp" / "G$", fs::perms::owner_all);  // as a run makes it, whatever the umask
    dir.write("temp/G$/FILES.BBS", "left behind\r\n");
    dir.write("lists/PLAIN.LST", "MODEM.ZIP  10  a modem\r\n");
    CGlobalSearchThread::AliasMap aliases;
    aliases.add(CAlias().SetSystem("Alpha").SetListName("PLAIN.LST"));
    CSearchInfo info;
    info.SetTerm(0, "modem");
    EndRecorder window(CGlobalSearchDlg::searchDoneId);
    CGlobalSearchThread worker(window.handle(), info, aliases);
    FailNextWorkerAllocation(readBufferSize);
    ASSERT_TRUE(worker.Start());
    EXPECT_TRUE(window.wait().has_value()) << "no searchDoneId";
    worker.Stop(1);
    ExpectFailedRun(worker);
    EXPECT_FALSE(fs::exists(dir / "temp" / "G$"));
}

}  // namespace
