/*
 * Checks IMutexSem: recursive requests by the owner, timed and immediate requests against another
 * owner, releases by non-owners, creation already owned, and serialising threads. OnOtherThread
 * runs a request on a fresh thread, which is never the owner. Holder keeps the mutex on its own
 * thread until letGo, and two IEventSems order the steps.
 */
#include "IEventSem.h"
#include "IMutexSem.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>

namespace {

// Runs fn on another thread and returns its result.
template <typename Fn>
auto OnOtherThread(Fn fn)
{
    // The thread is joined before returning, so result is written before it is read.
    decltype(fn()) result{};
    std::thread([&] { result = fn(); }).join();
    return result;
}

// Holds a mutex on a thread of its own until released by the test.
class Holder {
public:
    explicit Holder(IMutexSem& mutex)
        : m_thread([this, &mutex] {
            mutex.request();
            m_holding.post();
            m_letGo.wait();
            mutex.release();
        })
    {
        // Returns only once the thread owns the mutex, so tests can rely on it being held.
        m_holding.wait();
    }
    ~Holder() { letGo(); }
    void letGo()
    {
        // The post lets the thread release the mutex. The joinable check means a second call, such
        // as the destructor after an explicit letGo, only posts again.
        m_letGo.post();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    // Members start in declaration order, so both events exist before m_thread begins using them.
    IEventSem m_holding;
    IEventSem m_letGo;
    std::thread m_thread;
};

}  // namespace

TEST(MutexSem, OwnerRequestsRecursivelyAndReleasesEachLevel)
{
    IMutexSem mutex;
    EXPECT_TRUE(mutex.request());
    // The owner's immediate request succeeds and adds a second level.
    EXPECT_TRUE(mutex.request(IMutexSem::immediate));
    EXPECT_TRUE(mutex.release());
    // One level is still held: another thread cannot have it yet.
    EXPECT_FALSE(OnOtherThread([&] { return mutex.request(IMutexSem::immediate); }));
    EXPECT_TRUE(mutex.release());
    EXPECT_FALSE(mutex.release()) << "released more often than requested";
    EXPECT_TRUE(OnOtherThread([&] { return mutex.request(IMutexSem::immediate) && mutex.release(); }));
    // LONG_MAX allows a long wait, but the mutex is free, so the request succeeds at once.
    EXPECT_TRUE(OnOtherThread([&] { return mutex.request(LONG_MAX) && mutex.release(); }));
}

TEST(MutexSem, RequestWhileAnotherThreadOwnsItTimesOut)
{
    struct Case {
        const char* why;
        long timeoutMs;
    };
    const Case cases[] = {
        {"no wait at all", IMutexSem::immediate},
        {"a short wait", 30},
    };
    IMutexSem mutex;
    Holder holder(mutex);
    // Both timeouts run out while Holder owns the mutex.
    for (const Case& c : cases)
        EXPECT_FALSE(mutex.request(c.timeoutMs)) << c.why;
}

TEST(MutexSem, ReleaseByNonOwnerFailsAndChangesNothing)
{
    IMutexSem mutex;
    {
        Holder holder(mutex);
        EXPECT_FALSE(mutex.release());
        EXPECT_FALSE(mutex.request(IMutexSem::immediate)) << "the holder must still own it";
    }
    // Holder's scope has ended, so the mutex is free and has no owner to release it.
    EXPECT_FALSE(mutex.release()) << "an unowned mutex has no one to release it";
}

TEST(MutexSem, WaitingRequestGetsTheMutexOnceTheOwnerReleasesIt)
{
    IMutexSem mutex;
    Holder holder(mutex);
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        holder.letGo();
    });
    // Blocks without a timeout until the releaser lets Holder go about 20 ms later.
    EXPECT_TRUE(mutex.request());
    EXPECT_TRUE(mutex.release());
    releaser.join();
}

TEST(MutexSem, CreatedOwnedBelongsToTheCreatingThread)
{
    // Passing true makes the creating thread the owner at once, with one level to release.
    IMutexSem mutex(true);
    EXPECT_FALSE(OnOtherThread([&] { return mutex.request(IMutexSem::immediate); }));
    EXPECT_TRUE(mutex.release());
    EXPECT_FALSE(mutex.release());
}

TEST(MutexSem, SerialisesThreadsThatShareData)
{
    IMutexSem mutex;
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 10000; ++i) {
            mutex.request();
            mutex.request();
            ++counter;
            mutex.release();
            mutex.release();
        }
    };
    std::thread a(work), b(work), c(work);
    a.join();
    b.join();
    c.join();
    // Three threads of 10000 increments reach 30000 only if the nested request pairs keep each
    // increment exclusive.
    EXPECT_EQ(counter, 30000);
}
