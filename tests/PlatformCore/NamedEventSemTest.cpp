/*
 * Checks INamedEventSem, an event created and waited on by one process and posted by name from any
 * process. Names match ignoring case and a leading "\SEM32\" prefix. Posting fails unless a live
 * creator holds the event, and the posted state stays until reset. Each test has a RuntimeDir
 * whose objectDir() is where the named objects appear, and ForkedChild runs a function in another
 * process and reports its exit code.
 */
#include "ForkedChild.h"
#include "IException.h"
#include "INamedEventSem.h"
#include "RuntimeDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <thread>

class NamedEventSem : public testing::Test {
protected:
    RuntimeDir m_runtime;
};

TEST_F(NamedEventSem, AnotherProcessPostsItByItsName)
{
    struct Case {
        const char* why;
        const char* postedName;
    };
    const Case cases[] = {
        {"the same name", "MAILER"},
        {"with the OS/2 prefix", "\\SEM32\\MAILER"},
        {"in another case", "\\sem32\\mailer"},
    };
    INamedEventSem event("MAILER");
    for (const Case& c : cases) {
        // Each case starts unposted because the case before it ends with reset.
        EXPECT_FALSE(event.wait(INamedEventSem::immediate)) << c.why;
        const char* name = c.postedName;
        // The child exits 0 only if its post by name succeeded.
        EXPECT_EQ(ForkedChild([name](ForkedChild::Line&) { return INamedEventSem::post(name) ? 0 : 1; })
                      .exitCode(),
                  0)
            << c.why;
        EXPECT_TRUE(event.wait(60000)) << c.why;
        EXPECT_TRUE(event.wait(LONG_MAX)) << c.why;
        // Waiting does not consume the post; only reset does.
        EXPECT_TRUE(event.wait(INamedEventSem::immediate)) << c.why << ": stays posted";
        event.reset();
    }
}

TEST_F(NamedEventSem, WakesAWaiterThatIsAlreadyWaiting)
{
    INamedEventSem event("\\SEM32\\WAKE");
    std::thread poster([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        INamedEventSem::post("\\SEM32\\WAKE");
    });
    // Waits without a timeout until the poster thread posts about 30 ms later.
    EXPECT_TRUE(event.wait());
    poster.join();
}

TEST_F(NamedEventSem, ManyPostsAreOnePostedStateThatOneResetClears)
{
    INamedEventSem event("BUSY");
    // More posts than a pipe holds bytes: a full event counts as posted.
    for (int i = 0; i < 70000; ++i)
        ASSERT_TRUE(INamedEventSem::post("BUSY")) << "post " << i;
    // One reset clears all 70000 posts, so neither an immediate nor a 20 ms wait succeeds.
    event.reset();
    EXPECT_FALSE(event.wait(INamedEventSem::immediate));
    EXPECT_FALSE(event.wait(20));
}

TEST_F(NamedEventSem, PostingFailsWhenNoOneHoldsTheEvent)
{
    EXPECT_FALSE(INamedEventSem::post("\\SEM32\\NOBODY")) << "never created";
    {
        INamedEventSem event("GONE");
    }
    EXPECT_FALSE(INamedEventSem::post("GONE")) << "its creator has closed it";

    ForkedChild crashed([](ForkedChild::Line& line) {
        // Leaked with new so no destructor runs, and the SIGKILL below leaves the process no
        // chance to clean up.
        new INamedEventSem("CRASHED");  // never closed: the process dies holding it
        // report tells the parent that the event exists; awaitWord then keeps the child alive
        // until it is killed.
        line.report();
        line.awaitWord();
        return 0;
    });
    ASSERT_TRUE(crashed.awaitReport());
    crashed.kill(SIGKILL);
    // Collects the killed child before the checks.
    crashed.exitCode();
    // The leftover object stays in objectDir(), yet posting finds no live creator.
    EXPECT_TRUE(std::filesystem::exists(m_runtime.objectDir() + "CRASHED"));
    EXPECT_FALSE(INamedEventSem::post("CRASHED")) << "its creator died";
    INamedEventSem successor("CRASHED");
    EXPECT_TRUE(INamedEventSem::post("CRASHED")) << "a new creator replaces the leftover";
}

TEST_F(NamedEventSem, ALiveEventCannotBeCreatedTwice)
{
    INamedEventSem event("ONCE");
    EXPECT_EQ(ForkedChild([](ForkedChild::Line&) {
                  try {
                      INamedEventSem second("ONCE");
                      return 0;
                  } catch (const IAccessError&) {
                      return 1;
                  }
              }).exitCode(),
              1);
    EXPECT_TRUE(INamedEventSem::post("ONCE")) << "the first one is unharmed";
}

TEST_F(NamedEventSem, APlainFileOfThatNameIsNeitherPostedNorReplaced)
{
    INamedEventSem::post("x");  // creates the object directory
    const std::string path = m_runtime.objectDir() + "FLAG";
    // Puts an ordinary file where an event object named FLAG would live.
    WriteFileBytes(path, "keep");
    EXPECT_FALSE(INamedEventSem::post("FLAG"));
    // Creation throws IAccessError instead of replacing the file, whose bytes are checked next.
    EXPECT_THROW(INamedEventSem("FLAG"), IAccessError);
    EXPECT_EQ(ReadFileBytes(path), "keep");
}
