/*
 * Tests a frame's client area in three ways: the frame's scroll bars, commands passing from the
 * frame to its client, and an extension laid out below the client. ScrollLog is attached to the
 * frame and records each WM_VSCROLL and WM_HSCROLL message as a tuple. It can also move a scroll
 * bar while handling a message, the way a receiving program would. DialogDriver::processEvents is
 * called after show, so the frame is laid out before bars are looked up or sizes measured.
 */
#include "CommandLog.h"
#include "DialogDriver.h"
#include "FrameClientArea.h"
#include "ICanvas.h"
#include "IFrameWindow.h"
#include "IHandler.h"
#include "IScrollBar.h"
#include "WindowMessages.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// Records the scroll messages of a frame: message, bar id, position, command.
class ScrollLog : public IHandler {
public:
    // The tuple holds the message, the bar id from parameter1, and the position and command from
    // the two halves of parameter2.
    std::vector<std::tuple<unsigned long, unsigned long, unsigned short, unsigned short>> seen;
    // When set, every scroll message moves this bar to target, answering the command as a program
    // would.
    IScrollBar* moveTo = nullptr;
    unsigned long target = 0;

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() != WM_VSCROLL && event.eventId() != WM_HSCROLL)
            return false;
        seen.emplace_back(event.eventId(), event.parameter1().number1(), event.parameter2().number1(),
                          event.parameter2().number2());
        if (moveTo)
            moveTo->moveScrollBoxTo(target);
        // Returning false lets later handlers and default processing still see the message.
        return false;
    }
};

const IFrameWindow::Style scrollingFrame =
    IFrameWindow::defaultStyle() | IFrameWindow::verticalScrollBar | IFrameWindow::horizontalScrollBar;

}  // namespace

TEST(FrameClientArea, ScrollBarsReportCommandsAndMoveOnlyWhenTold)
{
    IFrameWindow frame(1, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 300, 200), scrollingFrame);
    ICanvas canvas(5, &frame, &frame);
    ICanvas* client = &canvas;
    frame.setClient(client);
    frame.show();
    DialogDriver::processEvents();
    IScrollBar vertical(FID_VERTSCROLL, &frame);
    IScrollBar horizontal(FID_HORZSCROLL, &frame);
    auto* bar = qobject_cast<QScrollBar*>(vertical.widget());
    ASSERT_NE(bar, nullptr);
    // The test expects the default range to end at 100.
    EXPECT_EQ(bar->maximum(), 100);
    vertical.moveScrollBoxTo(30);
    EXPECT_EQ(vertical.scrollBoxPosition(), 30u);

    ScrollLog log;
    log.handleEventsFor(&frame);
    // triggerAction acts like a click on the arrow or trough, without mouse events.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(vertical.scrollBoxPosition(), 30u) << "line and page commands leave the slider";
    log.moveTo = &vertical;
    log.target = 42;
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(vertical.scrollBoxPosition(), 42u) << "the receiver moves it";
    log.moveTo = nullptr;
    qobject_cast<QScrollBar*>(horizontal.widget())->triggerAction(QAbstractSlider::SliderSingleStepSub);

    // The position is the slider value at the moment of the command: the third vertical entry is
    // 30, because the message is logged before the receiver moves the bar to 42. The horizontal
    // bar was never moved, so its entry is 0.
    const decltype(log.seen) expected = {
        {WM_VSCROLL, FID_VERTSCROLL, 30, SB_LINEDOWN},
        {WM_VSCROLL, FID_VERTSCROLL, 30, SB_PAGEUP},
        {WM_VSCROLL, FID_VERTSCROLL, 30, SB_PAGEDOWN},
        {WM_HSCROLL, FID_HORZSCROLL, 0, SB_LINELEFT},
    };
    EXPECT_EQ(log.seen, expected);
    // Adding scroll bars must leave the client in place.
    EXPECT_EQ(frame.client(), client);
}

TEST(FrameClientArea, CommandsTheFrameLeavesGoOnToItsClient)
{
    IFrameWindow frame(1);
    ICanvas canvas(5, &frame, &frame);
    ICanvas* client = &canvas;
    frame.setClient(client);
    CommandLog frameCommands;
    CommandLog clientCommands;
    clientCommands.handleEventsFor(client);
    // No handler is attached to the frame yet, so this command passes on to the client, and the
    // client count becomes 1.
    DialogDriver::command(frame, 4711);
    EXPECT_EQ(clientCommands.seen.size(), 1u);
    // Once the frame's own log takes commands, 4712 stops at the frame.
    frameCommands.handleEventsFor(&frame);
    DialogDriver::command(frame, 4712);
    EXPECT_EQ(frameCommands.seen.size(), 1u);
    EXPECT_EQ(clientCommands.seen.size(), 1u) << "a command the frame took stays there";
}

TEST(FrameClientArea, ExtensionsSitBelowTheClientAtTheirHeight)
{
    IFrameWindow frame(1, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 300, 200), scrollingFrame);
    ICanvas canvas(5, &frame, &frame);
    ICanvas* client = &canvas;
    frame.setClient(client);
    // A frame with an empty style, owned by the main frame, serves as the extension.
    IFrameWindow bar(0, &frame, &frame, IRectangle(), IFrameWindow::Style());
    frame.addExtension(&bar, IFrameWindow::belowClient, 20, IFrameWindow::thinLine);
    frame.show();
    DialogDriver::processEvents();
    EXPECT_EQ(bar.size().height(), 20);
    // The expectation assumes y counts up from the bottom: (0,0) is the client's bottom row and
    // (0,19) the top row of the 20-high bar, so the bar's top must map below the client's bottom.
    const IPoint clientBottom = IWindow::mapPoint(IPoint(0, 0), client->handle(), frame.handle());
    const IPoint barTop = IWindow::mapPoint(IPoint(0, 19), bar.handle(), frame.handle());
    EXPECT_LT(barTop.y(), clientBottom.y());
    EXPECT_EQ(frame.client(), client);
}
