/*
 * The watcher filters events of each handled window's widget and every descendant, including
 * widgets added later, and reports the pointer entering and leaving controls to the handler. On
 * entry the handler loads resource strings by control id plus an offset. It shows the long text at
 * once and starts a single-shot timer whose timeout shows the fly text. The current control is
 * held in a QPointer, so a destroyed widget reads as null. hideFlyText stops the timer, so
 * leaving, pressing or hiding cancels a pending fly text.
 */
#include "IFlyOverHelpHandler.h"

#include "IApplication.h"
#include "IFlyText.h"
#include "WindowData.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

// Watches the widgets of the handled windows for the pointer entering and
// leaving them, and times the fly text.
class FlyOverWatcher : public QObject {
public:
    explicit FlyOverWatcher(IFlyOverHelpHandler* handler) : m_handler(handler)
    {
        m_timer.setSingleShot(true);
        // Single shot: each start in pointerEntered restarts the full delay.
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { m_handler->showFlyText(); });
    }

    void watch(QWidget* root)
    {
        m_roots.emplace_back(root);
        watchTree(root);
    }

    void unwatch(QWidget* root)
    {
        // Drops this root along with any roots already destroyed. A null root only prunes the
        // list.
        std::erase_if(m_roots, [root](const QPointer<QWidget>& w) { return w == root || !w; });
        if (!root)
            return;
        root->removeEventFilter(this);
        for (QWidget* child : root->findChildren<QWidget*>())
            child->removeEventFilter(this);
        // If the current control lies in the tree being unwatched, resets as if the pointer had
        // left, so the long-text window returns to the default text.
        if (m_control && (m_control == root || root->isAncestorOf(m_control)))
            m_handler->pointerLeft();
    }

    QPointer<QWidget> m_control;
    QTimer m_timer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        switch (event->type()) {
        case QEvent::ChildAdded:
            // A new child's whole subtree is watched, so controls added after handleEventsFor also
            // get help.
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                watchTree(child);
            break;
        case QEvent::Enter:
            // Entering a handled window itself, or a widget whose id is 0, does nothing.
            if (unsigned long id = controlId(widget))
                m_handler->pointerEntered(widget, id);
            break;
        case QEvent::Leave:
            if (widget == m_control)
                m_handler->pointerLeft();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
            // Hides the fly text but keeps the control as current. The long text stays, and the
            // fly text does not come back until the pointer enters again.
            if (widget == m_control)
                m_handler->hideFlyText();
            break;
        default:
            break;
        }
        // Returning false always passes the event on to the widget.
        return false;
    }

