#include "AdvisoryLock.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A descriptor that is not open is a fault of the caller's, not a file that
// another holds: the lock fails at once with the error, and the writer never
// goes on as if it held the file.
TEST(AdvisoryLock, ALockThatFailsIsAnErrorNotAnotherHolder)
{
    TempDir dir;
    dir.write("REQ", "");
    const int closed = open((dir / "REQ").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(closed, 0);
    close(closed);
    struct Case {
        const char* how;
        bool (*lock)(int fd);
    };
    const Case cases[] = {
        {"waiting for the exclusive lock", [](int fd) { return LockExclusively(fd); }},
        {"one try at the exclusive lock", [](int fd) { return TryLock(fd, LOCK_EX); }},
        {"one try at the shared lock", [](int fd) { return TryLock(fd, LOCK_SH); }},
    };
    for (const Case& c : cases) {
        errno = 0;
        EXPECT_FALSE(c.lock(closed)) << c.how;
        EXPECT_EQ(errno, EBADF) << c.how;
    }
}

TEST(AdvisoryLock, ALockThatAnotherKeepsSaysSo)
{
    TempDir dir;
    dir.write("REQ", "");
    const int other = open((dir / "REQ").c_str(), O_RDONLY | O_CLOEXEC);
    const int ours = open((dir / "REQ").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_GE(ours, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    errno = 0;
    EXPECT_FALSE(LockExclusively(ours));
    EXPECT_EQ(errno, EWOULDBLOCK);
    close(other);
    EXPECT_TRUE(LockExclusively(ours)) << "free once the other lets go";
    close(ours);
}

}  // namespace
