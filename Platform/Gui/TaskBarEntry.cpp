#include "TaskBarEntry.h"

#include "X11Connection.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace {

constexpr const char* stateName = "_NET_WM_STATE";
constexpr const char* skipTaskBarName = "_NET_WM_STATE_SKIP_TASKBAR";
// The message that asks the window manager to change the state of a mapped
// window: add a state.
constexpr uint32_t stateAdd = 1;

// Before the window is mapped, the window manager takes its state from the
// window's own property, which Qt adds its states to when it maps the window.
void addToOwnState(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t state = X11Atom(connection, stateName);
    const xcb_atom_t skip = X11Atom(connection, skipTaskBarName);
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    constexpr uint32_t mostStates = 64;
    X11Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, mostStates), nullptr),
        &std::free);
    std::vector<xcb_atom_t> states;
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        states.assign(held, held + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
    }
    for (xcb_atom_t held : states) {
        if (held == skip)
            return;
    }
    states.push_back(skip);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

// A mapped window's state belongs to the window manager: it is asked by a
// message to the root window.
void askWindowManager(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t state = X11Atom(connection, stateName);
    const xcb_atom_t skip = X11Atom(connection, skipTaskBarName);
    const xcb_window_t root = X11RootOf(connection, window);
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE || root == XCB_WINDOW_NONE)
        return;
    SendToWindowManager(connection, root, window, state, {stateAdd, skip, 0, x11SourceApplication});
}

// Puts the state on the window each time it is about to be shown, as the
// window manager drops it when the window is hidden, and asks for it again
// once the window is on the screen: a window manager that is still busy with
// the hiding may have dropped it after it was put on.
class TaskBarAbsence : public QObject {
public:
    explicit TaskBarAbsence(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(objectNameOf);
        window->installEventFilter(this);
        window->winId();
        window->windowHandle()->installEventFilter(this);
    }

    static bool isOn(const QWidget* window)
    {
        return window->findChild<TaskBarAbsence*>(objectNameOf, Qt::FindDirectChildrenOnly) != nullptr;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool showing = watched == m_window && event->type() == QEvent::Show;
        const bool shown = watched == m_window->windowHandle() && event->type() == QEvent::Expose && m_askOnceShown &&
                           m_window->windowHandle()->isExposed();
        xcb_connection_t* connection = showing || shown ? X11Connection() : nullptr;
        if (!connection)
            return false;
        const auto window = static_cast<xcb_window_t>(m_window->winId());
        if (showing)
            addToOwnState(connection, window);
        else
            askWindowManager(connection, window);
        m_askOnceShown = showing;
        return false;
    }

private:
    static constexpr const char* objectNameOf = "TaskBarAbsence";
    QWidget* m_window;
    bool m_askOnceShown = false;
};

}  // namespace

void RemoveFromTaskBar(QWidget* window)
{
    if (TaskBarAbsence::isOn(window))
        return;
    new TaskBarAbsence(window);
    if (window->isVisible()) {
        if (xcb_connection_t* connection = X11Connection())
            askWindowManager(connection, static_cast<xcb_window_t>(window->winId()));
    }
}
