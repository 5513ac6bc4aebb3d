#pragma once
// PresSpace: the state behind an IPresSpaceHandle: what it draws on (a
// window's backing image, or the painter of one owner-draw event), its colours,
// font and clip, and the conversion from window to Qt coordinates.

#include "IColor.h"
#include "IFont.h"
#include "IPoint.h"
#include "IRectangle.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <memory>

class PresSpace {
public:
    // Draws on a window's backing image and asks the window to show the change.
    PresSpace(QImage* image, QWidget* widget);
    // Draws with the painter of one event, on a surface of the given height.
    PresSpace(QPainter* painter, int height);

    bool isValid() const { return m_image || m_painter; }
    // The target has gone; later drawing does nothing.
    void invalidate() { m_image = nullptr; m_painter = nullptr; }
    // While the window paints from its image, drawing asks for no repaint.
    void setPainting(bool painting) { m_painting = painting; }
    QImage* image() const { return m_image; }

    int height() const;
    // A pixel, and a rectangle without its maximum edges, in Qt coordinates.
    QPoint toQt(const IPoint& point) const;
    QRect toQt(const IRectangle& rect) const;
    // The rectangle between two corners, both included, in Qt coordinates.
    QRect toQtInclusive(const IPoint& corner1, const IPoint& corner2) const;

    // Runs draw with a painter whose clip keeps out the excluded rectangles;
    // touched is the area that changes, in Qt coordinates.
    template <class Draw>
    void paint(const QRect& touched, Draw draw)
    {
        if (!isValid())
            return;
        if (m_painter) {
            m_painter->save();
            applyClip(*m_painter);
            draw(*m_painter);
            m_painter->restore();
            return;
        }
        {
            QPainter painter(m_image);
            applyClip(painter);
            draw(painter);
        }
        if (m_widget && !m_painting)
            m_widget->update(touched);
    }

    IColor foreground = IColor(0, 0, 0);
    IColor background = IColor(255, 255, 255);
    IFont font;
    QRegion excluded;

private:
    void applyClip(QPainter& painter) const;

    QImage* m_image = nullptr;
    QPointer<QWidget> m_widget;
    QPainter* m_painter = nullptr;
    int m_height = 0;
    bool m_painting = false;
};

QColor ToQColor(const IColor& color);
// The rectangle with two pixels as opposite corners, both included.
QRect Spanning(const QPoint& a, const QPoint& b);
