/*
 * Tests C_Thread and C_Timer through small subclasses that record, in atomics, how often their
 * Main or Tick ran and whether it ran on a thread other than the one that built the object. Each
 * test starts the object, polls with WaitUntil until a recorded value shows the work happened,
 * then checks what Start, Stop and IsRunning return and how long things took. The subclass
 * destructors call Stop while the derived members that Main or Tick write still exist, before the
 * base part is destroyed.
 */
#include "C_Thread.h"
#include "C_Timer.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Counts its rounds until told to stop; reports the thread it ran on.
class Counter : public C_Thread {
public:
    ~Counter() override { Stop(1); }

    std::atomic<int> rounds{0};
    std::atomic<bool> ranElsewhere{false};

protected:
    int Main() override
    {
        ranElsewhere = std::this_thread::get_id() != creator;
        while (!StopRequested()) {
            ++rounds;
            std::this_thread::sleep_for(milliseconds(1));
        }
        return 7;
    }

private:
    // Set as the object is built, on the test's thread, so Main can compare it with the thread it
    // actually runs on.
    std::thread::id creator = std::this_thread::get_id();
};

// Ends by itself after one round.
class OneShot : public C_Thread {
public:
    ~OneShot() override { Stop(1); }
    std::atomic<int> runs{0};

protected:
    int Main() override { return ++runs; }
};

class CountingTimer : public C_Timer {
public:
    ~CountingTimer() override { Stop(); }

    std::atomic<int> ticks{0};
    std::atomic<bool> tickedElsewhere{false};
    // Starts at -1 so a test can tell a Tick that saw IsRunning() return 0 from no Tick at all.
    std::atomic<int> runningInTick{-1};
    Clock::time_point firstTick;

protected:
    void Tick() override
    {
        // ticks is still 0 only on the first call, so firstTick keeps the time of the first expiry
        // and later ticks leave it alone.
        if (ticks == 0)
            firstTick = Clock::now();
        tickedElsewhere = std::this_thread::get_id() != creator;
        runningInTick = IsRunning();
        ++ticks;
    }

private:
    std::thread::id creator = std::this_thread::get_id();
};

// Polls condition every 2 ms; true as soon as it holds, false once more than limit (10 s by
// default) has passed, so a test fails instead of hanging.
template <class Condition>
bool WaitUntil(Condition condition, milliseconds limit = milliseconds(10000))
{
    const auto end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(milliseconds(2));
    }
    return true;
}

TEST(ThreadTest, NeverStartedStopsAtOnce)
{
    const auto start = Clock::now();
    {
        Counter idle;
        // Stop on a thread never started returns 1; the time check after the scope also covers the
        // destructor's Stop.
        EXPECT_EQ(idle.Stop(1), 1);
    }
    EXPECT_LT(Clock::now() - start, milliseconds(5000));
}

TEST(ThreadTest, RunsMainElsewhereUntilStopped)
{
    Counter counter;
    EXPECT_EQ(counter.Start(8192), 1);
    ASSERT_TRUE(WaitUntil([&] { return counter.rounds > 3; }));
    EXPECT_EQ(counter.Stop(1), 1);
    // Rounds read after Stop(1) returned must be unchanged 20 ms later, which the test takes to
    // mean Main has returned.
    const int rounds = counter.rounds;
    std::this_thread::sleep_for(milliseconds(20));
    EXPECT_EQ(counter.rounds, rounds) << "Main has returned";
    EXPECT_TRUE(counter.ranElsewhere);
}

TEST(ThreadTest, StopWithoutWaitOnlyAsks)
{
    Counter counter;
    counter.Start(0);
    ASSERT_TRUE(WaitUntil([&] { return counter.rounds > 0; }));
    // Stop(0) returns 1 too; the test then expects Stop(1) on the same thread to succeed.
    EXPECT_EQ(counter.Stop(0), 1);
    EXPECT_EQ(counter.Stop(1), 1);
}

