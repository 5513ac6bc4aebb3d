/*
 * Wraps a QWidget through the WindowData record it shares with every other wrapper of the same
 * window; the record holds the handle, kind, owner, font and placement state. Positions follow the
 * window system's convention: the origin is at the lower left and y grows upwards, so each
 * conversion flips y against the height of the coordinate parent or of the screen. A wrapper binds
 * either to a window it finds by handle or child id, or to a widget a subclass creates, and
 * destroys the window only when it owns it. The desktop is a single pseudo-window with a fixed
 * handle and no widget.
 */
#include "IWindow.h"

#include "DesktopGeometry.h"
#include "FramePlacement.h"
#include "IFont.h"
#include "PostedMessages.h"
#include "PresSpace.h"
#include "TextConversion.h"
#include "WindowData.h"
#include "WindowProperties.h"
#include "WindowWithdrawal.h"

#include "IException.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>

#include <algorithm>

namespace {

// This handle stands for the desktop; windowWithHandle answers it with the desktop pseudo-window
// instead of looking it up.
constexpr unsigned long desktopHandle = 1;
// The share of the desktop's width and height that the shell gives a frame.
constexpr double shellShare = 0.75;

// Null until setExceptionFunction is called; this file only stores it and hands it back.
IWindow::ExceptionFn* exceptionFn = nullptr;

QSize screenSize()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the size reads as 0 by 0.
    return screen ? screen->geometry().size() : QSize(0, 0);
}

// The widget whose coordinates a window's position is given in: the nearest
// ancestor that is a window of the system; none (the desktop) for a frame.
QWidget* coordinateParent(const QWidget* widget)
{
    // A top-level window is positioned on the desktop, so it has no coordinate parent.
    if (widget->isWindow())
        return nullptr;
    // Ancestors that have no WindowData, such as plain container widgets, are skipped. A control
    // inside a layout is therefore positioned in its dialog's coordinates. If no ancestor has a
    // record, the direct parent is used.
    for (QWidget* ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (WindowData::find(ancestor))
            return ancestor;
    }
    return widget->parentWidget();
}

// The global Qt position of a pixel given in a window's coordinates.
QPoint toGlobal(const QWidget* widget, const IPoint& point)
{
    // A null widget means the desktop, so y is flipped against the screen height: on a
    // 1080-pixel-high screen the point (10, 0) becomes global (10, 1079).
    if (!widget)
        return QPoint(static_cast<int>(point.x()), screenSize().height() - 1 - static_cast<int>(point.y()));
    // The same flip uses the widget's height: in a widget 200 pixels high, y 199 is Qt row 0.
    return widget->mapToGlobal(QPoint(static_cast<int>(point.x()), widget->height() - 1 - static_cast<int>(point.y())));
}

IPoint fromGlobal(const QWidget* widget, const QPoint& global)
{
    if (!widget)
        return IPoint(global.x(), screenSize().height() - 1 - global.y());
    // This inverts toGlobal, flipping the local Qt row back into an upward y.
    QPoint local = widget->mapFromGlobal(global);
    return IPoint(local.x(), widget->height() - 1 - local.y());
}

}  // namespace

const INotificationId IWindow::deleteId = "IWindow::deleteId";
const INotificationId IWindow::focusId = "IWindow::focusId";

IWindow::IWindow() = default;

IWindow::IWindow(const IWindowHandle& handle)
{
    WindowData* data = WindowData::find(handle);
    if (!data)
        ITHROW(IInvalidParameter("The window handle is not valid.", 0, IException::recoverable));
    bind(data->widget(), false);
}

IWindow::IWindow(unsigned long id, IWindow* parent)
{
    IASSERTPARM(parent != nullptr);
    // The child is looked up by its id property under the parent's widget; if there is none, the
    // constructor throws instead of leaving the wrapper unbound.
    QWidget* child = WindowData::childWithId(parent->widget(), id);
    if (!child)
        ITHROW(IInvalidParameter(IString::format("The window has no child with id %lu.", id), 0,
                                 IException::recoverable));
    bind(child, false);
}

