/*
 * A presentation space converts between window coordinates, with y growing upwards from the
 * bottom, and Qt's, with y growing downwards from the top, by flipping y against the target's
 * height. It also clips drawing to everything but the excluded region.
 */
#include "PresSpace.h"

#include <algorithm>

PresSpace::PresSpace(QImage* image, QWidget* widget) : m_image(image), m_widget(widget)
{
}

PresSpace::PresSpace(QPainter* painter, int height) : m_painter(painter), m_height(height)
{
}

int PresSpace::height() const
{
    return m_image ? m_image->height() : m_height;
}

QPoint PresSpace::toQt(const IPoint& point) const
{
    // Window row 0 is the bottom row: with height 100 it maps to Qt row 99.
    return QPoint(static_cast<int>(point.x()), height() - 1 - static_cast<int>(point.y()));
}

QRect PresSpace::toQt(const IRectangle& rect) const
{
    // maxY becomes Qt's top: with height 100, a rectangle from y 10 to 30 starts at Qt row 70 and
    // is 20 high.
    return QRect(static_cast<int>(rect.minX()), height() - static_cast<int>(rect.maxY()),
                 static_cast<int>(rect.width()), static_cast<int>(rect.height()));
}

QRect PresSpace::toQtInclusive(const IPoint& corner1, const IPoint& corner2) const
{
    return Spanning(toQt(corner1), toQt(corner2));
}

QRect Spanning(const QPoint& a, const QPoint& b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

void PresSpace::applyClip(QPainter& painter) const
{
    if (excluded.isEmpty())
        return;
    QRect all(0, 0, m_image ? m_image->width() : painter.device()->width(), height());
    painter.setClipRegion(QRegion(all).subtracted(excluded));
}

QColor ToQColor(const IColor& color)
{
    return QColor(color.redMix(), color.greenMix(), color.blueMix());
}
