/*
 * Checks that building a C_Exception, or any of the kinds tested, prints its text to stdout at
 * once with no line end while copies print nothing, that each kind is caught as C_Exception, that
 * C_FaultText and C_ASSERT produce the expected messages, and that text printed while an exception
 * ends the program reaches the parent of a forked child through a pipe.
 */
#include "C_Assert.h"
#include "C_Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(Exception, BuildingOneWritesItsTextWithoutALineEnd)
{
    CaptureStdout();
    // The two constructions give "xy": each text follows the last with nothing between.
    C_Exception first("x");
    C_AccessError second("y");
    EXPECT_EQ(GetCapturedStdout(), "xy");
    EXPECT_EQ(std::string(second.Text()), "y");
}

TEST(Exception, CopiesDoNotWriteTheTextAgain)
{
    CaptureStdout();
    try {
        throw C_InvalidParameter("z");
    } catch (const C_InvalidParameter& e) {
        // Only the throw prints; catching by reference and this copy add nothing, so stdout holds
        // a single "z".
        C_InvalidParameter copy(e);
        EXPECT_EQ(std::string(copy.Text()), "z");
    }
    EXPECT_EQ(GetCapturedStdout(), "z");
}

TEST(Exception, EachKindIsAnException)
{
    EXPECT_THROW(throw C_AccessError(""), C_Exception);
    EXPECT_THROW(throw C_AllocError(""), C_Exception);
    EXPECT_THROW(throw C_AssertionFailed(""), C_Exception);
    EXPECT_THROW(throw C_InvalidParameter(""), C_Exception);
}

TEST(Exception, FaultTextNamesFileAndLine)
{
    EXPECT_EQ(std::string(C_FaultText("Datei.cpp", 42, "Kaputt.")), "Datei Datei.cpp, Zeile 42:\nKaputt.");
}

TEST(Exception, FailedAssertionNamesTheConditionAndWhereItWasChecked)
{
    int items = 3;
    C_ASSERT(items == 3);
    // The failing C_ASSERT sits two lines below, and its message must name that line; the file is
    // named without its directory.
    int line = __LINE__ + 2;
    try {
        C_ASSERT(items == 4);
        FAIL() << "no exception";
    } catch (const C_AssertionFailed& e) {
        EXPECT_EQ(std::string(e.Text()),
                  "Assertion failed:\n\n  items == 4\n\nin file ExceptionTest.cpp, line " + std::to_string(line));
    }
}

namespace {

void throwAccessError()
{
    throw C_AccessError("last words");
}

// Ends the program on the exception, as if nothing above caught it.
void runUncaught(void (*f)()) noexcept
{
    // Throwing out of a noexcept function calls std::terminate, so no handler in the test
    // framework can catch the exception.
    f();
}

} // namespace

TEST(Exception, TheTextSurvivesAProgramEndingOnTheUncaughtException)
{
    // stdout into a pipe is fully buffered: without the flush the text would
    // die with the aborting process.
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit noCore{0, 0};
        // A zero core limit keeps the aborting child from leaving a core file behind.
        setrlimit(RLIMIT_CORE, &noCore);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        std::fputs("before ", stdout);
        runUncaught(throwAccessError);
    }
    // The parent closes its write end so that read returns 0 once the child's end closes at its
    // death; otherwise the loop would wait forever.
    close(out[1]);
    std::string text;
    char chunk[256];
    for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // std::terminate aborts by default, so the child ends on a signal rather than by exit.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(text, "before last words");
}
