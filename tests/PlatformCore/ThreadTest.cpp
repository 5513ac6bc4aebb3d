/*
 * Tests IThread's start, join, isStarted and destruction with a Gate. The entry function counts
 * its run, posts entered, waits on mayLeave, then pauses before setting left. The test waits on
 * entered to know the thread is inside, checks state, then posts mayLeave to let it finish.
 */
#include "IEventSem.h"
#include "IThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

struct Gate {
    IEventSem entered;
    IEventSem mayLeave;
    int runs = 0;
    bool left = false;
};

void PassGate(void* argument)
{
    auto* gate = static_cast<Gate*>(argument);
    ++gate->runs;
    gate->entered.post();
    gate->mayLeave.wait();
    // Because left is set only 20 ms after release, it can be true after the scope ends only if
    // destruction waited for the entry function.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate->left = true;
}

}  // namespace

TEST(Thread, RunsTheEntryFunctionWithItsArgumentAndReportsItsEnd)
{
    Gate gate;
    IThread thread;
    EXPECT_FALSE(thread.isStarted());
    ASSERT_TRUE(thread.start(PassGate, &gate));
    gate.entered.wait();
    EXPECT_TRUE(thread.isStarted());
    // The start attempt while the entry function is still held must fail without running it a
    // second time; runs stays 1.
    EXPECT_FALSE(thread.start(PassGate, &gate)) << "a running thread cannot be started again";
    gate.mayLeave.post();
    thread.join();
    EXPECT_FALSE(thread.isStarted());
    EXPECT_EQ(gate.runs, 1);
}

TEST(Thread, StartsAgainAfterTheRunHasEnded)
{
    Gate gate;
    // Posted once before all three runs; every run passes its wait only if a posted IEventSem
    // stays posted for later waits.
    gate.mayLeave.post();
    IThread thread;
    for (int run = 1; run <= 3; ++run) {
        ASSERT_TRUE(thread.start(PassGate, &gate)) << "run " << run;
        thread.join();
    }
    EXPECT_EQ(gate.runs, 3);
}

TEST(Thread, JoinAndDestructionOfANeverStartedThreadReturnAtOnce)
{
    IThread thread;
    // The thread was never started, so join must return without blocking.
    thread.join();
    EXPECT_FALSE(thread.isStarted());
}

TEST(Thread, DestructionWaitsForTheRunningEntryFunction)
{
    Gate gate;
    {
        IThread thread;
        ASSERT_TRUE(thread.start(PassGate, &gate));
        gate.entered.wait();
        gate.mayLeave.post();
    }
    EXPECT_TRUE(gate.left);
}

TEST(Thread, MayBeDestroyedByItsOwnEntryFunction)
{
    struct SelfDeleting {
        IThread thread;
        IEventSem* done;
    };
    IEventSem done;
    // Heap-allocated so the entry function can delete it, destroying the IThread from within its
    // own thread.
    auto* object = new SelfDeleting{{}, &done};
    ASSERT_TRUE(object->thread.start(
        [](void* argument) {
            auto* self = static_cast<SelfDeleting*>(argument);
            // done is copied out first, because self is gone after the delete.
            IEventSem* finished = self->done;
            delete self;
            finished->post();
        },
        object));
    // A bounded wait, so a hang fails the test instead of blocking it.
    EXPECT_TRUE(done.wait(10000));
}
