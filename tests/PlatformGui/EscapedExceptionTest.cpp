/*
 * Checks that an exception thrown while Qt delivers an event does not leave sendEvent, and instead
 * reaches the function installed with IWindow::setExceptionFunction. Recorder installs itself for
 * its own lifetime and keeps each exception's text and the handle of the event it is handed. The
 * first test throws from a plain QObject and expects handle 0. The second throws from a widget
 * inside a frame and expects the frame's handle.
 */
#include "IFrameWindow.h"
#include "WindowMessages.h"

#include "IException.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Recorder : public IWindow::ExceptionFn {
public:
    // The destructor clears the global exception function again, so it never points at a Recorder
    // that has gone.
    Recorder() { IWindow::setExceptionFunction(this); }
    ~Recorder() override { IWindow::setExceptionFunction(nullptr); }

    // Returns true for every exception; the tests check only what was recorded here.
    bool handleException(IException& exception, IEvent& event) override
    {
        texts.push_back(exception.text());
        handles.push_back(event.handle().asUnsigned());
        return true;
    }
    std::vector<std::string> texts;
    std::vector<unsigned long> handles;
};

// Qt code of the program's own that throws while Qt delivers an event to it.
class ThrowingObject : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            ITHROW(IInvalidRequest("mitten im Ereignis"));
        return QObject::event(event);
    }
};

}  // namespace

TEST(EscapedException, FromAnyQtEventReachesTheExceptionFunction)
{
    Recorder recorder;
    ThrowingObject object;
    QEvent event(QEvent::User);
    // The throw leaves event() before it can return true, so sendEvent reports false, and the test
    // goes on because nothing escapes the call.
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
    EXPECT_EQ(recorder.texts, std::vector<std::string>{"mitten im Ereignis"});
    // A bare QObject belongs to no window, so the recorded handle is 0.
    EXPECT_EQ(recorder.handles, std::vector<unsigned long>{0});
}

TEST(EscapedException, NamesTheWindowTheEventWasFor)
{
    class ThrowingWidget : public QWidget {
    public:
        using QWidget::QWidget;
        bool event(QEvent* event) override
        {
            if (event->type() == QEvent::User)
                ITHROW(IAccessError("kein Zugriff"));
            return QWidget::event(event);
        }
    };
    Recorder recorder;
    IFrameWindow frame(1);
    // The frame's widget is the Qt parent, so the child widget is deleted along with it.
    auto* child = new ThrowingWidget(frame.widget());
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(child, &event);
    // The handle is the one of the enclosing frame, not of the widget that threw.
    EXPECT_EQ(recorder.handles, std::vector<unsigned long>{frame.handle().asUnsigned()});
}
