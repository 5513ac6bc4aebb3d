#include "FramePlacement.h"

#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace {

// The decoration of the window framed last: the one a new window will get.
QMargins expectedDecoration;

bool isFramed(const QWidget* window)
{
    return window->frameGeometry() != window->geometry();
}

QMargins decorationOf(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

// Waits for the window manager to frame a window that was placed before, and
// places it again with the decoration it got.
class PendingPlacement : public QObject {
public:
    PendingPlacement(QWidget* window, const QRect& frame, const QMargins& assumed)
        : QObject(window), m_window(window), m_frame(frame), m_assumed(assumed)
    {
        setObjectName(objectNameOf);
        window->installEventFilter(this);
    }

    static PendingPlacement* of(const QWidget* window)
    {
        return window->findChild<PendingPlacement*>(objectNameOf, Qt::FindDirectChildrenOnly);
    }

    const QMargins& assumed() const { return m_assumed; }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
        case QEvent::WindowActivate:
            break;
        default:
            return false;
        }
        if (!isFramed(m_window))
            return false;
        expectedDecoration = decorationOf(m_window);
        if (m_window->frameGeometry() != m_frame)
            m_window->setGeometry(m_frame.marginsRemoved(expectedDecoration));
        deleteLater();
        m_window->removeEventFilter(this);
        return false;
    }

private:
    static constexpr const char* objectNameOf = "PendingPlacement";
    QWidget* m_window;
    QRect m_frame;
    QMargins m_assumed;
};

}  // namespace

void PlaceFrame(QWidget* window, const QRect& frame)
{
    delete PendingPlacement::of(window);
    const bool framed = isFramed(window);
    if (framed)
        expectedDecoration = decorationOf(window);
    const QMargins decoration = framed ? decorationOf(window) : expectedDecoration;
    window->setGeometry(frame.marginsRemoved(decoration));
    if (!framed)
        new PendingPlacement(window, frame, decoration);
}

QRect FrameRect(const QWidget* window)
{
    if (isFramed(window))
        return window->frameGeometry();
    const PendingPlacement* pending = PendingPlacement::of(window);
    return window->geometry().marginsAdded(pending ? pending->assumed() : expectedDecoration);
}
