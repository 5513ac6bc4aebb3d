#include "DialogDriver.h"

#include "ICommandHandler.h"
#include "IFrameWindow.h"
#include "TerminationSignals.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

// Lets the message loop run a few rounds: the pipe's byte, then the posted command.
void RunMessageLoop()
{
    for (int round = 0; round < 5; ++round)
        DialogDriver::processEvents();
}

class SystemCommands : public ICommandHandler {
public:
    std::vector<unsigned long> received;

protected:
    bool systemCommand(ICommandEvent& event) override
    {
        received.push_back(event.commandId());
        return true;
    }
};

}  // namespace

// The handler only writes to a pipe; the frame gets its close command when the
// message loop runs, as from its close button.
TEST(TerminationSignals, SigtermAndSighupCloseTheFrameThroughTheMessageLoop)
{
    IFrameWindow frame(1);
    SystemCommands handler;
    handler.handleEventsFor(&frame);
    {
        TerminationSignals termination;
        termination.closeOnSignal(frame.handle());
        for (int signal : {SIGTERM, SIGHUP}) {
            SCOPED_TRACE(signal);
            handler.received.clear();
            ASSERT_EQ(raise(signal), 0);
            EXPECT_TRUE(handler.received.empty()) << "nothing happens inside the handler";
            RunMessageLoop();
            EXPECT_EQ(handler.received, std::vector<unsigned long>{SC_CLOSE});
        }
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL) << "the signal is handled as before again";
}

// Started with SIGHUP ignored (nohup), the program keeps ignoring it.
TEST(TerminationSignals, ASignalIgnoredFromTheStartStaysIgnored)
{
    IFrameWindow frame(1);
    SystemCommands handler;
    handler.handleEventsFor(&frame);
    std::signal(SIGHUP, SIG_IGN);
    {
        TerminationSignals termination;
        termination.closeOnSignal(frame.handle());
        ASSERT_EQ(raise(SIGHUP), 0);
        RunMessageLoop();
        EXPECT_TRUE(handler.received.empty());
    }
    struct sigaction after {};
    sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    std::signal(SIGHUP, SIG_DFL);
}

// A logout while the program is still starting: the signal waits until the
// frame exists and then closes it, instead of ending the program half-started.
TEST(TerminationSignals, ASignalBeforeTheFrameIsNamedClosesItOnceNamed)
{
    IFrameWindow frame(1);
    SystemCommands handler;
    handler.handleEventsFor(&frame);
    TerminationSignals termination;
    ASSERT_EQ(raise(SIGTERM), 0);
    RunMessageLoop();
    EXPECT_TRUE(handler.received.empty());
    termination.closeOnSignal(frame.handle());
    RunMessageLoop();
    EXPECT_EQ(handler.received, std::vector<unsigned long>{SC_CLOSE});

    handler.received.clear();
    termination.stopClosing();
    ASSERT_EQ(raise(SIGTERM), 0);
    RunMessageLoop();
    EXPECT_TRUE(handler.received.empty()) << "swallowed while the program ends";
}
