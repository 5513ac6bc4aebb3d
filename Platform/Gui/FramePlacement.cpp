#include "FramePlacement.h"

#include "X11Connection.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// The decoration of the window framed last: the one a new window will get.
QMargins expectedDecoration;

// A window as the window manager has framed it, in Qt's coordinates.
struct Framed {
    QRect client;
    QMargins decoration;
    // The frame and the decoration in the X server's pixels.
    QRect native;
    QMargins nativeDecoration;

    QRect frame() const { return client.marginsAdded(decoration); }
};

// On a scaled desktop Qt's coordinates are the X server's divided by the
// scale, about the screen's origin.
struct Scale {
    QPoint origin;
    qreal factor = 1;

    explicit Scale(const QWidget* window)
    {
        if (const QScreen* screen = window->screen()) {
            origin = screen->geometry().topLeft();
            factor = screen->devicePixelRatio();
        }
    }
    QRect rect(const QRect& native) const
    {
        const QPointF topLeft = QPointF(origin) + QPointF(native.topLeft() - origin) / factor;
        return QRect(qRound(topLeft.x()), qRound(topLeft.y()), qRound(native.width() / factor),
                     qRound(native.height() / factor));
    }
    QPoint toNative(const QPoint& point) const
    {
        const QPointF native = QPointF(origin) + QPointF(point - origin) * factor;
        return QPoint(qRound(native.x()), qRound(native.y()));
    }
    QMargins margins(const QMargins& native) const
    {
        return QMargins(qRound(native.left() / factor), qRound(native.top() / factor), qRound(native.right() / factor),
                        qRound(native.bottom() / factor));
    }
};

std::optional<QRect> geometryOnServer(xcb_connection_t* connection, xcb_window_t window)
{
    X11Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    if (!geometry)
        return std::nullopt;
    const int border = geometry->border_width;
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
}

// The decoration the window manager announces (_NET_FRAME_EXTENTS: left,
// right, top, bottom), in the X server's pixels.
std::optional<QMargins> announcedExtents(xcb_connection_t* connection, xcb_window_t window)
{
    X11Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, X11Atom(connection, "_NET_FRAME_EXTENTS"),
                                                XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* extents = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                    static_cast<int>(extents[3]));
}

// The window and the frame around it as the X server has them, once the window
// manager has framed the window: the decoration it announces, else the one it
// drew (the window's ancestor that is a child of the root). Qt's own record of
// the window's place lags behind window managers that frame and place a
// window late, and its decoration is measured once, maybe before the frame was
// finished.
std::optional<Framed> framedOnServer(const QWidget* window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window->isVisible() || !window->internalWinId())
        return std::nullopt;
    const auto client = static_cast<xcb_window_t>(window->internalWinId());
    xcb_window_t frame = client;
    xcb_window_t root = XCB_WINDOW_NONE;
    for (;;) {
        X11Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr),
                                              &std::free);
        if (!tree)
            return std::nullopt;
        root = tree->root;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = tree->parent;
    }
    X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, client), nullptr), &std::free);
    const std::optional<QRect> size = geometryOnServer(connection, client);
    X11Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, client, root, 0, 0), nullptr),
        &std::free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || !size || !origin)
        return std::nullopt;
    const QRect clientRect(origin->dst_x, origin->dst_y, size->width(), size->height());
    std::optional<QMargins> decoration = announcedExtents(connection, client);
    if (!decoration && frame != client) {
        const std::optional<QRect> drawn = geometryOnServer(connection, frame);
        if (!drawn)
            return std::nullopt;
        decoration = QMargins(clientRect.left() - drawn->left(), clientRect.top() - drawn->top(),
                              drawn->right() - clientRect.right(), drawn->bottom() - clientRect.bottom());
    }
    if (!decoration)
        return std::nullopt;
    const Scale scale(window);
    return Framed{scale.rect(clientRect), scale.margins(*decoration), clientRect.marginsAdded(*decoration), *decoration};
}

