/*
 * Queries and drives the X server through Qt's own xcb connection, for tests that must see what
 * the window manager did: the EWMH properties on the root and client windows, the window tree, and
 * frame geometry. Each query sends its request and waits for the reply at once, and ReplyPtr frees
 * every reply. A missing reply becomes an empty vector, string or rectangle, or 0, rather than an
 * error. Rectangles stay in server pixels unless passed through InQtCoordinates.
 */
#include "X11Client.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <xcb/res.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// libxcb allocates replies with malloc, so they are released with free.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// This is Qt's xcb connection, so the test must run on the xcb platform.
xcb_connection_t* connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// only_if_exists is 0, so the server creates the atom if it lacks it. NONE comes back only when no
// reply arrived.
xcb_atom_t atomNamed(const char* name)
{
    ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection(),
                              xcb_intern_atom(connection(), 0, static_cast<uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The reply's name is not NUL-terminated, hence the explicit length.
std::string nameOf(xcb_atom_t atom)
{
    ReplyPtr<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), atom), nullptr), &std::free);
    if (!reply)
        return std::string();
    return std::string(xcb_get_atom_name_name(reply.get()),
                       static_cast<size_t>(xcb_get_atom_name_name_length(reply.get())));
}

// The 32-bit values of a window's property of the type.
std::vector<uint32_t> values(xcb_window_t window, const char* property, xcb_atom_t type)
{
    // Reads up to 4096 32-bit units from offset 0. A property that is missing, of another type or
    // of another format yields an empty vector, as does an error.
    ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection(),
                               xcb_get_property(connection(), 0, window, atomNamed(property), type, 0, 4096), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* held = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so dividing by 4 gives the count of 32-bit values.
    return std::vector<uint32_t>(held, held + xcb_get_property_value_length(reply.get()) / 4);
}

// winId() is the client window, not the frame the window manager put around it.
std::vector<std::string> atomList(const QWidget* window, const char* property)
{
    std::vector<std::string> names;
    for (uint32_t atom : values(static_cast<xcb_window_t>(window->winId()), property, XCB_ATOM_ATOM))
        names.push_back(nameOf(atom));
    return names;
}

// The root of the first screen the server lists.
xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

// Only UTF8_STRING properties of up to 1024 units are read. A name stored with another type reads
// as empty.
std::string textOf(xcb_window_t window, const char* property)
{
    ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection(),
                               xcb_get_property(connection(), 0, window, atomNamed(property), atomNamed("UTF8_STRING"),
                                                0, 1024),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 8)
        return std::string();
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

// Depth first from the given window. A child that is not viewable is skipped together with its
// descendants, since none of them can be viewable then. A matching window is still searched below,
// so a frame and its client both count when both carry the name.
void collectViewable(xcb_window_t window, const std::string& name, std::vector<uint32_t>& found)
{
    ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection(), xcb_query_tree(connection(), window), nullptr),
                                          &std::free);
    if (!tree)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection(), xcb_get_window_attributes(connection(), children[i]), nullptr),
            &std::free);
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        if (textOf(children[i], "_NET_WM_NAME") == name)
            found.push_back(children[i]);
        collectViewable(children[i], name, found);
    }
}

}  // namespace

void CloseFromTheDecoration(const QWidget* window)
{
    CloseFromTheDecoration(static_cast<uint32_t>(window->winId()));
}

