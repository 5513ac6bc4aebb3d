#include "WindowActivation.h"

#include "X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// How long and how often the program puts the focus right itself.
constexpr qint64 correctionPeriodMs = 1000;
constexpr int mostCorrections = 3;
// How long a window manager may take to act on the request before the
// program looks where the focus went, unless a focus event comes first.
constexpr int answerWaitMs = 200;

bool WindowManagerActivates(xcb_connection_t* connection, xcb_window_t root)
{
    const std::vector<uint32_t> supported =
        X11Cardinals(connection, root, X11Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), X11Atom(connection, "_NET_ACTIVE_WINDOW")) !=
           supported.end();
}

// The window and its ancestors up to the root's child, the frame a window
// manager put around it.
std::vector<xcb_window_t> WindowAndAncestors(xcb_connection_t* connection, xcb_window_t window)
{
    std::vector<xcb_window_t> chain;
    while (window != XCB_WINDOW_NONE) {
        X11Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
        if (!tree)
            break;
        chain.push_back(window);
        if (tree->parent == tree->root)
            break;
        window = tree->parent;
    }
    return chain;
}

// One request at a time: a newer one takes the place of the older.
class Activation : public QObject, public QAbstractNativeEventFilter {
public:
    explicit Activation(QObject* parent) : QObject(parent), m_answerWait(this)
    {
        m_answerWait.setSingleShot(true);
        QObject::connect(&m_answerWait, &QTimer::timeout, [this] { check(); });
        qApp->installNativeEventFilter(this);
    }

    void start(QWidget* window, xcb_connection_t* connection, xcb_window_t root)
    {
        m_target = window;
        m_connection = connection;
        m_window = static_cast<xcb_window_t>(window->winId());
        m_root = root;
        m_corrections = 0;
        m_started.start();
        askForTime(Step::askingWindowManager);
    }

    void cancel() { m_step = Step::idle; }
    bool isFor(const QObject* window) const { return window == m_target; }
    QWidget* target() const { return m_step == Step::idle ? nullptr : m_target.data(); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (m_step == Step::idle || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & ~0x80) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (notify->window == m_window && notify->atom == m_timestampAtom &&
                (m_step == Step::askingWindowManager || m_step == Step::settingFocus))
                // Not from within the event filter: the answer goes out once Qt has the event.
                QTimer::singleShot(0, this, [this, time = notify->time, step = m_step] { timeArrived(step, time); });
            break;
        }
        case XCB_FOCUS_IN:
            if (m_step == Step::checking)
                QTimer::singleShot(0, this, [this] { check(); });
            break;
        default:
            break;
        }
        return false;
    }

private:
    enum class Step { idle, askingWindowManager, checking, settingFocus };

    // The X server stamps the change of a property with its time: a time
    // later than every focus change so far.
    void askForTime(Step step)
    {
        m_step = step;
        m_timestampAtom = X11Atom(m_connection, "_VESK2_TIMESTAMP");
        xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, m_timestampAtom, XCB_ATOM_INTEGER, 32, 0,
                            nullptr);
        xcb_flush(m_connection);
    }

    void timeArrived(Step step, xcb_timestamp_t time)
    {
        if (step != m_step || !m_target)
            return;
        if (step == Step::askingWindowManager) {
            const xcb_atom_t activeWindow = X11Atom(m_connection, "_NET_ACTIVE_WINDOW");
            QWindow* current = QGuiApplication::focusWindow();
            const uint32_t currentWindow = current && current->isExposed() ? static_cast<uint32_t>(current->winId())
                                                                           : uint32_t{XCB_WINDOW_NONE};
            SendToWindowManager(m_connection, m_root, m_window, activeWindow, {x11SourceApplication, time, currentWindow});
        } else {
            xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, m_window, time);
            xcb_flush(m_connection);
        }
        m_step = Step::checking;
        m_answerWait.start(answerWaitMs);
    }

    void check()
    {
        if (m_step != Step::checking)
            return;
        // A dialog shown since then has the keys now, rightly.
        QWidget* modal = QApplication::activeModalWidget();
        if (!m_target || !m_target->isVisible() || (modal && modal != m_target)) {
            m_step = Step::idle;
            return;
        }
        X11Reply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr), &std::free);
        const xcb_window_t focusWindow = focus ? focus->focus : xcb_window_t{XCB_WINDOW_NONE};
        const std::vector<xcb_window_t> focusChain = WindowAndAncestors(m_connection, focusWindow);
        if (std::find(focusChain.begin(), focusChain.end(), m_window) != focusChain.end()) {
            m_step = Step::idle;
            // No focus event comes when the X server's focus was in the window
            // already while Qt had handed it on to the dialog.
            QApplication::setActiveWindow(m_target);
            return;
        }
        if (m_corrections == mostCorrections || m_started.elapsed() > correctionPeriodMs || !isOurs(focusChain)) {
            m_step = Step::idle;
            return;
        }
        ++m_corrections;
        askForTime(Step::settingFocus);
    }

    // The focus is in one of the program's windows, or in none (it may then
    // not be taken from another program).
    bool isOurs(const std::vector<xcb_window_t>& focusChain) const
    {
        if (focusChain.empty())
            return true;
        const auto windows = QGuiApplication::allWindows();
        return std::any_of(windows.begin(), windows.end(), [&](const QWindow* window) {
            return window->handle() && std::find(focusChain.begin(), focusChain.end(),
                                                 static_cast<xcb_window_t>(window->winId())) != focusChain.end();
        });
    }

    Step m_step = Step::idle;
    QPointer<QWidget> m_target;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_timestampAtom = XCB_ATOM_NONE;
    int m_corrections = 0;
    QElapsedTimer m_started;
    QTimer m_answerWait;
};

QPointer<Activation> pending;

Activation& activation()
{
    if (!pending)
        pending = new Activation(qApp);
    return *pending;
}

}  // namespace

void RequestActivation(QWidget* window)
{
    xcb_connection_t* connection = X11Connection();
    const xcb_window_t root =
        connection ? X11RootOf(connection, static_cast<xcb_window_t>(window->winId())) : xcb_window_t{XCB_WINDOW_NONE};
    if (root == XCB_WINDOW_NONE || !WindowManagerActivates(connection, root)) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        return;
    }
    activation().start(window, connection, root);
}

QWidget* WindowBeingActivated()
{
    return pending ? pending->target() : nullptr;
}

void NoteWindowEvent(const QObject* receiver, const QEvent* event)
{
    if (!pending)
        return;
    const bool click = event->spontaneous() && event->type() == QEvent::MouseButtonPress;
    const bool windowShown = event->type() == QEvent::Show && receiver->isWidgetType() &&
                             static_cast<const QWidget*>(receiver)->isWindow() && !pending->isFor(receiver);
    if (click || windowShown)
        pending->cancel();
}
