/*
 * Converts Qt's screen geometry into the layer's coordinates, which have their origin at the
 * primary screen's lower left. It keeps a rectangle on the work area it overlaps most.
 */
#include "DesktopGeometry.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <algorithm>

namespace {

// A screen's work area in desktop coordinates (Qt counts from the top of the
// primary screen downwards).
IRectangle workArea(const QScreen* screen, long primaryHeight)
{
    const QRect area = screen->availableGeometry();
    // The y axis is flipped against the primary screen's height. With a height of 1080 and an area
    // at y 0 and 1040 high, the area's bottom lies at 1080 - 0 - 1040 = 40.
    return IRectangle(IPoint(area.x(), primaryHeight - area.y() - area.height()), ISize(area.width(), area.height()));
}

long overlap(const IRectangle& a, const IRectangle& b)
{
    const long width = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const long height = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    // Rectangles that only touch, or lie apart, share nothing.
    return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

ISize PrimaryScreenSize()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the size is the default ISize.
    return screen ? ISize(screen->geometry().width(), screen->geometry().height()) : ISize();
}

IRectangle FitOnScreen(const IRectangle& rect)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without any screen there is nothing to fit to, and the rectangle is returned unchanged.
    if (!primary)
        return rect;
    const long primaryHeight = primary->geometry().height();
    IRectangle area = workArea(primary, primaryHeight);
    long most = 0;
    const auto screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const IRectangle candidate = workArea(screen, primaryHeight);
        // Only a strictly larger overlap replaces the choice, so of equal overlaps the first
        // screen listed wins. If no screen overlaps, area stays the primary's work area.
        if (const long shared = overlap(rect, candidate); shared > most) {
            most = shared;
            area = candidate;
        }
    }
    const long width = std::min(rect.width(), area.width());
    const long height = std::min(rect.height(), area.height());
    if (most == 0)
        return IRectangle(area.bottomLeft(), ISize(width, height));
    // For example, in an area from 0 to 1920, a rectangle 800 wide at x 1500 moves to x 1120, so
    // its right edge meets 1920.
    const long x = std::clamp(rect.minX(), area.minX(), area.maxX() - width);
    const long y = std::clamp(rect.minY(), area.minY(), area.maxY() - height);
    return IRectangle(IPoint(x, y), ISize(width, height));
}
