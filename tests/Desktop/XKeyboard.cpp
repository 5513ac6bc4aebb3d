/*
 * Drives scripted user input for tests. Each step queued by then, wheel, click or act waits for
 * its condition, then either starts an xdotool process with the step's arguments or runs an action
 * in the test. run starts a timer whose poll advances the script one step at a time, and keeps the
 * event loop turning with qWait until the script is done and no modal window or pop-up is left.
 * Because poll runs from the timer, it also runs inside modal loops that the keys open. A failure
 * records which step waited too long and what had the focus, and later polls cancel the topmost
 * modal window or menu until none remains.
 */
#include "XKeyboard.h"

#include "IFrameWindow.h"
#include "WindowData.h"
#include "WindowMessages.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QTest>
#include <QWidget>

#include <cstdlib>

namespace {

// Serves as both the timer's interval and the wait per turn of run's loop, so conditions are
// checked about every 10 ms.
constexpr int pollIntervalMs = 10;

// Gives the widget's class, its WindowData id when that is nonzero, and the title of its window in
// quotes, e.g. a button in a window titled Find gives QPushButton in "Find".
std::string Describe(const QWidget* widget)
{
    if (!widget)
        return "nothing";
    std::string text = widget->metaObject()->className();
    if (unsigned long id = WindowData::idOf(widget))
        text += " " + std::to_string(id);
    if (!widget->isWindow())
        text += " in \"" + widget->window()->windowTitle().toStdString() + "\"";
    else
        text += " \"" + widget->windowTitle().toStdString() + "\"";
    return text;
}

// Ends a modal window or menu as its Cancel would.
void CancelTopWindow()
{
    // A pop-up menu is closed first and alone; a modal window under it is left for the next poll.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // A dialog of the program's own runs its own modal loop, also where its
    // window is a QDialog: only its dismissal ends that loop.
    WindowData* data = WindowData::find(modal);
    if (auto* frame = data ? dynamic_cast<IFrameWindow*>(data->primaryWrapper()) : nullptr)
        frame->dismiss(DID_CANCEL);
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->hide();
}

// What has the focus, for failure messages.
std::string FocusDescription()
{
    // The window the X server sends the keys to, which Qt may see otherwise.
    QProcess xdotool;
    // getwindowfocus puts the focused X window on xdotool's window stack and getwindowname prints
    // its title; the call blocks until xdotool ends, which happens only while a failure message is
    // built.
    xdotool.start("xdotool", {"getwindowfocus", "getwindowname"});
    xdotool.waitForFinished();
    return "in Qt " + Describe(QApplication::focusWidget()) + ", active window " +
           Describe(QApplication::activeWindow()) + "; for the X server \"" +
           xdotool.readAllStandardOutput().trimmed().toStdString() + "\"";
}

}  // namespace

XKeyboard::XKeyboard()
{
    m_timer.setInterval(pollIntervalMs);
    // The timer is started only by run, so poll runs only during a run; the lambda holds this, so
    // the keyboard must outlive its runs.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
}

XKeyboard::~XKeyboard()
{
    // A process left from the last step is killed if still running and waited for before the
    // unique_ptr destroys it.
    if (m_xdotool) {
        m_xdotool->kill();
        m_xdotool->waitForFinished();
    }
}

XKeyboard& XKeyboard::then(std::string waitingFor, std::function<bool()> ready, QStringList keys)
{
    // A list that starts with "type" is passed on as xdotool's own arguments; any other becomes
    // one key command, e.g. {"Down", "Return"} gives key Down Return, and an empty list gives key
    // alone.
    QStringList arguments = keys.value(0) == "type" ? keys : QStringList{"key"} + keys;
    // The arguments are fixed now but stored as a function, so all steps share one Step shape with
    // wheel and click, whose points are computed only when the step runs.
    m_steps.push_back(Step{std::move(waitingFor), std::move(ready), [arguments] { return arguments; }, {}});
    return *this;
}

XKeyboard& XKeyboard::wheel(std::string waitingFor, std::function<bool()> ready, QWidget* widget, int notches)
{
    // If the widget is destroyed before the step runs, the QPointer is null and the pointer is
    // moved to (0, 0).
    QPointer<QWidget> target(widget);
    m_steps.push_back(Step{std::move(waitingFor), std::move(ready), [target, notches] {
                               // X buttons 4 and 5 are the wheel turned away from and towards the user.
                               const QPoint centre = target ? target->mapToGlobal(target->rect().center()) : QPoint();
                               // E.g. notches -3 gives click --repeat 3 4: three notches away from
                               // the user.
                               return QStringList{"mousemove", QString::number(centre.x()), QString::number(centre.y()),
                                                  "click", "--repeat", QString::number(std::abs(notches)),
                                                  notches < 0 ? "4" : "5"};
                           },
                           {}});
    return *this;
}