TEST(ThreadTest, StartsAgainAfterMainEnded)
{
    OneShot shot;
    EXPECT_EQ(shot.Start(8192), 1);
    ASSERT_TRUE(WaitUntil([&] { return shot.runs == 1; }));
    shot.Stop(1);
    // Main ended by itself after one run; Start returns 1 again and runs it a second time, so runs
    // reaches 2.
    EXPECT_EQ(shot.Start(8192), 1);
    ASSERT_TRUE(WaitUntil([&] { return shot.runs == 2; }));
    EXPECT_EQ(shot.Stop(1), 1);
}

TEST(TimerTest, ModeZeroTicksOnceAndStops)
{
    CountingTimer timer;
    const auto start = Clock::now();
    EXPECT_EQ(timer.Start(100, 0), 1);
    EXPECT_EQ(timer.IsRunning(), 1);
    ASSERT_TRUE(WaitUntil([&] { return timer.ticks > 0; }));
    // The first tick must come no earlier than the 100 ms period after Start.
    EXPECT_GE(timer.firstTick - start, milliseconds(100));
    EXPECT_TRUE(timer.tickedElsewhere);
    EXPECT_EQ(timer.runningInTick, 0) << "the expiry stopped the timer before its Tick";
    EXPECT_TRUE(WaitUntil([&] { return timer.IsRunning() == 0; }));
    // 400 ms is four more periods; ticks staying at 1 shows mode 0 does not repeat.
    std::this_thread::sleep_for(milliseconds(400));
    EXPECT_EQ(timer.ticks, 1) << "no second period";
}

TEST(TimerTest, OtherModeTicksOnceAndKeepsRunningUntilStop)
{
    CountingTimer timer;
    EXPECT_EQ(timer.Start(50, 1), 1);
    ASSERT_TRUE(WaitUntil([&] { return timer.ticks > 0; }));
    std::this_thread::sleep_for(milliseconds(1000));
    // 1000 ms over a 50 ms period is twenty periods, yet exactly one tick is expected in this
    // mode.
    EXPECT_EQ(timer.ticks, 1) << "one expiry over a second of twenty periods";
    EXPECT_EQ(timer.IsRunning(), 1);
    // In this mode IsRunning still reports 1 from inside Tick.
    EXPECT_EQ(timer.runningInTick, 1);
    EXPECT_EQ(timer.Stop(), 1);
    EXPECT_EQ(timer.IsRunning(), 0);
}

TEST(TimerTest, StopBeforeExpiryIsPromptAndTicksNot)
{
    CountingTimer timer;
    EXPECT_EQ(timer.Start(60000, 0), 1);
    // A 60 s period cannot expire during the test; the 20 ms sleep lets the timer get going before
    // Stop.
    std::this_thread::sleep_for(milliseconds(20));
    const auto start = Clock::now();
    EXPECT_EQ(timer.Stop(), 1);
    EXPECT_LT(Clock::now() - start, milliseconds(1500)) << "not after a wait of its own";
    EXPECT_EQ(timer.IsRunning(), 0);
    EXPECT_EQ(timer.ticks, 0);
    EXPECT_EQ(timer.Stop(), 1) << "stopping a stopped timer";
}

TEST(TimerTest, StartOnARunningTimerArmsItAnew)
{
    CountingTimer timer;
    timer.Start(60000, 1);
    const auto start = Clock::now();
    // The 60 s arming would tick only after a minute, so a tick within WaitUntil's limit comes
    // from this Start, at least 50 ms after it.
    EXPECT_EQ(timer.Start(50, 0), 1);
    ASSERT_TRUE(WaitUntil([&] { return timer.ticks > 0; }));
    EXPECT_GE(timer.firstTick - start, milliseconds(50));
    EXPECT_EQ(timer.ticks, 1);
}

TEST(TimerTest, DestroyedWhileArmedOrTicking)
{
    // For each mode, a 1 ms period lets the delete meet the timer expiring or inside Tick, and a
    // 60 s period lets it meet the timer armed; the test passes by returning at all.
    for (int mode : {0, 1}) {
        auto* timer = new CountingTimer;
        timer->Start(1, mode);
        delete timer;
        timer = new CountingTimer;
        timer->Start(60000, mode);
        delete timer;
    }
}

}  // namespace
