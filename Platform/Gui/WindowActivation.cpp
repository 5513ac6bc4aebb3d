#include "WindowActivation.h"

#include "X11Connection.h"

#include <QGuiApplication>
#include <QInputEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The X server's time of the user's last key or button press.
uint32_t lastUserTime = XCB_CURRENT_TIME;

bool windowManagerActivates(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t activeWindow)
{
    constexpr uint32_t mostAtoms = 1024;
    X11Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, root, X11Atom(connection, "_NET_SUPPORTED"),
                                                XCB_ATOM_ATOM, 0, mostAtoms),
                               nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto* supported = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const auto count = xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t);
    return std::find(supported, supported + count, activeWindow) != supported + count;
}

}  // namespace

void RequestActivation(QWidget* window)
{
    xcb_connection_t* connection = X11Connection();
    const auto xWindow = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t activeWindow = connection ? X11Atom(connection, "_NET_ACTIVE_WINDOW") : xcb_atom_t{XCB_ATOM_NONE};
    const xcb_window_t root = activeWindow != XCB_ATOM_NONE ? X11RootOf(connection, xWindow) : xcb_window_t{XCB_WINDOW_NONE};
    if (root == XCB_WINDOW_NONE || !windowManagerActivates(connection, root, activeWindow)) {
        window->activateWindow();
        return;
    }
    // The window of ours that has the focus now, if it is still on the screen.
    QWindow* current = QGuiApplication::focusWindow();
    const uint32_t currentWindow = current && current->isExposed() ? static_cast<uint32_t>(current->winId())
                                                                   : uint32_t{XCB_WINDOW_NONE};
    SendToWindowManager(connection, root, xWindow, activeWindow, {x11SourceApplication, lastUserTime, currentWindow});
}

void NoteUserAction(const QEvent* event)
{
    if (!event->spontaneous())
        return;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
        lastUserTime = static_cast<uint32_t>(static_cast<const QInputEvent*>(event)->timestamp());
}
