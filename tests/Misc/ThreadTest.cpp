/*
 * Tests CThread's run lifecycle: starting, asking to stop with and without waiting, restarting,
 * refusing a second start, stopping on destruction, its recursive access mutex, and failures
 * thrown by the work. GatedThread holds each run at a known point through two event semaphores:
 * the worker posts entered once Run has begun, and the test posts mayLeave to let it finish. Its
 * run counters let a test tell, after a Stop, whether the latest run has really returned. Each run
 * returns 40 plus its number, so Result shows which run produced it.
 */
#include "IEventSem.h"
#include "IException.h"
#include "Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// A worker that reports when its run has begun, then waits until the test
// lets it go on, and, when polite, ends as soon as it is asked to stop.
class GatedThread : public CThread {
public:
    // polite decides whether Run's wait loop also ends on the stop flag, or only once the test
    // posts mayLeave.
    explicit GatedThread(bool polite) : m_polite(polite) {}
    // Waiting here ends the run before the semaphores and counters that Run touches are destroyed.
    ~GatedThread() override { Stop(1); }

    int Run() override
    {
        // The nth start gives run n, so the third run returns 43, as the restart test expects.
        const int run = ++runs;
        // Read before entered is posted, so a test that has waited on entered sees the flag as it
        // stood when the run began.
        sawStopFlagAtStart = StopRequested();
        entered.post();
        // Waiting in 5 ms slices lets a polite worker look at the stop flag between slices; an
        // impolite one waits until mayLeave is posted.
        while (!mayLeave.wait(5)) {
            if (m_polite && StopRequested())
                break;
        }
        // The pause keeps the run alive after its loop, so a Stop that returned without waiting
        // would find finishedRuns still behind runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Written last, just before returning, so finishedRuns equal to runs means the latest
        // run's body is over.
        finishedRuns = run;
        return 40 + run;
    }

    IEventSem entered;
    IEventSem mayLeave;
    std::atomic<int> runs{0};
    std::atomic<int> finishedRuns{0};
    // Starts true so a run that never records the flag fails the EXPECT_FALSE checks.
    std::atomic<bool> sawStopFlagAtStart{true};

private:
    bool m_polite;
};

bool HasEnded(GatedThread& thread)
{
    // Stop(0) only asks; whether the run is over shows in the done event,
    // which Stop(1) waits for. Give a wrongly ended run time to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // True only when the most recently started run has reached its last step.
    return thread.finishedRuns == thread.runs;
}

}  // namespace

TEST(Thread, ANeverStartedThreadStopsAndIsDestroyedAtOnce)
{
    auto* thread = new CThread;
    // A thread that was never started reports its stop flag as set and a result of 0.
    EXPECT_TRUE(thread->StopRequested());
    EXPECT_EQ(thread->Result(), 0);
    thread->Stop(1);
    delete thread;  // would hang if the done event did not start posted
}

TEST(Thread, StopWithWaitReturnsOnlyAfterRunHasReturnedItsResult)
{
    GatedThread thread(true);
    ASSERT_TRUE(thread.Start());
    thread.entered.wait();
    EXPECT_FALSE(thread.sawStopFlagAtStart);
    // The polite worker sees the flag within one 5 ms slice, leaves its loop, and Stop(1) returns
    // only after Run has given 41.
    thread.Stop(1);
    EXPECT_EQ(thread.finishedRuns, 1);
    EXPECT_EQ(thread.Result(), 41);
    EXPECT_TRUE(thread.StopRequested());
}

TEST(Thread, ARunThatIgnoresTheStopFlagRunsToItsEnd)
{
    GatedThread thread(false);
    ASSERT_TRUE(thread.Start());
    thread.entered.wait();
    // Only sets the flag; the impolite worker keeps waiting for mayLeave.
    thread.Stop(0);
    EXPECT_TRUE(thread.StopRequested());
    EXPECT_FALSE(HasEnded(thread)) << "Stop(0) must not wait, and the run goes on";
    thread.mayLeave.post();
    // Now that the worker may leave, Stop(1) blocks until Run has returned.
    thread.Stop(1);
    EXPECT_EQ(thread.finishedRuns, 1);
    EXPECT_EQ(thread.Result(), 41);
}

TEST(Thread, RestartsAfterItsRunHasEndedWithTheStopFlagCleared)
{
    GatedThread thread(true);
    for (int run = 1; run <= 3; ++run) {
        ASSERT_TRUE(thread.Start()) << "run " << run;
        thread.entered.wait();
        // Without the reset, the next pass's wait would return at once on the previous run's post.
        thread.entered.reset();
        EXPECT_FALSE(thread.sawStopFlagAtStart) << "run " << run;
        thread.Stop(1);
        EXPECT_EQ(thread.Result(), 40 + run);
    }
}

