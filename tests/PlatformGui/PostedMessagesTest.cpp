/*
 * Tests for posting events to a window from other threads. postEvent queues a message, and the
 * message reaches the window's handlers only when the message loop runs on the test thread, in the
 * order each poster sent it. Each handler gets events through dispatchHandlerEvent and returns
 * true to claim one. A message may carry a payload as a unique_ptr. Payload counts its live
 * instances through a shared int, so the tests can see that the payload is freed after dispatch
 * unless a handler took it, and freed undelivered when the window has gone.
 */
#include "DialogDriver.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Two distinct user message numbers, so each handler below ignores the other's messages.
constexpr unsigned long progressMessage = WM_USER + 5;
constexpr unsigned long payloadMessage = WM_USER + 6;

class ProgressLog : public IHandler {
public:
    // Pairs of (worker, sequence), taken from parameter1 and parameter2, in the order they
    // arrived.
    std::vector<std::pair<unsigned long, unsigned long>> received;

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        // Returning false leaves other message ids to the window's other handlers.
        if (event.eventId() != progressMessage)
            return false;
        received.emplace_back(event.parameter1().asUnsignedLong(), event.parameter2().asUnsignedLong());
        return true;
    }
};

struct Payload {
    // alive counts live Payloads: it is 1 while the posted one exists and 0 once it is freed.
    explicit Payload(int& alive) : alive(alive) { ++alive; }
    ~Payload() { --alive; }
    int& alive;
};

class PayloadUser : public IHandler {
public:
    bool keep = false;
    int seen = 0;
    std::unique_ptr<Payload> kept;

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() != payloadMessage)
            return false;
        ++seen;
        // The payload must still be alive while its handler runs, whether or not the handler then
        // takes it.
        EXPECT_EQ(static_cast<Payload*>(event.parameter2().asPointer())->alive, 1);
        // takePayload moves ownership to the handler. kept outlives the dispatch, so alive stays
        // at 1 until the test resets it.
        if (keep)
            kept = event.takePayload<Payload>();
        return true;
    }
};

}  // namespace

TEST(PostedMessages, MessagesFromWorkersArriveInTheOrderEachWorkerPostedThem)
{
    IFrameWindow frame(1);
    ProgressLog log;
    log.handleEventsFor(&frame);
    constexpr unsigned long perWorker = 2000;
    std::vector<std::thread> workers;
    for (unsigned long worker = 0; worker < 3; ++worker) {
        // Each worker captures its own index by value but shares the frame, so postEvent is called
        // from three threads at once.
        workers.emplace_back([&frame, worker] {
            for (unsigned long i = 0; i < perWorker; ++i)
                frame.postEvent(progressMessage, IEventParameter1(worker), IEventParameter2(i));
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    // The workers have all finished, yet nothing has arrived: delivery waits for processEvents on
    // this thread.
    EXPECT_TRUE(log.received.empty()) << "posted messages wait for the message loop";
    DialogDriver::processEvents();

    ASSERT_EQ(log.received.size(), 3 * perWorker);
    // next[w] is the sequence number expected next from worker w. Messages from different workers
    // may interleave, but each worker's own numbers must arrive as 0, 1, 2 and so on up to 1999.
    std::vector<unsigned long> next(3, 0);
    for (const auto& [worker, sequence] : log.received) {
        ASSERT_EQ(sequence, next[worker]) << "worker " << worker;
        ++next[worker];
    }
}

TEST(PostedMessages, AMessageCanBePostedThroughAHandleKeptByAWorker)
{
    IFrameWindow frame(1);
    ProgressLog log;
    log.handleEventsFor(&frame);
    IWindowHandle handle = frame.handle();
    // The handle is copied into the thread, so the worker needs no reference to the frame.
    std::thread worker([handle] { handle.postEvent(progressMessage, IEventParameter1(7ul), IEventParameter2(8ul)); });
    worker.join();
    DialogDriver::processEvents();
    EXPECT_EQ(log.received, (std::vector<std::pair<unsigned long, unsigned long>>{{7, 8}}));
}

TEST(PostedMessages, APayloadIsFreedAfterItsDispatchUnlessAHandlerTookIt)
{
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "taken" : "not taken");
        int alive = 0;
        IFrameWindow frame(1);
        PayloadUser user;
        user.keep = keep;
        user.handleEventsFor(&frame);
        // Ownership of the payload passes to the message queue when it is posted.
        frame.postEvent(payloadMessage, IEventParameter1(), std::make_unique<Payload>(alive));
        EXPECT_EQ(alive, 1);
        DialogDriver::processEvents();
        EXPECT_EQ(user.seen, 1);
        EXPECT_EQ(alive, keep ? 1 : 0);
        // Resetting kept when it is empty does nothing, so alive is 0 after both rounds.
        user.kept.reset();
        EXPECT_EQ(alive, 0);
    }
}

TEST(PostedMessages, APayloadForAWindowDestroyedBeforeDeliveryIsFreedUndelivered)
{
    int alive = 0;
    PayloadUser user;
    {
        // The frame is destroyed at the end of this block while the payload is still queued. The
        // later processEvents must free the payload without calling the handler.
        IFrameWindow frame(1);
        user.handleEventsFor(&frame);
        std::thread worker([&frame, &alive] {
            frame.postEvent(payloadMessage, IEventParameter1(), std::make_unique<Payload>(alive));
        });
        worker.join();
        EXPECT_EQ(alive, 1);
    }
    DialogDriver::processEvents();
    EXPECT_EQ(user.seen, 0);
    EXPECT_EQ(alive, 0);

    // A worker that posts after the window has gone: the handle finds nothing.
    IWindowHandle stale;
    {
        IFrameWindow frame(1);
        stale = frame.handle();
    }
    // The handle outlives its window and reports itself invalid. Posting through it must not leave
    // the payload alive once the loop has run.
    EXPECT_FALSE(stale.isValid());
    std::thread late([&stale, &alive] {
        stale.postEvent(payloadMessage, IEventParameter1(), std::make_unique<Payload>(alive));
    });
    late.join();
    DialogDriver::processEvents();
    EXPECT_EQ(alive, 0);
}