// The window and its decoration once the window manager has framed it.
std::optional<Framed> framedNow(const QWidget* window)
{
    if (X11Connection())
        return framedOnServer(window);
    // Other platforms: what Qt knows.
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (frame == client)
        return std::nullopt;
    return Framed{client,
                  QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom()),
                  frame, {}};
}

// Asks the window manager to move the framed window so that its frame begins
// at frame's top left, on the X server itself: Qt's record may have the
// window there already, and then Qt would ask nothing.
void AskToMove(const QWidget* window, const QPoint& frame, const Framed& framed)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    const QPoint client = Scale(window).toNative(frame) +
                          QPoint(framed.nativeDecoration.left(), framed.nativeDecoration.top());
    const uint32_t position[] = {static_cast<uint32_t>(client.x()), static_cast<uint32_t>(client.y())};
    xcb_configure_window(connection, static_cast<xcb_window_t>(window->internalWinId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    xcb_flush(connection);
}

// What the program knows of a top-level window's frame while the window
// manager does not show it: where it was placed, else where it was when it was
// framed last. Once the window is unmapped the X server knows its frame no
// longer, and Qt's record of the window's place is not to be trusted (a window
// manager that places the frame without telling the client leaves it behind).
// A window placed before it was framed is placed again once it is, with the
// decoration it got.
class FrameRecord : public QObject {
public:
    static FrameRecord* of(QWidget* window)
    {
        if (auto* record = window->findChild<FrameRecord*>(objectNameOf, Qt::FindDirectChildrenOnly))
            return record;
        return new FrameRecord(window);
    }
    static const FrameRecord* find(const QWidget* window)
    {
        return window->findChild<FrameRecord*>(objectNameOf, Qt::FindDirectChildrenOnly);
    }

    const QRect& frame() const { return m_frame; }
    // Placed, and not framed since: Qt's record of the window holds.
    bool placedUnframed() const { return m_pending && !m_asked; }

    // The window is to be framed there, with the decoration assumed; when
    // the window manager shows it framed, it has been asked to move it already.
    void placed(const QRect& frame, const QMargins& assumed, bool framed, FramePlacing placing)
    {
        m_frame = frame;
        m_assumed = assumed;
        m_placing = placing;
        m_pending = true;
        m_asked = framed;
    }
    void measured(const Framed& framed)
    {
        expectedDecoration = framed.decoration;
        m_measuredSinceShown = true;
        const QRect drawn = framed.frame();
        if (!m_pending) {
            if (!isNear(drawn, m_frame))
                m_frame = drawn;
        } else if (!m_asked && framed.decoration != m_assumed) {
            // A window only moved keeps its contents' size: its frame grows
            // or shrinks with the decoration it got.
            if (m_placing == FramePlacing::placeOnly)
                m_frame = QRect(m_frame.topLeft(), framed.client.size().grownBy(framed.decoration));
            m_window->setGeometry(m_frame.marginsRemoved(framed.decoration));
            m_asked = true;
        } else if (isNear(drawn, m_frame)) {
            m_pending = false;
        } else if (!m_asked && X11Connection()) {
            // Framed elsewhere than placed: a window manager may put a new
            // frame where the window inside it was asked to be, whatever the
            // window's gravity says, and yet honour the gravity when asked to
            // move it (i3 does). Asked once more; where the frame then stands
            // is the window manager's choice.
            AskToMove(m_window, m_frame.topLeft(), framed);
            m_asked = true;
        } else if (!m_asked) {
            // The window manager framed it elsewhere than placed.
            m_frame = drawn;
            m_pending = false;
        }
        if (!m_pending && !m_keptInWorkArea) {
            m_keptInWorkArea = true;
            keepInWorkArea(framed);
        }
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // It may have grown to what its contents need as it is shown.
            if (placedUnframed())
                m_frame = m_window->geometry().marginsAdded(expectedDecoration);
            m_measuredSinceShown = false;
            m_keptInWorkArea = false;
            break;
        case QEvent::Paint:
            // Painted first once the window manager has mapped it.
            if (m_measuredSinceShown)
                break;
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (const std::optional<Framed> framed = framedNow(m_window))
                measured(*framed);
            break;
        default:
            break;
        }
        return false;
    }

private:
    explicit FrameRecord(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(objectNameOf);
        window->installEventFilter(this);
    }

    static constexpr const char* objectNameOf = "FrameRecord";
    QWidget* m_window;
    QRect m_frame;
    // Placed, and not yet seen framed there: m_frame is where it is to be.
    bool m_pending = false;
    // The window manager has been asked to move the frame there.
    bool m_asked = false;
    QMargins m_assumed;
    FramePlacing m_placing = FramePlacing::placeAndSize;
    bool m_measuredSinceShown = false;
    bool m_keptInWorkArea = false;

    // The same frame, but for what Qt's coordinates cannot tell on a scaled
    // desktop: there a frame may begin or end inside a pixel of Qt's.
    bool isNear(const QRect& a, const QRect& b) const
    {
        const QScreen* screen = m_window->screen();
        const int tolerance = screen ? static_cast<int>(std::ceil(screen->devicePixelRatio())) - 1 : 0;
        return std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance &&
               std::abs(a.right() - b.right()) <= tolerance && std::abs(a.bottom() - b.bottom()) <= tolerance;
    }

    // A window shows first with its whole frame in the work area of its
    // screen (the screen without task bars and panels), wherever it was
    // placed and however large its contents made it.
    void keepInWorkArea(const Framed& framed)
    {
        const QScreen* screen = m_window->screen();
        if (!screen)
            return;
        // Counted in the X server's pixels: on a scaled desktop a frame may
        // end inside a pixel of Qt's.
        const qreal scale = X11Connection() ? screen->devicePixelRatio() : 1.0;
        const QRect area = screen->availableGeometry();
        const QPoint origin = screen->geometry().topLeft();
        const QRect nativeArea(origin + (area.topLeft() - origin) * scale, area.size() * scale);
        if (nativeArea.contains(framed.native))
            return;
        auto shift = [scale](int before, int after, int first, int last) {
            if (before < first)
                return static_cast<int>(std::ceil((first - before) / scale));
            if (after > last)
                return -static_cast<int>(std::ceil((after - last) / scale));
            return 0;
        };
        const QRect drawn = framed.frame();
        const QSize size = drawn.size().boundedTo(area.size());
        QPoint topLeft = drawn.topLeft() + QPoint(shift(framed.native.left(), framed.native.right(), nativeArea.left(),
                                                        nativeArea.right()),
                                                  shift(framed.native.top(), framed.native.bottom(), nativeArea.top(),
                                                        nativeArea.bottom()));
        topLeft.setX(std::clamp(topLeft.x(), area.left(), area.right() + 1 - size.width()));
        topLeft.setY(std::clamp(topLeft.y(), area.top(), area.bottom() + 1 - size.height()));
        m_frame = QRect(topLeft, size);
        m_assumed = framed.decoration;
        m_placing = FramePlacing::placeAndSize;
        m_pending = true;
        m_asked = true;
        m_window->setGeometry(m_frame.marginsRemoved(framed.decoration));
    }
};

}  // namespace

void PlaceFrame(QWidget* window, const QRect& frame, FramePlacing placing)
{
    const std::optional<Framed> framed = framedNow(window);
    if (framed)
        expectedDecoration = framed->decoration;
    window->setGeometry(frame.marginsRemoved(expectedDecoration));
    FrameRecord::of(window)->placed(frame, expectedDecoration, framed.has_value(), placing);
}

QRect FrameRect(QWidget* window)
{
    if (const std::optional<Framed> framed = framedNow(window)) {
        FrameRecord* record = FrameRecord::of(window);
        record->measured(*framed);
        return record->frame();
    }
    const FrameRecord* record = FrameRecord::find(window);
    if (record && !record->placedUnframed())
        return record->frame();
    return window->geometry().marginsAdded(expectedDecoration);
}