// A WM_PROTOCOLS message with WM_DELETE_WINDOW, as a window manager sends for its close button. It
// goes straight to the client with an empty event mask, so the window manager takes no part in it.
// The flush makes it leave before the caller starts waiting.
void CloseFromTheDecoration(uint32_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atomNamed("WM_PROTOCOLS");
    message.data.data32[0] = atomNamed("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection(), 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection());
}

std::vector<std::string> WindowManagerStates(const QWidget* window)
{
    return atomList(window, "_NET_WM_STATE");
}

// Only the first type in the list is returned; empty when unset.
std::string WindowType(const QWidget* window)
{
    const std::vector<std::string> types = atomList(window, "_NET_WM_WINDOW_TYPE");
    return types.empty() ? std::string() : types.front();
}

// False unless both windows are in the window manager's list. For example, the stack [A, B, C]
// puts C above A.
bool StandsAbove(const QWidget* window, const QWidget* other)
{
    // From the bottom of the stack to its top.
    const std::vector<uint32_t> stack = values(rootWindow(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    const auto place = [&stack](const QWidget* client) {
        return std::find(stack.begin(), stack.end(), static_cast<uint32_t>(client->winId()));
    };
    const auto higher = place(window);
    const auto lower = place(other);
    return higher != stack.end() && lower != stack.end() && higher > lower;
}

bool IsActiveWindow(const QWidget* window)
{
    // xfwm4 appends a second window to the one the property holds.
    const std::vector<uint32_t> active = values(rootWindow(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return !active.empty() && active.front() == static_cast<uint32_t>(window->winId());
}

// Windows the window manager lists whose _NET_WM_PID equals the process id. A window without that
// property, or with more than one value in it, is left out.
std::vector<uint32_t> ClientWindowsOf(int64_t processId)
{
    std::vector<uint32_t> windows;
    for (uint32_t window : values(rootWindow(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
        const std::vector<uint32_t> pid = values(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
        if (pid.size() == 1 && pid.front() == processId)
            windows.push_back(window);
    }
    return windows;
}

// Client position in root coordinates plus the frame extents the window manager reports. For
// example, a client at (10, 30), 400x300, with extents 2, 2, 24, 2 gives (8, 6), 404x326. The
// result is empty until _NET_FRAME_EXTENTS is set.
QRect FrameOf(uint32_t window)
{
    ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr), &std::free);
    ReplyPtr<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(connection(), xcb_translate_coordinates(connection(), window, rootWindow(), 0, 0),
                                        nullptr),
        &std::free);
    const std::vector<uint32_t> extents = values(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (!geometry || !origin || extents.size() != 4)
        return QRect();
    // left, right, top, bottom
    const QRect client(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    return client.marginsAdded(QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                                        static_cast<int>(extents[1]), static_cast<int>(extents[3])));
}

namespace {

// A rectangle of the X server's pixels in Qt's coordinates, which on a scaled
// desktop are the server's divided by the scale, about the screen's origin.
QRect InQtCoordinates(const QRect& native)
{
    // With scale 2 and the screen origin at 0,0, the server rectangle (200, 100) 800x600 becomes
    // (100, 50) 400x300. toAlignedRect rounds outwards when a division leaves a fraction.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal scale = screen->devicePixelRatio();
    const QPointF origin = screen->geometry().topLeft();
    const QPointF topLeft = origin + (QPointF(native.topLeft()) - origin) / scale;
    return QRectF(topLeft, QSizeF(native.size()) / scale).toAlignedRect();
}

}  // namespace

namespace {

// Unlike FrameOf, this reads the window actually drawn around the client, so it needs no frame
// extents. Because its parent is the root, its x and y are root coordinates.
QRect DrawnFrameOnServer(const QWidget* window)
{
    // The frame is the ancestor of the client window that is a child of the root.
    auto frame = static_cast<xcb_window_t>(window->winId());
    for (;;) {
        ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection(), xcb_query_tree(connection(), frame), nullptr), &std::free);
        if (!tree)
            return QRect();
        // Stops at the child of the root. A window with no frame around it is its own result.
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = tree->parent;
    }
    ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), frame), nullptr), &std::free);
    if (!geometry)
        return QRect();
    // The border lies outside width and height on both sides.
    const int border = geometry->border_width;
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
}

// _NET_WORKAREA holds x, y, width and height for each desktop, so desktop 1 starts at index 4.
// Without an entry for the current desktop, the whole root is taken.
QRect WorkAreaOnServer()
{
    const std::vector<uint32_t> desktop = values(rootWindow(), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL);
    const std::vector<uint32_t> areas = values(rootWindow(), "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    const size_t first = 4 * (desktop.empty() ? 0 : desktop.front());
    if (areas.size() < first + 4) {
        ReplyPtr<xcb_get_geometry_reply_t> root(
            xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), rootWindow()), nullptr), &std::free);
        return root ? QRect(0, 0, root->width, root->height) : QRect();
    }
    return QRect(static_cast<int>(areas[first]), static_cast<int>(areas[first + 1]), static_cast<int>(areas[first + 2]),
                 static_cast<int>(areas[first + 3]));
}

}  // namespace

QRect DrawnFrameOf(const QWidget* window)
{
    return InQtCoordinates(DrawnFrameOnServer(window));
}

QRect WorkArea()
{
    return InQtCoordinates(WorkAreaOnServer());
}

// Compared in server pixels, free of the rounding in InQtCoordinates. An empty frame, as for a
// window not found, fails.
bool DrawnFrameLiesInTheWorkArea(const QWidget* window)
{
    const QRect frame = DrawnFrameOnServer(window);
    return !frame.isEmpty() && WorkAreaOnServer().contains(frame);
}

// Walks the whole tree, not only the listed clients, so a mapped window the window manager never
// framed is found too.
std::vector<uint32_t> ViewableWindowsNamed(const std::string& name)
{
    std::vector<uint32_t> found;
    collectViewable(rootWindow(), name, found);
    return found;
}

// The check window belongs to the window manager's connection, so the X-Resource extension's local
// pid of its owner is the window manager's process. The result is 0 when no window manager
// announces itself or the server cannot give a local pid.
int64_t WindowManagerProcess()
{
    const std::vector<uint32_t> check = values(rootWindow(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (check.size() != 1)
        return 0;
    xcb_res_client_id_spec_t spec{check.front(), XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    ReplyPtr<xcb_res_query_client_ids_reply_t> reply(
        xcb_res_query_client_ids_reply(connection(), xcb_res_query_client_ids(connection(), 1, &spec), nullptr),
        &std::free);
    if (!reply)
        return 0;
    // Only a value carrying the pid mask and exactly one 32-bit value is taken as the pid.
    for (auto id = xcb_res_query_client_ids_ids_iterator(reply.get()); id.rem; xcb_res_client_id_value_next(&id)) {
        if ((id.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) && xcb_res_client_id_value_value_length(id.data) == 1)
            return *xcb_res_client_id_value_value(id.data);
    }
    return 0;
}
