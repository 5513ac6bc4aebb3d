#include "DesktopGeometry.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

ISize PrimaryScreenSize()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? ISize(screen->geometry().width(), screen->geometry().height()) : ISize();
}

bool IsOnAnyScreen(const IRectangle& rect)
{
    // Qt counts from the top of the primary screen downwards.
    long primaryHeight = PrimaryScreenSize().height();
    QRect area(static_cast<int>(rect.minX()), static_cast<int>(primaryHeight - rect.maxY()),
               static_cast<int>(rect.width()), static_cast<int>(rect.height()));
    const auto screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        if (screen->geometry().intersects(area))
            return true;
    }
    return false;
}