TEST(Thread, StartWhileRunningIsRefusedAndLeavesTheRunAlone)
{
    GatedThread thread(false);
    ASSERT_TRUE(thread.Start());
    thread.entered.wait();
    // A start while a run is active returns false and starts nothing; runs stays 1 below.
    EXPECT_FALSE(thread.Start());
    EXPECT_FALSE(thread.StopRequested()) << "the refused start must not touch the running run";
    EXPECT_FALSE(HasEnded(thread));
    thread.mayLeave.post();
    thread.Stop(1);
    EXPECT_EQ(thread.runs, 1);
}

TEST(Thread, DestructionAsksTheWorkToStopAndWaitsForIt)
{
    // execute is overridden to show that Start honours it.
    struct Polling : CThread {
        // Stopping in Polling's own destructor ends Run while the override and the pointers it
        // uses are still intact.
        ~Polling() override { Stop(1); }
        std::atomic<bool>* executed;
        std::atomic<bool>* sawStop;
        IEventSem* entered;
        // Start goes through execute; the flag shows the override was called, and the base execute
        // then performs the run.
        int execute() override
        {
            *executed = true;
            return CThread::execute();
        }
        int Run() override
        {
            entered->post();
            while (!StopRequested())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // sawStop becomes true only if the destruction waited at least this long after setting
            // the flag.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            *sawStop = true;
            return 0;
        }
    };
    std::atomic<bool> executed{false};
    std::atomic<bool> sawStop{false};
    IEventSem entered;
    {
        Polling thread;
        thread.executed = &executed;
        thread.sawStop = &sawStop;
        thread.entered = &entered;
        ASSERT_TRUE(thread.Start());
        // The scope is left only after Run has begun, so destruction meets a running worker.
        entered.wait();
    }
    EXPECT_TRUE(executed);
    EXPECT_TRUE(sawStop);
}

TEST(Thread, AccessMutexIsRecursiveForItsOwnerAndReleasedOnlyByIt)
{
    CThread thread;
    // Releasing a mutex nobody holds returns 0.
    EXPECT_EQ(thread.releaseAccessSem(), 0) << "nobody holds it yet";
    ASSERT_EQ(thread.requestAccessSem(), 1);
    // The owner may take the mutex again; each request must be matched by a release.
    EXPECT_EQ(thread.requestAccessSem(), 1);
    int otherRelease = -1;
    // A release from another thread returns 0 and leaves the owner's count alone.
    std::thread([&] { otherRelease = thread.releaseAccessSem(); }).join();
    EXPECT_EQ(otherRelease, 0);
    EXPECT_EQ(thread.releaseAccessSem(), 1);
    EXPECT_EQ(thread.releaseAccessSem(), 1);
    // Two releases matched the two requests; the third finds the mutex free.
    EXPECT_EQ(thread.releaseAccessSem(), 0);
}

TEST(Thread, AnExceptionFromTheWorkEndsTheRunAsAFailureThatTheOwnerCanRead)
{
    struct Case {
        const char* why;
        std::function<void()> fail;
        const char* name;
        std::string text;
    };
    // Exceptions of the class library keep their name and text; a standard exception becomes an
    // IException carrying its what(), and anything else one with the text "unknown exception".
    const Case cases[] = {
        {"an exception of the class library keeps its kind",
         [] { throw IInvalidParameter("pArea != 0"); }, "IInvalidParameter", "pArea != 0"},
        {"memory running out", [] { throw std::bad_alloc(); }, "IException", std::bad_alloc().what()},
        {"a standard exception", [] { throw std::out_of_range("Position"); }, "IException", "Position"},
        {"anything else", [] { throw 42; }, "IException", "unknown exception"},
    };
    for (const Case& c : cases) {
        struct Failing : CThread {
            std::function<void()> fail;
            int Run() override
            {
                fail();
                return 1;
            }
        } thread;
        thread.fail = c.fail;
        ASSERT_TRUE(thread.Start()) << c.why;
        thread.Stop(1);  // the done event is posted although the work never returned
        EXPECT_EQ(thread.Result(), CThread::failedResult) << c.why;
        ASSERT_TRUE(thread.Failure()) << c.why;
        try {
            // Failure holds the captured exception; rethrowing it lets the test inspect it as an
            // IException.
            std::rethrow_exception(thread.Failure());
        } catch (const IException& exception) {
            EXPECT_STREQ(exception.name(), c.name) << c.why;
            EXPECT_EQ(exception.text(), c.text) << c.why;
        }
        // A second run on the same object with harmless work must clear the earlier failure and
        // return 1 as its result.
        thread.fail = [] {};
        ASSERT_TRUE(thread.Start()) << c.why;
        thread.Stop(1);
        EXPECT_FALSE(thread.Failure()) << c.why << ": a new run starts without the old failure";
        EXPECT_EQ(thread.Result(), 1) << c.why;
    }
}
