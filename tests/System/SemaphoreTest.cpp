/*
 * Tests the event, mutex and mux-wait semaphore classes within one thread, across threads, and
 * across forked processes. UniqueName gives each named semaphore a name no other test or
 * concurrent run shares. InChild runs a lambda in a forked child and passes its result back as the
 * exit code. The tests fix the return values (1 for success, 0 for refusal or time-out), post and
 * reset behavior, mutex ownership with counted requests, how names select semaphores, and how
 * mux-wait members and modes behave. The MuxWaitTest fixture supplies three reset events with user
 * values 11, 22 and 33.
 */
#include "C_EventSemaphore.h"
#include "C_Exception.h"
#include "C_MutexSemaphore.h"
#include "C_MuxWaitSemaphore.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A name no other test run uses at the same time.
std::string UniqueName(const char* what)
{
    static int serial = 0;
    return std::string("\\SEM32\\VESKTEST\\") + what + "." + std::to_string(getpid()) + "." + std::to_string(++serial);
}

// Runs body in a forked child; its exit code.
template <class Body>
int InChild(Body body)
{
    const pid_t pid = fork();
    // The child works on the copy of memory fork gives it. _exit skips static destructors and exit
    // handlers, so the child never runs GoogleTest's reporting.
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that did not exit normally, for example one killed by a signal, yields 100, apart
    // from the 0 and 1 the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(EventSemaphoreTest, PostResetAndTheirRepeats)
{
    // Constructor arguments are the name, the initial state (1 means posted, or for a mutex
    // owned), and a flag that set to 1 shares the semaphore with other processes, as the later
    // tests show.
    C_EventSemaphore posted(nullptr, 1, 0);
    EXPECT_EQ(posted.Lock(C_Semaphore::immediateReturn), 1);
    // Post on an already posted event returns 0 and leaves it posted; Unlock resets the event and
    // returns 0 when it is already reset.
    EXPECT_EQ(posted.Post(), 0) << "posting a posted semaphore";
    EXPECT_EQ(posted.Lock(C_Semaphore::immediateReturn), 1) << "it stays posted";
    EXPECT_EQ(posted.Unlock(), 1);
    EXPECT_EQ(posted.Unlock(), 0) << "resetting a reset semaphore";
    EXPECT_EQ(posted.Lock(C_Semaphore::immediateReturn), 0);

    C_EventSemaphore reset(nullptr, 0, 0);
    EXPECT_EQ(reset.Lock(C_Semaphore::immediateReturn), 0);
    EXPECT_EQ(reset.Post(), 1);
    // An indefinite wait returns at once because the event is now posted.
    EXPECT_EQ(reset.Lock(C_Semaphore::indefiniteWait), 1);
}

TEST(EventSemaphoreTest, TimedLockWaitsAtLeastItsTime)
{
    C_EventSemaphore event(nullptr, 0, 0);
    const auto start = Clock::now();
    EXPECT_EQ(event.Lock(50), 0);
    // The time-out is a lower bound: Lock(50) fails no earlier than 50 ms.
    EXPECT_GE(Clock::now() - start, milliseconds(50));
}

TEST(EventSemaphoreTest, PostReleasesEveryWaiter)
{
    C_EventSemaphore event(nullptr, 0, 0);
    std::atomic<int> released{0};
    // One waiter waits without limit and one with a long limit; a single Post must release both,
    // bringing released to 2. The sleep only gives both threads time to start waiting.
    std::thread first([&] { released += event.Lock(C_Semaphore::indefiniteWait); });
    std::thread second([&] { released += event.Lock(60000); });
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(released, 0);
    EXPECT_EQ(event.Post(), 1);
    first.join();
    second.join();
    EXPECT_EQ(released, 2);
}

TEST(EventSemaphoreTest, WaiterSeesAPostThatWasResetAtOnce)
{
    C_EventSemaphore event(nullptr, 0, 0);
    std::atomic<bool> waiting{false};
    std::thread waiter([&] {
        waiting = true;
        EXPECT_EQ(event.Lock(60000), 1);
    });
    // waiting is set just before Lock, and the sleep lets the thread get into it. Post followed at
    // once by Unlock must still wake a waiter that was already waiting.
    while (!waiting)
        std::this_thread::yield();
    std::this_thread::sleep_for(milliseconds(20));
    event.Post();
    event.Unlock();
    waiter.join();
}

TEST(EventSemaphoreTest, SameNameIsSameSemaphore)
{
    const std::string name = UniqueName("EVENT");
    C_EventSemaphore first(name.c_str(), 0, 1);
    // The second object opens the existing semaphore, and its initial state 1 is ignored.
    C_EventSemaphore second(name.c_str(), 1, 1);
    EXPECT_EQ(second.Lock(C_Semaphore::immediateReturn), 0) << "an opened semaphore keeps its state";
    EXPECT_EQ(first.Post(), 1);
    EXPECT_EQ(second.Lock(C_Semaphore::immediateReturn), 1);
    EXPECT_EQ(second.Unlock(), 1);
    // The reset made through second is seen through first.
    EXPECT_EQ(first.Lock(C_Semaphore::immediateReturn), 0);
}

TEST(EventSemaphoreTest, NamesIgnoreCaseAndKeepTheSystemRule)
{
    const std::string name = UniqueName("Mixed");
    C_EventSemaphore event(name.c_str(), 0, 1);
    std::string upper = name;
    // The uppercase copy of the name must open the same semaphore.
    for (char& c : upper)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    C_EventSemaphore sameEvent(upper.c_str(), 0, 1);
    EXPECT_EQ(event.Post(), 1);
    EXPECT_EQ(sameEvent.Lock(C_Semaphore::immediateReturn), 1);

    // Without the prefix the object has no semaphore, so every operation returns 0.
    C_EventSemaphore noPrefix("VESKTEST.NOPREFIX", 1, 1);
    EXPECT_EQ(noPrefix.Lock(C_Semaphore::immediateReturn), 0) << "a name without \\SEM32\\ gives no semaphore";
    EXPECT_EQ(noPrefix.Post(), 0);
}

TEST(EventSemaphoreTest, NameGoesWithItsLastObject)
{
    const std::string name = UniqueName("GONE");
    {
        // The only object is destroyed at the end of this block, so the name is freed and again
        // creates a fresh reset semaphore.
        C_EventSemaphore event(name.c_str(), 1, 1);
    }
    C_EventSemaphore again(name.c_str(), 0, 1);
    EXPECT_EQ(again.Lock(C_Semaphore::immediateReturn), 0) << "a new semaphore, not the posted one";
}

TEST(EventSemaphoreTest, AnotherProcessPostsByName)
{
    const std::string name = UniqueName("PROCESS");
    C_EventSemaphore event(name.c_str(), 0, 1);
    EXPECT_EQ(InChild([&] {
                  C_EventSemaphore opened(name.c_str(), 0, 1);
                  return opened.Post() == 1 ? 0 : 1;
              }),
              0);
    EXPECT_EQ(event.Lock(10000), 1);
}

TEST(EventSemaphoreTest, SharedUnnamedSemaphoreReachesAForkedChild)
{
    C_EventSemaphore shared(nullptr, 0, 1);
    // With the share flag, the unnamed semaphore is visible to the forked child, so its post
    // reaches the parent. Without it, the child posts its own copy.
    EXPECT_EQ(InChild([&] { return shared.Post() == 1 ? 0 : 1; }), 0);
    EXPECT_EQ(shared.Lock(C_Semaphore::immediateReturn), 1);

    C_EventSemaphore privateOne(nullptr, 0, 0);
    EXPECT_EQ(InChild([&] { return privateOne.Post() == 1 ? 0 : 1; }), 0);
    EXPECT_EQ(privateOne.Lock(C_Semaphore::immediateReturn), 0) << "the child posted its own copy";
}

TEST(MutexSemaphoreTest, OwnerRequestsAgainAndReleasesAsOften)
{
    C_MutexSemaphore mutex(nullptr, 0, 0);
    // The owner may request again; two Locks need two Unlocks before another thread can take the
    // mutex.
    EXPECT_EQ(mutex.Lock(C_Semaphore::indefiniteWait), 1);
    EXPECT_EQ(mutex.Lock(C_Semaphore::immediateReturn), 1);
    // otherTakes tries the mutex from another thread and releases it at once if it was taken, so
    // the owner's state is unchanged.
    auto otherTakes = [&](long timeout) {
        int taken = 0;
        std::thread other([&] {
            taken = mutex.Lock(timeout);
            if (taken)
                mutex.Unlock();
        });
        other.join();
        return taken;
    };
    EXPECT_EQ(mutex.Unlock(), 1);
    EXPECT_EQ(otherTakes(C_Semaphore::immediateReturn), 0) << "one request is still held";
    EXPECT_EQ(otherTakes(30), 0);
    EXPECT_EQ(mutex.Unlock(), 1);
    EXPECT_EQ(mutex.Unlock(), 0) << "no request left";
    EXPECT_EQ(otherTakes(C_Semaphore::immediateReturn), 1);
}

TEST(MutexSemaphoreTest, OnlyTheOwnerReleases)
{
    // An initial state of 1 creates the mutex owned by the constructing thread, so an Unlock from
    // any other thread returns 0.
    C_MutexSemaphore mutex(nullptr, 1, 0);
    int released = -1;
    std::thread other([&] { released = mutex.Unlock(); });
    other.join();
    EXPECT_EQ(released, 0);
    EXPECT_EQ(mutex.Unlock(), 1) << "created owned by this thread";
}

TEST(MutexSemaphoreTest, WaiterGetsItWhenReleased)
{
    C_MutexSemaphore mutex(nullptr, 1, 0);
    std::atomic<int> taken{-1};
    std::thread waiter([&] {
        taken = mutex.Lock(C_Semaphore::indefiniteWait);
        mutex.Unlock();
    });
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(taken, -1);
    mutex.Unlock();
    waiter.join();
    EXPECT_EQ(taken, 1);
}

TEST(MutexSemaphoreTest, NamedMutexIsOneAcrossProcesses)
{
    const std::string name = UniqueName("MUTEX");
    C_MutexSemaphore mutex(name.c_str(), 1, 1);
    // While the parent owns the mutex, an immediate Lock in the child fails. After the parent's
    // Unlock, the second child takes it, and destroying its object at return gives it back. The
    // third child leaks its object and calls _exit while owning the mutex; the parent still gets
    // it afterwards. The trailing return 1 is never reached and only gives the lambda an int
    // result.
    EXPECT_EQ(InChild([&] {
                  C_MutexSemaphore opened(name.c_str(), 0, 1);
                  return opened.Lock(C_Semaphore::immediateReturn) == 0 ? 0 : 1;
              }),
              0);
    EXPECT_EQ(mutex.Unlock(), 1);
    EXPECT_EQ(InChild([&] {
                  C_MutexSemaphore opened(name.c_str(), 0, 1);
                  return opened.Lock(C_Semaphore::immediateReturn) == 1 ? 0 : 1;
              }),
              0);
    EXPECT_EQ(mutex.Lock(C_Semaphore::immediateReturn), 1) << "closing released the child's request";
    EXPECT_EQ(mutex.Unlock(), 1);
    EXPECT_EQ(InChild([&] {
                  auto* opened = new C_MutexSemaphore(name.c_str(), 0, 1);
                  _exit(opened->Lock(C_Semaphore::immediateReturn) == 1 ? 0 : 1);
                  return 1;
              }),
              0);
    EXPECT_EQ(mutex.Lock(C_Semaphore::immediateReturn), 1) << "the child died owning it";
    EXPECT_EQ(mutex.Unlock(), 1);
}

// Closing one object of a named semaphore gives back the requests made through
// it, not those the same thread holds through another object of that name.
TEST(MutexSemaphoreTest, ClosingAnObjectReleasesOnlyItsOwnRequests)
{
    const std::string name = UniqueName("MUTEX");
    C_MutexSemaphore kept(name.c_str(), 1, 0);
    auto takenElsewhere = [&] {
        int taken = -1;
        std::thread other([&] {
            C_MutexSemaphore opened(name.c_str(), 0, 0);
            taken = opened.Lock(C_Semaphore::immediateReturn);
        });
        other.join();
        return taken;
    };
    {
        // closed is a second object of the same name in the same thread. As owner it gets two
        // requests at once, and destroying it returns only those two, not kept's.
        C_MutexSemaphore closed(name.c_str(), 0, 0);
        ASSERT_EQ(closed.Lock(C_Semaphore::immediateReturn), 1);
        ASSERT_EQ(closed.Lock(C_Semaphore::immediateReturn), 1);
    }
    // takenElsewhere opens the name in a new thread and tries an immediate Lock, which succeeds
    // only once no request is held.
    EXPECT_EQ(takenElsewhere(), 0) << "the first object's request is still held";
    EXPECT_EQ(kept.Unlock(), 1);
    EXPECT_EQ(takenElsewhere(), 1);
}

TEST(MutexSemaphoreTest, EventNameIsNoMutex)
{
    const std::string name = UniqueName("KIND");
    C_EventSemaphore event(name.c_str(), 0, 1);
    // The name already belongs to an event, so the mutex object gets no semaphore and its Lock
    // fails.
    C_MutexSemaphore mutex(name.c_str(), 0, 1);
    EXPECT_EQ(mutex.Lock(C_Semaphore::immediateReturn), 0);
}

class MuxWaitTest : public testing::Test {
protected:
    MuxWaitTest()
        : members(1)
    {
        // Each record pairs a member semaphore with the user value Wait reports for it.
        members.addAsLast(new C_SemaphoreRec(a, 11));
        members.addAsLast(new C_SemaphoreRec(b, 22));
        members.addAsLast(new C_SemaphoreRec(c, 33));
    }

    // These are declared before members, so they are constructed before the constructor body uses
    // them and destroyed after the list.
    C_EventSemaphore a{nullptr, 0, 0};
    C_EventSemaphore b{nullptr, 0, 0};
    C_EventSemaphore c{nullptr, 0, 0};
    C_List<C_SemaphoreRec> members;
};

TEST_F(MuxWaitTest, WaitAnyReportsThePostedMember)
{
    C_MuxWaitSemaphore mux(nullptr, members, C_MuxWaitSemaphore::waitAny, 0);
    unsigned long user = 99;
    // A failed Wait writes 0 to user, replacing the 99.
    EXPECT_EQ(mux.Wait(&user, C_Semaphore::immediateReturn), 0);
    EXPECT_EQ(user, 0u);
    EXPECT_EQ(mux.Wait(&user, 30), 0);

    // The poster posts b after 30 ms, ending the indefinite wait with b's value, 22.
    std::thread poster([&] {
        std::this_thread::sleep_for(milliseconds(30));
        b.Post();
    });
    EXPECT_EQ(mux.Wait(&user, C_Semaphore::indefiniteWait), 1);
    poster.join();
    EXPECT_EQ(user, 22u);
    // Wait does not reset an event member: a second immediate Wait still succeeds.
    EXPECT_EQ(mux.Wait(nullptr, C_Semaphore::immediateReturn), 1) << "the member stays posted";
}

TEST_F(MuxWaitTest, WaitAllNeedsEveryMember)
{
    C_MuxWaitSemaphore mux(nullptr, members, C_MuxWaitSemaphore::waitAll, 0);
    unsigned long user = 0;
    a.Post();
    c.Post();
    // In waitAll mode, with a and c posted, b alone keeps the 30 ms Wait failing.
    EXPECT_EQ(mux.Wait(&user, 30), 0);
    std::thread poster([&] {
        std::this_thread::sleep_for(milliseconds(30));
        b.Post();
    });
    EXPECT_EQ(mux.Wait(&user, 60000), 1);
    poster.join();
    // user ends up as 33, c's value, even though b was posted last.
    EXPECT_EQ(user, 33u);
}

TEST_F(MuxWaitTest, MembersAddedAndRemoved)
{
    // This constructor starts with no members, and Wait on an empty set fails.
    C_MuxWaitSemaphore mux(nullptr, C_MuxWaitSemaphore::waitAny, 0);
    EXPECT_EQ(mux.Wait(nullptr, C_Semaphore::immediateReturn), 0) << "no members";
    EXPECT_EQ(mux.AddSemaphore(a, 1), 1);
    // A semaphore already in the set is refused, whatever its user value.
    EXPECT_EQ(mux.AddSemaphore(a, 2), 0) << "already a member";
    EXPECT_EQ(mux.AddSemaphore(b, 2), 1);
    b.Post();
    unsigned long user = 0;
    EXPECT_EQ(mux.Wait(&user, C_Semaphore::immediateReturn), 1);
    EXPECT_EQ(user, 2u);
    EXPECT_EQ(mux.RemoveSemaphore(b), 1);
    EXPECT_EQ(mux.RemoveSemaphore(b), 0);
    EXPECT_EQ(mux.Wait(&user, C_Semaphore::immediateReturn), 0);

    // An event without the name prefix has no semaphore, so it cannot be added.
    C_EventSemaphore invalid("NO-PREFIX", 0, 0);
    EXPECT_EQ(mux.AddSemaphore(invalid, 3), 0);
}

TEST_F(MuxWaitTest, MemberOutlivesItsObject)
{
    C_MuxWaitSemaphore mux(nullptr, C_MuxWaitSemaphore::waitAny, 0);
    {
        // The posted member stays in the set after its object is destroyed; Wait still finds it
        // with value 7.
        C_EventSemaphore gone(nullptr, 1, 0);
        mux.AddSemaphore(gone, 7);
    }
    unsigned long user = 0;
    EXPECT_EQ(mux.Wait(&user, C_Semaphore::immediateReturn), 1);
    EXPECT_EQ(user, 7u);
}

TEST_F(MuxWaitTest, NamedMuxWaitOpensByName)
{
    const std::string name = UniqueName("MUX");
    C_MuxWaitSemaphore created(name.c_str(), members, C_MuxWaitSemaphore::waitAny, 0);
    C_List<C_SemaphoreRec> none(1);
    // Opening an existing name with an empty list and mode 0 takes members and mode from the
    // existing mux-wait.
    C_MuxWaitSemaphore opened(name.c_str(), none, 0, 0);
    c.Post();
    unsigned long user = 0;
    EXPECT_EQ(opened.Wait(&user, C_Semaphore::immediateReturn), 1);
    EXPECT_EQ(user, 33u);
    C_MuxWaitSemaphore openedToo(name.c_str(), C_MuxWaitSemaphore::waitAll, 0);
    // Although waitAll was passed and only c is posted, Wait succeeds, so the opened semaphore
    // kept waitAny.
    EXPECT_EQ(openedToo.Wait(&user, C_Semaphore::immediateReturn), 1) << "the opened one keeps its mode";
}

TEST_F(MuxWaitTest, RefusedConstructionsThrow)
{
    C_List<C_SemaphoreRec> none(1);
    // Creation is refused with an empty list, an unknown name with an empty list, mode 3, and an
    // unnamed semaphore with mode 0. Mode 0 is accepted only when opening an existing name.
    EXPECT_THROW(C_MuxWaitSemaphore(nullptr, none, C_MuxWaitSemaphore::waitAny, 0), C_InvalidParameter);
    EXPECT_THROW(C_MuxWaitSemaphore(UniqueName("MISSING").c_str(), none, C_MuxWaitSemaphore::waitAny, 0),
                 C_InvalidParameter);
    EXPECT_THROW(C_MuxWaitSemaphore(nullptr, members, 3, 0), C_InvalidParameter) << "no such mode";
    EXPECT_THROW(C_MuxWaitSemaphore(nullptr, 0, 0), C_InvalidParameter);

    // a was already a member with value 11, so the list now holds it twice.
    members.addAsLast(new C_SemaphoreRec(a, 44));
    EXPECT_THROW(C_MuxWaitSemaphore(nullptr, members, C_MuxWaitSemaphore::waitAny, 0), C_InvalidParameter)
        << "a member twice";

    const std::string name = UniqueName("TWICE");
    C_List<C_SemaphoreRec> one(1);
    one.addAsLast(new C_SemaphoreRec(a, 1));
    C_MuxWaitSemaphore first(name.c_str(), one, C_MuxWaitSemaphore::waitAny, 0);
    // A second create with a name in use throws, even with a valid list.
    EXPECT_THROW(C_MuxWaitSemaphore(name.c_str(), one, C_MuxWaitSemaphore::waitAny, 0), C_InvalidParameter)
        << "the name exists";
}

}  // namespace