private:
    void watchTree(QWidget* root)
    {
        root->installEventFilter(this);
        for (QWidget* child : root->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    // The id of a control of a handled window (not of the window itself).
    unsigned long controlId(const QWidget* widget) const
    {
        // Roots count as id 0, so only controls, never the handled window itself, trigger help.
        bool isRoot = std::any_of(m_roots.begin(), m_roots.end(), [widget](const QPointer<QWidget>& w) { return w == widget; });
        return isRoot ? 0 : WindowData::idOf(widget);
    }

    IFlyOverHelpHandler* m_handler;
    std::vector<QPointer<QWidget>> m_roots;
};

IFlyOverHelpHandler::IFlyOverHelpHandler(IFlyText* flyText, IWindow* longTextWindow, unsigned long initialDelay)
    : m_watcher(std::make_unique<FlyOverWatcher>(this))
{
    setFlyText(flyText);
    setLongTextWindow(longTextWindow);
    setInitialDelay(initialDelay);
}

IFlyOverHelpHandler::~IFlyOverHelpHandler() = default;

IFlyOverHelpHandler& IFlyOverHelpHandler::setFlyText(IFlyText* flyText)
{
    // Windows are kept by handle; a null window stores a default-constructed handle.
    m_flyText = flyText ? flyText->handle() : IWindowHandle();
    return *this;
}

IFlyOverHelpHandler& IFlyOverHelpHandler::setLongTextWindow(IWindow* window)
{
    m_longTextWindow = window ? window->handle() : IWindowHandle();
    return *this;
}

IFlyOverHelpHandler& IFlyOverHelpHandler::setFlyTextStringTableOffset(long offset)
{
    m_flyTextOffset = offset;
    return *this;
}

IFlyOverHelpHandler& IFlyOverHelpHandler::setLongStringTableOffset(long offset)
{
    m_longTextOffset = offset;
    return *this;
}

IFlyOverHelpHandler& IFlyOverHelpHandler::setDefaultText(const char* text)
{
    m_defaultText = text;
    return *this;
}

IFlyOverHelpHandler& IFlyOverHelpHandler::setInitialDelay(unsigned long milliseconds)
{
    // Changes only the interval, so the new delay takes effect at the next start.
    m_watcher->m_timer.setInterval(static_cast<int>(milliseconds));
    return *this;
}

IHandler& IFlyOverHelpHandler::handleEventsFor(IWindow* window)
{
    IHandler::handleEventsFor(window);
    // A window without a widget is registered with the base handler but never watched.
    if (window && window->widget())
        m_watcher->watch(window->widget());
    return *this;
}

IHandler& IFlyOverHelpHandler::stopHandlingEventsFor(IWindow* window)
{
    // Unwatching first resets the current control while the window is still known to the handler.
    if (window)
        m_watcher->unwatch(window->widget());
    return IHandler::stopHandlingEventsFor(window);
}

bool IFlyOverHelpHandler::dispatchHandlerEvent(IEvent&)
{
    // No messages are answered here; all the work is driven by the watcher's Qt event filter.
    return false;
}

void IFlyOverHelpHandler::pointerEntered(QWidget* control, unsigned long controlId)
{
    // Hides first so a fly text from the previous control does not linger and the timer restarts.
    hideFlyText();
    m_watcher->m_control = control;
    m_controlId = controlId;
    // For control id 101 with a long-text offset of 1000 this loads string 1101.
    show(m_longTextWindow,
         IApplication::current().userResourceLibrary().loadString(controlId + m_longTextOffset));
    m_watcher->m_timer.start();
}

void IFlyOverHelpHandler::pointerLeft()
{
    hideFlyText();
    m_watcher->m_control = nullptr;
    m_controlId = 0;
    show(m_longTextWindow, m_defaultText);
}

void IFlyOverHelpHandler::showFlyText()
{
    QWidget* control = m_watcher->m_control;
    auto* flyText = dynamic_cast<IFlyText*>(IWindow::windowWithHandle(m_flyText));
    // Does nothing if the control was destroyed or the fly-text window no longer exists.
    if (!control || !flyText)
        return;
    IString text = IApplication::current().userResourceLibrary().loadString(m_controlId + m_flyTextOffset);
    if (text.length() == 0)
        return;
    flyText->setText(text);
    // Just below the control's lower left corner.
    QPoint below = control->mapToGlobal(QPoint(0, control->height() + 2));
    QScreen* screen = QGuiApplication::primaryScreen();
    long screenHeight = screen ? screen->geometry().height() : 0;
    // Flips y to a bottom-up origin using the primary screen's height. For height 1080 and
    // below.y() 300 this gives 779; without a screen the height is 0.
    flyText->showAt(IPoint(below.x(), screenHeight - 1 - below.y()));
}

void IFlyOverHelpHandler::hideFlyText()
{
    m_watcher->m_timer.stop();
    // The timer is stopped even when the fly-text window is gone.
    if (IWindow* flyText = IWindow::windowWithHandle(m_flyText))
        flyText->hide();
}

void IFlyOverHelpHandler::show(const IWindowHandle& window, const char* text)
{
    if (IWindow* target = IWindow::windowWithHandle(window))
        target->setText(text);
}
