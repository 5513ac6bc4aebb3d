/*
 * Tests ISharedResource, a named lock that holds across processes. A forked child returns
 * TryLock's result as its exit code, and HoldLock keeps the lock in a child until told over the
 * line or killed. The fixture's RuntimeDir gives each test its own object directory, so the lock
 * name never meets a lock of another test or of a running program.
 */
#include "ForkedChild.h"
#include "IException.h"
#include "ISharedResource.h"
#include "RuntimeDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <thread>

namespace {

constexpr char lockName[] = "Vesk/2";

enum ChildResult { gotLock = 0, timedOut = 1, otherFailure = 2 };

// IAccessError means the lock was not got within the time. Any other exception is reported as
// otherFailure, so it cannot pass for a time-out.
int TryLock(long timeoutMs)
{
    try {
        ISharedResource resource(lockName);
        resource.lock(timeoutMs);
        resource.unlock();
        return gotLock;
    } catch (const IAccessError&) {
        return timedOut;
    } catch (...) {
        return otherFailure;
    }
}

// A second process that takes the lock, reports, and keeps it until told
// (or until it dies).
int HoldLock(ForkedChild::Line& line)
{
    ISharedResource resource(lockName);
    resource.lock(0);
    line.report();
    line.awaitWord();
    resource.unlock();
    return 0;
}

}  // namespace

class SingleInstanceLock : public testing::Test {
protected:
    RuntimeDir m_runtime;
};

TEST_F(SingleInstanceLock, ASecondProcessCannotTakeAHeldLock)
{
    ISharedResource resource(lockName);
    resource.lock(600);
    // The parent holds the lock, so the child gives up after 100 ms.
    EXPECT_EQ(ForkedChild([](ForkedChild::Line&) { return TryLock(100); }).exitCode(), timedOut);
    resource.unlock();
    EXPECT_EQ(ForkedChild([](ForkedChild::Line&) { return TryLock(0); }).exitCode(), gotLock);
    // LONG_MAX waits without end; the call returns at once only because the lock is free.
    EXPECT_EQ(ForkedChild([](ForkedChild::Line&) { return TryLock(LONG_MAX); }).exitCode(), gotLock);
}

TEST_F(SingleInstanceLock, IsFreeAgainWhenTheHolderEnds)
{
    struct Case {
        const char* why;
        int signal;  // 0: the holder unlocks
    };
    const Case cases[] = {
        {"the holder unlocks", 0},
        {"the holder is killed", SIGKILL},
        {"the holder is terminated", SIGTERM},
    };
    for (const Case& c : cases) {
        ForkedChild holder(HoldLock);
        ASSERT_TRUE(holder.awaitReport()) << c.why;
        EXPECT_EQ(TryLock(0), timedOut) << c.why;
        if (c.signal)
            holder.kill(c.signal);
        else
            holder.tell();
        // Waits for the holder to end before the lock is tried again.
        holder.exitCode();
        // SIGKILL runs no code in the child, so for that case the lock is freed by the process
        // ending, not by an unlock.
        EXPECT_EQ(TryLock(0), gotLock) << c.why;
    }
}

TEST_F(SingleInstanceLock, WaitsWithinTheTimeOutForTheHolderToLetGo)
{
    ForkedChild holder(HoldLock);
    ASSERT_TRUE(holder.awaitReport());
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        holder.tell();
    });
    EXPECT_EQ(TryLock(60000), gotLock);
    letGo.join();
}

TEST_F(SingleInstanceLock, OneThreadHoldsItWithinTheProcess)
{
    ISharedResource resource(lockName);
    resource.lock();
    resource.lock(0);
    std::thread([&] {
        // Within one process the lock belongs to a thread: another thread can neither take it
        // while it is held nor release it.
        EXPECT_THROW(resource.lock(20), IAccessError);
        EXPECT_THROW(resource.unlock(), IInvalidRequest);
    }).join();
    resource.unlock();
    resource.unlock();
    EXPECT_THROW(resource.unlock(), IInvalidRequest);
    std::thread([&] {
        // Two unlocks matched the two locks, so another thread can now take the lock at once.
        IResourceLock lock(resource, 0);
    }).join();
}

TEST_F(SingleInstanceLock, ANameThatCannotBeALockFileFailsOnLock)
{
    // The empty name yields no object path, so the failure only shows when locking.
    ISharedResource resource("");
    EXPECT_THROW(resource.lock(600), IAccessError);
}