IWindow::~IWindow()
{
    // A default-constructed wrapper, or the desktop, has no record and nothing to release.
    if (!m_data)
        return;
    WindowData* data = m_data;
    // m_data is cleared first, so this wrapper reads as unbound while its record drops it and the
    // window is destroyed.
    m_data = nullptr;
    data->removeWrapper(this);
    // Only a wrapper that owns its window destroys it; wrappers of windows that were found leave
    // the window alive.
    if (m_ownsWindow)
        data->destroyWindow(true);
}

void IWindow::bind(QWidget* widget, bool ownsWindow)
{
    m_data = WindowData::of(widget);
    // The handle is cached so that sendEvent and postEvent go through it directly.
    m_handle = m_data->handle();
    m_ownsWindow = ownsWindow;
    // The wrapper is registered with the record, and the destructor unregisters it again.
    m_data->addWrapper(this);
}

IWindow& IWindow::startHandlingEventsFor(const IWindowHandle& handle)
{
    WindowData* data = WindowData::find(handle);
    if (!data)
        ITHROW(IInvalidParameter("The window handle is not valid.", 0, IException::recoverable));
    bind(data->widget(), false);
    return *this;
}

IWindow& IWindow::setAutoDestroyWindow(bool autoDestroy)
{
    // The flag is only read by the destructor, so it decides whether the window dies with this
    // wrapper.
    m_ownsWindow = autoDestroy;
    return *this;
}

IWindow* IWindow::desktopWindow()
{
    // The desktop is made on first use and never deleted. It has no record, so widget() is null
    // and most calls on it do nothing, while isValid and isEnabled report true and size gives the
    // screen's size.
    static IWindow* desktop = [] {
        auto* window = new IWindow;
        window->m_isDesktop = true;
        window->m_handle = IWindowHandle(desktopHandle);
        return window;
    }();
    return desktop;
}

IWindow* IWindow::windowWithHandle(const IWindowHandle& handle)
{
    if (handle.asUnsigned() == desktopHandle)
        return desktopWindow();
    WindowData* data = WindowData::find(handle);
    return data ? data->primaryWrapper() : nullptr;
}

bool IWindow::isValid() const
{
    // The desktop is always valid; any other wrapper needs a record whose window hasn't been
    // destroyed.
    return m_isDesktop || (m_data && !m_data->isDestroyed());
}

QWidget* IWindow::widget() const
{
    return m_data ? m_data->widget() : nullptr;
}

unsigned long IWindow::id() const
{
    // An unbound wrapper reads id 0.
    return widget() ? WindowData::idOf(widget()) : 0;
}

IWindow& IWindow::setId(unsigned long id)
{
    // The id is kept in the widget's "id" property, so it stays with the window and not with any
    // one wrapper.
    if (widget())
        widget()->setProperty("id", QVariant::fromValue(static_cast<qulonglong>(id)));
    return *this;
}

IWindow* IWindow::parent() const
{
    QWidget* w = widget();
    if (!w)
        return nullptr;
    // The parent is the coordinate parent, not necessarily the Qt parent, and every top-level
    // window reports the desktop.
    QWidget* parentWidget = coordinateParent(w);
    if (!parentWidget)
        return desktopWindow();
    WindowData* data = WindowData::find(parentWidget);
    // When the fallback direct parent has no record, the answer is null.
    return data ? data->primaryWrapper() : nullptr;
}

IWindow* IWindow::owner() const
{
    WindowData* owner = m_data ? m_data->owner() : nullptr;
    return owner ? owner->primaryWrapper() : nullptr;
}

IWindowHandle IWindow::ownerHandle() const
{
    WindowData* owner = m_data ? m_data->owner() : nullptr;
    // With no owner, the handle is a default one.
    return owner ? owner->handle() : IWindowHandle();
}

IEventData IWindow::sendEvent(unsigned long eventId, const IEventParameter1& parameter1,
                              const IEventParameter2& parameter2) const
{
    return m_handle.sendEvent(eventId, parameter1, parameter2);
}

