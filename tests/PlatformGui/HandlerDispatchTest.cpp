/*
 * Tests how a frame hands an event to its IHandlers. The newest attached handler is asked first,
 * dispatch stops at the first that returns true, and sendEvent returns the result that handler
 * set. LoggingHandler logs its name for testMessage only, runs an optional hook, and answers as it
 * was built to. Further tests cover attaching again, detaching by call, by destruction or during
 * dispatch, and an exception that goes to the exception function and ends the event. They also
 * cover ICommandHandler splitting WM_COMMAND from WM_SYSCOMMAND, and a dialog's default processing
 * of the close command.
 */
#include "DialogDriver.h"
#include "ICommandHandler.h"
#include "IEntryField.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "WindowMessages.h"

#include "IException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A user-range message that the handlers here watch for.
constexpr unsigned long testMessage = WM_USER + 1;

// Writes its name into a log for the test message and answers as told.
class LoggingHandler : public IHandler {
public:
    LoggingHandler(std::vector<std::string>& log, std::string name, bool handles)
        : m_log(log), m_name(std::move(name)), m_handles(handles) {}

    // Runs after the name is logged and before answering, so a test can act in the middle of a
    // dispatch.
    std::function<void()> onEvent;

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() != testMessage)
            return false;
        m_log.push_back(m_name);
        if (onEvent)
            onEvent();
        if (m_handles)
            event.setResult(IEventData(42));
        return m_handles;
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_handles;
};

}  // namespace

// In the middle case, handlers 0, 1 and 2 return false, true and false: "2" is asked first and
// declines, "1" takes the event, so the log is {"2","1"} and the result is 42.
TEST(HandlerDispatch, AsksTheNewestHandlerFirstAndStopsAtTheFirstThatHandles)
{
    struct Case {
        const char* reason;
        std::vector<bool> handles;  // in the order of attaching
        std::vector<std::string> asked;
        long result;
    } cases[] = {
        {"the newest handles: nobody else is asked", {false, false, true}, {"2"}, 42},
        {"a middle one handles: the oldest is not asked", {false, true, false}, {"2", "1"}, 42},
        {"nobody handles: all are asked, newest first", {false, false, false}, {"2", "1", "0"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        IFrameWindow frame(1);
        std::vector<std::string> log;
        // The handlers are declared after the frame, so each iteration destroys them before the
        // frame.
        std::vector<std::unique_ptr<LoggingHandler>> handlers;
        for (size_t i = 0; i < c.handles.size(); ++i) {
            handlers.push_back(std::make_unique<LoggingHandler>(log, std::to_string(i), c.handles[i]));
            handlers.back()->handleEventsFor(&frame);
        }
        // When nobody handles the event, asLong of the untouched result is expected to be 0.
        EXPECT_EQ(frame.sendEvent(testMessage).asLong(), c.result);
        EXPECT_EQ(log, c.asked);
    }
}

TEST(HandlerDispatch, AttachingAgainMakesAHandlerTheNewestAndDetachedOnesAreNotAsked)
{
    IFrameWindow frame(1);
    std::vector<std::string> log;
    LoggingHandler first(log, "first", false);
    LoggingHandler second(log, "second", false);
    first.handleEventsFor(&frame);
    second.handleEventsFor(&frame);
    // Attaching first again moves it to the front instead of adding it twice, so it is logged
    // once, ahead of second.
    first.handleEventsFor(&frame);
    frame.sendEvent(testMessage);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));

    log.clear();
    first.stopHandlingEventsFor(&frame);
    {
        // shortLived would take the event; being destroyed at the end of the block must detach it,
        // so the log shows only second.
        LoggingHandler shortLived(log, "gone", true);
        shortLived.handleEventsFor(&frame);
    }
    frame.sendEvent(testMessage);
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
}

TEST(HandlerDispatch, AHandlerDetachedByAnEarlierOneDuringTheDispatchIsNotAsked)
{
    IFrameWindow frame(1);
    std::vector<std::string> log;
    LoggingHandler older(log, "older", false);
    LoggingHandler newer(log, "newer", false);
    older.handleEventsFor(&frame);
    newer.handleEventsFor(&frame);
    // newer detaches older from inside its own dispatch, so older must not be asked in that same
    // dispatch.
    newer.onEvent = [&] { older.stopHandlingEventsFor(&frame); };
    frame.sendEvent(testMessage);
    EXPECT_EQ(log, (std::vector<std::string>{"newer"}));
}

