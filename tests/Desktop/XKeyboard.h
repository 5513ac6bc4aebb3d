#pragma once
// XKeyboard: the user's hands on the test's X display. xdotool sends keys and
// mouse-wheel notches through the X server's XTEST extension, so they go where
// a real keyboard's would: to the window the window manager gave the focus,
// and within it to the control Qt gave the focus.
//
// The steps of a script run while the event loop runs, also inside the modal
// loops that their keys open. Each step waits, as a user does, until the
// window it types into is there: until its condition holds. A step whose
// condition does not hold within the time limit fails the script, which then
// closes the modal windows still open so that the test can end.

#include <QProcess>
#include <QPoint>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

class XKeyboard {
public:
    XKeyboard();
    ~XKeyboard();

    // When ready holds, types keys: xdotool key names ("ctrl+f", "Down",
    // "Return") or, after "type", a text. waitingFor says what ready means.
    XKeyboard& then(std::string waitingFor, std::function<bool()> ready, QStringList keys);
    // Turns the mouse wheel notches steps (negative: away from the user)
    // with the pointer over the middle of widget, when ready holds.
    XKeyboard& wheel(std::string waitingFor, std::function<bool()> ready, QWidget* widget, int notches);
    // Clicks mouse button (1 the left, 3 the right one) at the point of the
    // screen that at gives when ready holds, with the key modifier ("ctrl")
    // held down when one is given.
    XKeyboard& click(std::string waitingFor, std::function<bool()> ready, std::function<QPoint()> at, int button,
                     const QString& modifier = {});
    // Does what the user does besides typing, when ready holds: action runs
    // in the test, and the next step follows at once.
    XKeyboard& act(std::string waitingFor, std::function<bool()> ready, std::function<void()> action);
    // Runs the steps; true when all have typed their keys. Otherwise failure()
    // tells which step's condition never held.
    bool run(int stepTimeoutMs = 10000);
    const std::string& failure() const { return m_failure; }

    // Conditions. The window of control is the active one and control has the
    // focus, in Qt's view (which follows the X server's focus events).
    static bool hasFocus(const QWidget* control);
    // No modal window or pop-up menu is open.
    static bool nothingModal();

private:
    struct Step {
        std::string waitingFor;
        std::function<bool()> ready;
        std::function<QStringList()> arguments;
        std::function<void()> action;  // in place of xdotool's arguments
    };
    void poll();
    void fail();

    std::vector<Step> m_steps;
    size_t m_next = 0;
    bool m_done = false;
    std::string m_failure;
    QTimer m_timer;
    std::unique_ptr<QProcess> m_xdotool;
    int m_stepTimeoutMs = 0;
    qint64 m_stepStarted = 0;
};
