#include "ThreadPriority.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <thread>

namespace {

// The scheduling policy a new thread has after asking for a priority class.
int PolicyAfter(int priorityClass, bool* accepted)
{
    int policy = -1;
    std::thread worker([&] {
        *accepted = SetCurrentThreadPriority(priorityClass, 31);
        sched_param parameter{};
        pthread_getschedparam(pthread_self(), &policy, &parameter);
    });
    worker.join();
    return policy;
}

}  // namespace

TEST(ThreadPriority, IdleTimeRunsOnlyWhenNothingElseWantsTheProcessor)
{
    bool accepted = false;
    EXPECT_EQ(PolicyAfter(threadPrioIdle, &accepted), SCHED_IDLE);
    EXPECT_TRUE(accepted);
}

TEST(ThreadPriority, OtherClassesKeepTheNormalScheduling)
{
    for (int priorityClass : {threadPrioRegular, threadPrioTimeCritical, threadPrioForegroundServer}) {
        bool accepted = false;
        EXPECT_EQ(PolicyAfter(priorityClass, &accepted), SCHED_OTHER) << priorityClass;
        EXPECT_TRUE(accepted);
    }
}