TEST(HandlerDispatch, AnExceptionOfAHandlerGoesToTheExceptionFunctionAndEndsTheEvent)
{
    class Thrower : public IHandler {
    protected:
        bool dispatchHandlerEvent(IEvent& event) override
        {
            if (event.eventId() == testMessage)
                ITHROW(IInvalidRequest("kaputt"));
            return false;
        }
    };
    class Recorder : public IWindow::ExceptionFn {
    public:
        bool handleException(IException& exception, IEvent& event) override
        {
            texts.push_back(exception.text());
            eventIds.push_back(event.eventId());
            return true;
        }
        std::vector<std::string> texts;
        std::vector<unsigned long> eventIds;
    };
    IFrameWindow frame(1);
    std::vector<std::string> log;
    LoggingHandler older(log, "older", true);
    Thrower thrower;
    // The thrower is attached last and so is asked first; the empty log shows that older, which
    // would handle the event, is never reached after the throw.
    older.handleEventsFor(&frame);
    thrower.handleEventsFor(&frame);
    Recorder recorder;
    // The recorder is installed only around the send and removed before it goes out of scope.
    IWindow::setExceptionFunction(&recorder);
    frame.sendEvent(testMessage);
    IWindow::setExceptionFunction(nullptr);
    EXPECT_EQ(recorder.texts, std::vector<std::string>{"kaputt"});
    EXPECT_EQ(recorder.eventIds, std::vector<unsigned long>{testMessage});
    EXPECT_TRUE(log.empty());
}

TEST(HandlerDispatch, CommandsAndSystemCommandsReachTheirOwnOperations)
{
    class Commands : public ICommandHandler {
    public:
        std::vector<unsigned long> commands;
        std::vector<unsigned long> systemCommands;

    protected:
        bool command(ICommandEvent& event) override
        {
            commands.push_back(event.commandId());
            return true;
        }
        bool systemCommand(ICommandEvent& event) override
        {
            systemCommands.push_back(event.commandId());
            return true;
        }
    };
    IFrameWindow frame(1);
    Commands handler;
    handler.handleEventsFor(&frame);
    // Parameter1 carries command id 105 and parameter2 the source CMDSRC_MENU; the system command
    // uses SC_CLOSE the same way.
    frame.sendEvent(WM_COMMAND, IEventParameter1(static_cast<unsigned short>(105), 0),
                    IEventParameter2(CMDSRC_MENU, 0));
    frame.sendEvent(WM_SYSCOMMAND, IEventParameter1(SC_CLOSE, 0), IEventParameter2(CMDSRC_MENU, 0));
    EXPECT_EQ(handler.commands, std::vector<unsigned long>{105});
    EXPECT_EQ(handler.systemCommands, std::vector<unsigned long>{SC_CLOSE});
    // The handler took SC_CLOSE, so no default close runs and the frame stays valid.
    EXPECT_TRUE(frame.isValid());
}

// The default processing of a dialog: the close command becomes WM_CLOSE, which
// a dialog treats as its Cancel button, which ends it with 2 unless a handler
// takes one of them on the way.
TEST(HandlerDispatch, DefaultProcessingClosesADialogAsCancelUnlessAHandlerTakesItOnTheWay)
{
    struct Case {
        const char* reason;
        unsigned long takenMessage;  // 0: no handler takes anything
        bool staysOpen;
    } cases[] = {
        {"nothing taken: the dialog ends with Cancel", 0, false},
        {"the close command taken", WM_SYSCOMMAND, true},
        {"WM_CLOSE taken", WM_CLOSE, true},
        {"the Cancel command taken", WM_COMMAND, true},
    };
    class Taker : public IHandler {
    public:
        explicit Taker(unsigned long message) : m_message(message) {}

    protected:
        // The handler takes exactly one kind of message; with 0, it takes none.
        bool dispatchHandlerEvent(IEvent& event) override { return event.eventId() == m_message; }

    private:
        unsigned long m_message;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        IFrameWindow dialog(IResourceId(16), IWindow::desktopWindow(), nullptr, IFrameWindow::dialogResource);
        Taker taker(c.takenMessage);
        taker.handleEventsFor(&dialog);
        DialogDriver driver;
        // The callback sends the close command; if the dialog is still visible afterwards, a
        // handler took something, and dismissing with 77 tells that case apart from Cancel's 2.
        driver.answerDialog([](IFrameWindow& shown) {
            shown.sendEvent(WM_SYSCOMMAND, IEventParameter1(SC_CLOSE, 0), IEventParameter2(CMDSRC_MENU, 0));
            if (shown.isVisible())
                shown.dismiss(77);
        });
        unsigned long result = dialog.showModally();
        EXPECT_EQ(result, c.staysOpen ? 77u : 2u);
        // When the default chain ended the dialog with Cancel, the frame is destroyed, so isValid
        // is false.
        EXPECT_EQ(dialog.isValid(), c.staysOpen);
    }
}
