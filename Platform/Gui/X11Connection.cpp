/*
 * Provides thin synchronous helpers over xcb. Each request waits for its reply, hands it to
 * X11Reply for freeing with std::free, and answers a neutral value on failure: the none atom, the
 * none window or an empty vector.
 */
#include "X11Connection.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstring>

xcb_connection_t* X11Connection()
{
    // The offscreen platform answers for X11 too, but its windows are none of
    // the X server's.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    // Without the X11 native interface there is no connection, and callers then fall back to plain
    // Qt behaviour.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name)
{
    // Passing 0 for only_if_exists creates the atom when the server does not know it yet.
    X11Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_window_t X11RootOf(xcb_connection_t* connection, xcb_window_t window)
{
    X11Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    return geometry ? geometry->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

std::vector<uint32_t> X11Cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                   xcb_atom_t type)
{
    // The length is counted in 32-bit units, so at most 1024 values are read.
    constexpr uint32_t mostValues = 1024;
    X11Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, mostValues),
                               nullptr),
        &std::free);
    // A property of another type or format counts as absent, just like a missing one.
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: 8 bytes give 2 cardinals.
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / sizeof(uint32_t));
}

bool X11WindowManagerRuns(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t check = X11Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<uint32_t> window = X11Cardinals(connection, root, check, XCB_ATOM_WINDOW);
    // A live window manager's check window names itself in the same property. A stale root
    // property that points to a window without it is not counted.
    return window.size() == 1 && X11Cardinals(connection, window.front(), check, XCB_ATOM_WINDOW) == window;
}

void SendToWindowManager(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                         std::initializer_list<uint32_t> data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    // A client message holds five 32-bit words, so any extra data is dropped and unused words stay
    // zero.
    std::copy_n(data.begin(), std::min<size_t>(data.size(), 5), message.data.data32);
    // The message goes to the root with the substructure masks, which is where the window manager
    // has selected redirection.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // The flush makes the message leave at once instead of waiting for the next request.
    xcb_flush(connection);
}
