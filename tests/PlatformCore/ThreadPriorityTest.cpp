/*
 * Checks SetCurrentThreadPriority on a fresh thread per case. Each thread first sets its own nice
 * value to a known start. It then asks for a class and level and reads back its policy and nice
 * value. On Linux, getpriority and setpriority given a thread id act on that thread alone, so
 * cases do not affect one another or the test's thread.
 */
#include "ThreadPriority.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

// The defaults of policy and nice are values no read-back gives, so a step that did not run cannot
// pass as a result.
struct Outcome {
    bool started = false;  // the thread could take the starting nice value
    bool accepted = false;
    int policy = -1;
    int nice = 99;
};

int ThreadNice()
{
    // gettid gives the kernel thread id; with PRIO_PROCESS this reads the nice value of this
    // thread only.
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

// A new thread that starts at startNice and then asks for the class and level.
Outcome After(int startNice, int priorityClass, int level)
{
    Outcome outcome;
    std::thread worker([&] {
        // Both the call and the read-back must agree, so a start value that was silently not taken
        // also counts as not started.
        outcome.started = setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), startNice) == 0 &&
                          ThreadNice() == startNice;
        if (!outcome.started)
            return;
        outcome.accepted = SetCurrentThreadPriority(priorityClass, level);
        sched_param parameter{};
        pthread_getschedparam(pthread_self(), &outcome.policy, &parameter);
        outcome.nice = ThreadNice();
    });
    // Joined before returning, because the lambda writes outcome through a reference.
    worker.join();
    return outcome;
}

}  // namespace

TEST(ThreadPriority, ClassPicksThePolicyAndLevelOnlyEverRaisesTheNiceValue)
{
    // The expected nice values fit start + (19 - start) × (-level) / 31, rounded down, for
    // negative levels: from 5 at -16, 5 + 14 × 16 / 31 = 12.2, so 12; at -1, 5.45, so 5.
    struct Case {
        const char* why;
        int startNice;
        int priorityClass;
        int level;
        int policy;
        int nice;
    };
    // Starting at nice 5 needs no privilege when the process runs at 5 or less.
    const Case cases[] = {
        {"the usual setting: regular at the top of its class", 5, threadPrioRegular, 31, SCHED_OTHER, 5},
        {"level 0 changes nothing", 5, threadPrioRegular, 0, SCHED_OTHER, 5},
        {"the lowest level is the highest nice value", 5, threadPrioRegular, -31, SCHED_OTHER, 19},
        {"a level in between lies in between, rounded down", 5, threadPrioRegular, -16, SCHED_OTHER, 12},
        {"the smallest step down rounds to no change", 5, threadPrioRegular, -1, SCHED_OTHER, 5},
        {"a level beyond the range counts as its end", 5, threadPrioRegular, -100, SCHED_OTHER, 19},
        {"a level above the range raises the priority not at all", 5, threadPrioRegular, 100, SCHED_OTHER, 5},
        {"time-critical cannot be had: the normal policy", 5, threadPrioTimeCritical, 31, SCHED_OTHER, 5},
        {"foreground server likewise", 5, threadPrioForegroundServer, -31, SCHED_OTHER, 19},
        {"idle time runs only when nothing else wants the processor", 5, threadPrioIdle, 31, SCHED_IDLE, 5},
        {"idle time takes the level as well", 5, threadPrioIdle, -31, SCHED_IDLE, 19},
        {"from the highest nice value there is nothing to raise", 19, threadPrioRegular, -31, SCHED_OTHER, 19},
    };
    for (const Case& c : cases) {
        const Outcome outcome = After(c.startNice, c.priorityClass, c.level);
        // GTEST_SKIP ends the whole test, so the remaining cases are not run either.
        if (!outcome.started)
            GTEST_SKIP() << "this process runs at a nice value above " << c.startNice;
        EXPECT_TRUE(outcome.accepted) << c.why;
        EXPECT_EQ(outcome.policy, c.policy) << c.why;
        EXPECT_EQ(outcome.nice, c.nice) << c.why;
    }
}