void IWindow::postEvent(unsigned long eventId, const IEventParameter1& parameter1,
                        const IEventParameter2& parameter2) const
{
    PostedMessages::post(m_handle, eventId, parameter1, parameter2, nullptr);
}

IWindow& IWindow::show(bool visible)
{
    QWidget* w = widget();
    if (!w)
        return *this;
    // A frame that its code never sized is sized by the shell, as large as a
    // share of the desktop, not as small as its parts allow.
    if (visible && m_data && m_data->kind() == WindowKind::frame && w->isWindow() && !w->testAttribute(Qt::WA_Resized)) {
        const ISize desktop = PrimaryScreenSize();
        const QSize least = w->sizeHint().expandedTo(w->minimumSizeHint());
        w->resize(QSize(static_cast<int>(desktop.width() * shellShare), static_cast<int>(desktop.height() * shellShare))
                      .expandedTo(least));
    }
    // Hidden as ICCCM has a client withdraw a window: a window shown again
    // before the window manager had taken it down was left unmapped by icewm.
    if (visible)
        w->show();
    else
        WithdrawWindow(w);
    return *this;
}

bool IWindow::isVisible() const
{
    // Qt's isVisible is false both while the widget is hidden and before it has ever been shown.
    return widget() && widget()->isVisible();
}

IWindow& IWindow::enable(bool enabled)
{
    if (QWidget* w = widget())
        w->setEnabled(enabled);
    return *this;
}

bool IWindow::isEnabled() const
{
    // The desktop always counts as enabled.
    return m_isDesktop || (widget() && widget()->isEnabled());
}

IWindow& IWindow::setFocus()
{
    QWidget* w = widget();
    if (!w)
        return *this;
    // A child control takes the focus directly, without activating its window.
    if (!w->isWindow()) {
        w->setFocus(Qt::OtherFocusReason);
        return *this;
    }
    // A frame hands the focus on to the control in it that had it last (a
    // dialog's first entry field, a browser's view); without one, the first
    // control that takes the focus gets it when the window activates.
    w->activateWindow();
    if (QWidget* control = w->focusWidget())
        control->setFocus(Qt::ActiveWindowFocusReason);
    return *this;
}

bool IWindow::hasFocus() const
{
    return widget() && widget()->hasFocus();
}

IString IWindow::text() const
{
    QWidget* w = widget();
    if (!w)
        return IString();
    // A top-level window's text is its title. A control's text comes from the first matching
    // widget type in this order, and any other widget falls back to its window title.
    if (w->isWindow())
        return FromQString(w->windowTitle());
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return FromQString(edit->text());
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
        return FromQString(edit->toPlainText());
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return FromQString(combo->currentText());
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return FromQString(button->text());
    if (auto* label = qobject_cast<QLabel*>(w))
        return FromQString(label->text());
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        return FromQString(spin->text());
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return FromQString(group->title());
    return FromQString(w->windowTitle());
}

IWindow& IWindow::setText(const char* text)
{
    QWidget* w = widget();
    if (!w)
        return *this;
    QString value = ToQString(text);
    // Writes go in the same order as the reads in text(), so a text that is set reads back from
    // the same property.
    if (w->isWindow())
        w->setWindowTitle(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // New text shows from its first character, not scrolled to its end;
        // the text a field holds already keeps the cursor and the selection
        // the user left in it.
        if (edit->text() != value) {
            edit->setText(value);
            edit->setCursorPosition(0);
        }
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
        edit->setPlainText(value);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->isEditable() ? combo->setEditText(value) : combo->setCurrentIndex(combo->findText(value, Qt::MatchExactly));
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(value);
    else
        w->setWindowTitle(value);
    return *this;
}

IWindow& IWindow::setFont(const IFont& font)
{
    if (m_data) {
        // The font is kept in the record, so font() returns the font that was set rather than what
        // Qt resolved.
        m_data->font = font;
        m_data->widget()->setFont(font.qFont());
    }
    return *this;
}

IFont IWindow::font() const
{
    if (!m_data)
        return IFont();
    // Until a font is set, the font is read from the widget.
    return m_data->font ? *m_data->font : IFont::fromQFont(m_data->widget()->font());
}

IWindow& IWindow::setForegroundColor(const IColor& color)
{
    if (QWidget* w = widget()) {
        QPalette palette = w->palette();
        // Setting all three roles colours label text, edit text and button text alike.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, ToQColor(color));
        w->setPalette(palette);
    }
    return *this;
}

IWindow& IWindow::setBackgroundColor(const IColor& color)
{
    if (QWidget* w = widget()) {
        QPalette palette = w->palette();
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, ToQColor(color));
        w->setPalette(palette);
        // Without auto-fill, a plain widget would not paint the new Window colour.
        w->setAutoFillBackground(true);
    }
    return *this;
}

