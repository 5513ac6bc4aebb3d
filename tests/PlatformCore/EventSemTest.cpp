/*
 * Tests IEventSem as a manual-reset event: post sets it, and it stays set for every waiter until
 * reset clears it. wait takes a time-out in milliseconds, where immediate only probes the state
 * and indefiniteWait blocks without limit. It returns whether the event was posted.
 */
#include "IEventSem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>
#include <vector>

TEST(EventSem, WaitReportsTheStateWithoutBlockingOrUntilTheTimeOut)
{
    struct Case {
        const char* why;
        bool createdPosted;
        long timeoutMs;
        bool expected;
    };
    const Case cases[] = {
        {"posted, looked at", true, IEventSem::immediate, true},
        {"posted, waited for without limit", true, IEventSem::indefiniteWait, true},
        {"posted, waited for with a time-out", true, 10, true},
        {"posted, waited for with the longest time-out", true, LONG_MAX, true},
        {"reset, looked at", false, IEventSem::immediate, false},
        {"reset, waited for with a time-out", false, 20, false},
    };
    // The reset case with a 20-millisecond time-out returns false only after that time has passed.
    for (const Case& c : cases) {
        IEventSem event(c.createdPosted);
        EXPECT_EQ(event.wait(c.timeoutMs), c.expected) << c.why;
    }
}

TEST(EventSem, StaysPostedUntilReset)
{
    IEventSem event;
    event.post();
    event.post();
    EXPECT_TRUE(event.wait(IEventSem::immediate));
    EXPECT_TRUE(event.wait(IEventSem::immediate)) << "a wait must not consume the post";
    // Two posts are not counted up, so a single reset clears the event.
    event.reset();
    EXPECT_FALSE(event.wait(IEventSem::immediate));
    event.reset();
    EXPECT_FALSE(event.wait(IEventSem::immediate));
}

TEST(EventSem, PostReleasesEveryWaiter)
{
    IEventSem event;
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            if (event.wait())
                ++released;
        });
    std::thread timedWaiter([&] {
        if (event.wait(60000))
            ++released;
    });
    // The pause lets the threads reach their waits before the post; because the post stays set, a
    // thread that starts late is still released.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    event.post();
    for (std::thread& t : waiters)
        t.join();
    timedWaiter.join();
    // All four threads see true, including the one that waits with a time-out.
    EXPECT_EQ(released.load(), 4);
}