XKeyboard& XKeyboard::click(std::string waitingFor, std::function<bool()> ready, std::function<QPoint()> at,
                            int button, const QString& modifier)
{
    m_steps.push_back(Step{std::move(waitingFor), std::move(ready), [at, button, modifier] {
                               // at is called only when the step runs, so the point follows where
                               // the window is by then.
                               const QPoint point = at();
                               QStringList arguments{"mousemove", QString::number(point.x()), QString::number(point.y())};
                               // keydown and keyup surround the click in one xdotool call, e.g.
                               // ctrl and button 1 give mousemove x y keydown ctrl click 1 keyup
                               // ctrl.
                               if (!modifier.isEmpty())
                                   arguments << "keydown" << modifier;
                               arguments << "click" << QString::number(button);
                               if (!modifier.isEmpty())
                                   arguments << "keyup" << modifier;
                               return arguments;
                           },
                           {}});
    return *this;
}

XKeyboard& XKeyboard::act(std::string waitingFor, std::function<bool()> ready, std::function<void()> action)
{
    // The arguments function stays empty; poll checks action first, so such a step starts no
    // xdotool.
    m_steps.push_back(Step{std::move(waitingFor), std::move(ready), {}, std::move(action)});
    return *this;
}

bool XKeyboard::run(int stepTimeoutMs)
{
    // Each run starts again from the first step; with no steps m_done is true at once and the loop
    // only waits for open modal windows to go.
    m_stepTimeoutMs = stepTimeoutMs;
    m_next = 0;
    m_done = m_steps.empty();
    m_failure.clear();
    m_stepStarted = QDateTime::currentMSecsSinceEpoch();
    m_timer.start();
    // The keys may open modal windows, whose loops run inside this one; the
    // timer goes on in them, and a failure closes them.
    while (!m_done || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        QTest::qWait(pollIntervalMs);
    m_timer.stop();
    return m_failure.empty();
}

void XKeyboard::poll()
{
    // After the script ends the timer keeps ticking inside modal loops; on failure each tick
    // cancels one more modal window or menu so run's loop can end.
    if (m_done) {
        if (!m_failure.empty())
            CancelTopWindow();
        return;
    }
    if (m_xdotool) {
        if (m_xdotool->state() != QProcess::NotRunning)
            return;
        // A crash or nonzero exit of xdotool ends the script, with its arguments and standard
        // error as the failure.
        if (m_xdotool->exitStatus() != QProcess::NormalExit || m_xdotool->exitCode() != 0) {
            m_failure = "xdotool " + m_xdotool->arguments().join(' ').toStdString() + " failed: " +
                        m_xdotool->readAllStandardError().toStdString();
            m_done = true;
            return;
        }
        // A step counts as done only once xdotool has exited, and the next step's time limit
        // starts from then.
        m_xdotool.reset();
        ++m_next;
        m_stepStarted = QDateTime::currentMSecsSinceEpoch();
    }
    if (m_next == m_steps.size()) {
        m_done = true;
        return;
    }
    const Step& step = m_steps[m_next];
    if (!step.ready()) {
        // E.g. with 10000 ms, a condition still false ten seconds after the step became current
        // fails the run.
        if (QDateTime::currentMSecsSinceEpoch() - m_stepStarted > m_stepTimeoutMs)
            fail();
        return;
    }
    if (step.action) {
        step.action();
        ++m_next;
        m_stepStarted = QDateTime::currentMSecsSinceEpoch();
        return;
    }
    // Started without waiting, so the event loop keeps running while the keys arrive; a later poll
    // sees the process end.
    m_xdotool = std::make_unique<QProcess>();
    m_xdotool->start("xdotool", step.arguments());
}

void XKeyboard::fail()
{
    // Steps are counted from 1 in the message: m_next 0 is reported as step 1.
    m_failure = "step " + std::to_string(m_next + 1) + " waited in vain for " + m_steps[m_next].waitingFor +
                "; the focus: " + FocusDescription();
    m_done = true;
}

bool XKeyboard::hasFocus(const QWidget* control)
{
    // A null control has no focus; otherwise both control's window must be the active one and
    // control the focus widget.
    return control && QApplication::activeWindow() == control->window() && QApplication::focusWidget() == control;
}

bool XKeyboard::nothingModal()
{
    return !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}