IColor IWindow::foregroundColor() const
{
    QWidget* w = widget();
    // An unbound wrapper reads black here and white for the background; alpha is dropped either
    // way.
    QColor c = w ? w->palette().color(w->foregroundRole()) : QColor(Qt::black);
    return IColor(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue()));
}

IColor IWindow::backgroundColor() const
{
    QWidget* w = widget();
    QColor c = w ? w->palette().color(w->backgroundRole()) : QColor(Qt::white);
    return IColor(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue()));
}

IColor IWindow::color(unsigned long presParam, const IColor& defaultColor) const
{
    std::optional<IColor> color = PresParamColor(widget(), presParam);
    // When no colour is found for presParam, the caller's default is returned.
    return color ? *color : defaultColor;
}

IWindow& IWindow::setColor(unsigned long presParam, const IColor& color)
{
    SetPresParamColor(widget(), presParam, color);
    return *this;
}

unsigned long IWindow::style() const
{
    return WindowStyle(widget());
}

IWindow& IWindow::setStyle(unsigned long style)
{
    SetWindowStyle(widget(), style);
    return *this;
}

IPoint IWindow::position() const
{
    QWidget* w = widget();
    if (!w)
        return IPoint();
    if (w->isWindow()) {
        // A frame's y is the distance from the screen bottom to the bottom of its frame rectangle:
        // a 400-high frame whose top is at Qt y 100 on a 1080 screen sits at y 1080 - 100 - 400 =
        // 580.
        QRect frame = FrameRect(w);
        return IPoint(frame.x(), screenSize().height() - frame.y() - frame.height());
    }
    QWidget* parentWidget = coordinateParent(w);
    QPoint topLeft = w->mapTo(parentWidget, QPoint(0, 0));
    // A child is flipped the same way against its coordinate parent's height.
    return IPoint(topLeft.x(), parentWidget->height() - topLeft.y() - w->height());
}

ISize IWindow::size() const
{
    if (m_isDesktop)
        return ISize(screenSize().width(), screenSize().height());
    QWidget* w = widget();
    if (!w)
        return ISize();
    // A frame's size is taken from FrameRect; a child's is its widget size.
    QSize size = w->isWindow() ? FrameRect(w).size() : w->size();
    return ISize(size.width(), size.height());
}

IRectangle IWindow::rect() const
{
    return IRectangle(position(), size());
}

IWindow& IWindow::moveTo(const IPoint& position)
{
    QWidget* w = widget();
    if (!w)
        return *this;
    if (w->isWindow()) {
        // A frame keeps its current size and is only moved.
        placeFrame(IRectangle(position, size()), FramePlacing::placeOnly);
        return *this;
    }
    QWidget* parentWidget = coordinateParent(w);
    // The top-left corner is computed in the coordinate parent, then mapped into the direct Qt
    // parent, because move works in the direct parent's coordinates.
    QPoint topLeft(static_cast<int>(position.x()), parentWidget->height() - static_cast<int>(position.y()) - w->height());
    w->move(w->parentWidget()->mapFrom(parentWidget, topLeft));
    return *this;
}

IWindow& IWindow::sizeTo(const ISize& size)
{
    QWidget* w = widget();
    if (!w)
        return *this;
    // The lower left corner stays where it is, as it does in the window system.
    IPoint corner = position();
    if (w->isWindow())
        return moveSizeTo(IRectangle(corner, size));
    w->resize(static_cast<int>(size.width()), static_cast<int>(size.height()));
    moveTo(corner);
    return *this;
}

IWindow& IWindow::moveSizeTo(const IRectangle& rect)
{
    QWidget* w = widget();
    if (!w)
        return *this;
    if (!w->isWindow()) {
        // Resizing first makes moveTo compute the top edge from the new height.
        sizeTo(rect.size());
        moveTo(rect.bottomLeft());
        return *this;
    }
    return placeFrame(rect, FramePlacing::placeAndSize);
}

IWindow& IWindow::placeFrame(const IRectangle& rect, FramePlacing placing)
{
    QWidget* w = widget();
    // Coordinates from a file may lie far beyond any screen; Qt's arithmetic
    // is in int and stays sound up to the largest widget size.
    auto bounded = [](long value) { return static_cast<int>(std::clamp<long>(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)); };
    // The Qt top is the screen height minus maxY: with a screen 1080 high and maxY 900, the
    // frame's top lands at Qt y 180.
    PlaceFrame(w,
               QRect(bounded(rect.minX()), screenSize().height() - bounded(rect.maxY()), bounded(rect.width()),
                     bounded(rect.height())),
               placing);
    // While the window is hidden, the rectangle and the kind of placement are also stored in the
    // record, and centreWhenShown is cleared.
    if (!w->isVisible()) {
        m_data->placementBeforeShow = rect;
        m_data->placingBeforeShow = placing;
        m_data->centreWhenShown = false;
    }
    return *this;
}

IPoint IWindow::mapPoint(const IPoint& point, const IWindowHandle& from, const IWindowHandle& to)
{
    auto widgetOf = [](const IWindowHandle& handle) -> QWidget* {
        WindowData* data = WindowData::find(handle);
        return data ? data->widget() : nullptr;
    };
    // The point goes from the source window to global coordinates and then into the target window.
    // An unknown handle, or the desktop, on either side is treated as the screen.
    return fromGlobal(widgetOf(to), toGlobal(widgetOf(from), point));
}

IWindow& IWindow::refresh()
{
    if (QWidget* w = widget())
        w->update();
    return *this;
}

IWindow& IWindow::refresh(const IRectangle& rect)
{
    // The rectangle is flipped to Qt rows with the widget's height before it is updated.
    if (QWidget* w = widget())
        w->update(static_cast<int>(rect.minX()), w->height() - static_cast<int>(rect.maxY()),
                  static_cast<int>(rect.width()), static_cast<int>(rect.height()));
    return *this;
}

IPresSpaceHandle IWindow::presSpace() const
{
    return m_data ? IPresSpaceHandle(m_data->presSpace()) : IPresSpaceHandle();
}

IWindow& IWindow::destroy()
{
    // The window is destroyed whether or not this wrapper owns it; the wrapper stays bound to the
    // record.
    if (m_data)
        m_data->destroyWindow();
    return *this;
}

IWindow& IWindow::setAutoDeleteObject(bool autoDelete)
{
    m_autoDelete = autoDelete;
    return *this;
}

IWindow& IWindow::enableNotification(bool enabled)
{
    if (m_data)
        m_data->notificationsEnabled = enabled;
    return *this;
}

bool IWindow::isEnabledForNotification() const
{
    return m_data && m_data->notificationsEnabled;
}

IWindow& IWindow::notifyObservers(const INotificationEvent& event)
{
    if (m_data)
        m_data->notifyObservers(event);
    return *this;
}

void IWindow::setExceptionFunction(ExceptionFn* function)
{
    // One function serves every window; it is kept in a file-wide variable.
    exceptionFn = function;
}

IWindow::ExceptionFn* IWindow::exceptionFunction()
{
    return exceptionFn;
}
