/*
 * Attaches a record to a Qt widget that gives it a numeric handle, ordered lists of handlers and
 * observers, and window messages made from Qt's events. An event filter on the widget, and on a
 * scroll area's viewport, turns paint, mouse, key, focus, resize, activation and close events into
 * IEvents, which go to the handlers newest first and then, for frames, to a default procedure.
 * Signals of standard Qt controls become WM_CONTROL notifications or WM_COMMAND messages to the
 * owner. Destruction has two stages: dispatchDestroy sends WM_DESTROY down the tree and drops the
 * handle, while deleting the widget waits until no dispatch of the window is running, as counted
 * by BusyScope. A modal run spins a nested QEventLoop, which dismiss, closeFrame, dispatchDestroy
 * and the destructor end.
 */
#include "WindowData.h"

#include "IFrameWindow.h"
#include "IHandler.h"
#include "IHelpWindow.h"
#include "IObserver.h"
#include "IWindow.h"
#include "ApplicationLoop.h"
#include "ExceptionReport.h"
#include "FocusReturn.h"
#include "FramePlacement.h"
#include "IKeyboardEvent.h"
#include "KeyboardStaysInWindow.h"
#include "PostedMessages.h"
#include "PresSpace.h"
#include "WindowMessages.h"
#include "WindowWithdrawal.h"

#include "CodePage437.h"
#include "IException.h"

#include <utility>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace {

// Each WindowData takes the next value in its constructor and nothing gives a number back, so no
// handle is handed out twice in a run.
constexpr unsigned long firstHandle = 2;  // 1 is the desktop
unsigned long nextHandle = firstHandle;
// How many dispatches of any window are running.
int busyWindows = 0;

// A function-local static, so the map exists before the first constructor uses it; an entry lives
// until the destructor removes it.
QHash<const QWidget*, WindowData*>& byWidget()
{
    static QHash<const QWidget*, WindowData*> map;
    return map;
}

// Entries go at dispatchDestroy, before the widget is deleted, so find by handle fails for a
// destroyed window while find by widget still finds it.
QHash<unsigned long, WindowData*>& byHandle()
{
    static QHash<unsigned long, WindowData*> map;
    return map;
}

// Each Qt class is tested by its own cast; a widget of any class not listed, including other
// QAbstractButton kinds, is other and gets no signal connections.
WindowKind kindOf(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget))
        return WindowKind::entryField;
    if (qobject_cast<const QPlainTextEdit*>(widget))
        return WindowKind::multiLineEdit;
    if (qobject_cast<const QListWidget*>(widget))
        return WindowKind::listBox;
    if (qobject_cast<const QComboBox*>(widget))
        return WindowKind::comboBox;
    if (qobject_cast<const QCheckBox*>(widget))
        return WindowKind::checkBox;
    if (qobject_cast<const QRadioButton*>(widget))
        return WindowKind::radioButton;
    if (qobject_cast<const QPushButton*>(widget))
        return WindowKind::pushButton;
    if (qobject_cast<const QLabel*>(widget))
        return WindowKind::staticText;
    if (qobject_cast<const QSpinBox*>(widget))
        return WindowKind::spinButton;
    if (qobject_cast<const QGroupBox*>(widget))
        return WindowKind::groupBox;
    return WindowKind::other;
}

// Only these four kinds have focus codes; 0 tells notifyFocusChange to skip the owner's
// notification while observers still hear of the change.
unsigned short focusCode(WindowKind kind, bool gained)
{
    switch (kind) {
    case WindowKind::entryField:
        return gained ? EN_SETFOCUS : EN_KILLFOCUS;
    case WindowKind::listBox:
        return gained ? LN_SETFOCUS : LN_KILLFOCUS;
    case WindowKind::spinButton:
        return gained ? SPBN_SETFOCUS : SPBN_KILLFOCUS;
    case WindowKind::multiLineEdit:
        return gained ? MLN_SETFOCUS : MLN_KILLFOCUS;
    default:
        return 0;
    }
}

// Counts y up from the bottom row: in a widget 100 pixels high, Qt's y 0 becomes 99 and y 99
// becomes 0.
IPoint mousePosition(const QWidget* widget, const QPoint& position)
{
    return IPoint(position.x(), widget->height() - 1 - position.y());
}

// Builds WM_CHAR with the flags in parameter1 and, in parameter2, the character first and the
// virtual key second; either may be 0 when the key has none.
IEvent keyboardEvent(const IWindowHandle& handle, const QKeyEvent& key)
{
    static const QHash<int, IKeyboardEvent::VirtualKey> virtualKeys = {
        {Qt::Key_Backspace, IKeyboardEvent::backSpace}, {Qt::Key_Tab, IKeyboardEvent::tab},
        {Qt::Key_Backtab, IKeyboardEvent::backTab}, {Qt::Key_Return, IKeyboardEvent::newLine},
        {Qt::Key_Escape, IKeyboardEvent::esc}, {Qt::Key_Space, IKeyboardEvent::space},
        {Qt::Key_PageUp, IKeyboardEvent::pageUp}, {Qt::Key_PageDown, IKeyboardEvent::pageDown},
        {Qt::Key_End, IKeyboardEvent::end}, {Qt::Key_Home, IKeyboardEvent::home},
        {Qt::Key_Left, IKeyboardEvent::left}, {Qt::Key_Up, IKeyboardEvent::up},
        {Qt::Key_Right, IKeyboardEvent::right}, {Qt::Key_Down, IKeyboardEvent::down},
        {Qt::Key_Insert, IKeyboardEvent::insert}, {Qt::Key_Delete, IKeyboardEvent::deleteKey},
        {Qt::Key_Enter, IKeyboardEvent::enter},
    };
    unsigned short flags = 0;
    unsigned short virtualKey = 0;
    unsigned short character = 0;
    // Keys outside the table and F1 to F12 give no virtual key; F5 gives f1 + 4, since the
    // function keys are counted from F1.
    if (auto found = virtualKeys.find(key.key()); found != virtualKeys.end())
        virtualKey = found.value();
    else if (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F12)
        virtualKey = static_cast<unsigned short>(IKeyboardEvent::f1 + (key.key() - Qt::Key_F1));
    if (virtualKey)
        flags |= KC_VIRTUALKEY;
    QString text = key.text();
    // Only a single printable character counts: Tab, Return and Escape produce control characters
    // below 0x20, so they arrive as virtual keys alone.
    if (text.size() == 1 && text.at(0).unicode() >= 0x20) {
        flags |= KC_CHAR;
        character = UnicodeToCp437(text.at(0).unicode());
    }
    if (key.modifiers() & Qt::ShiftModifier)
        flags |= KC_SHIFT;
    if (key.modifiers() & Qt::ControlModifier)
        flags |= KC_CTRL;
    if (key.modifiers() & Qt::AltModifier)
        flags |= KC_ALT;
    return IEvent(handle, WM_CHAR, IEventParameter1(flags, 0), IEventParameter2(character, virtualKey));
}

// Keeps a window from being deleted while its code runs; the window may still
// go by other means (its parent deleted), which alive() tells.
class BusyScope {
public:
    explicit BusyScope(WindowData* window) : m_window(window) { window->enter(); }
    // When the record was deleted during the scope, its own busy count went with it, so only the
    // count of all windows is undone.
    ~BusyScope()
    {
        if (m_window)
            m_window->leave();
        else
            --busyWindows;
    }
    bool alive() const { return !m_window.isNull(); }

private:
    QPointer<WindowData> m_window;
};

}  // namespace

// The record becomes a child of the widget, so Qt deletes it together with the widget; setKind
// runs last because connectSignals reads the widget's kind.
WindowData::WindowData(QWidget* widget) : m_widget(widget), m_handle(nextHandle++)
{
    setParent(widget);
    byWidget().insert(widget, this);
    byHandle().insert(m_handle.asUnsigned(), this);
    PostedMessages::start();
    widget->installEventFilter(this);
    // A scroll area gets its mouse events on its viewport, not on itself, so the viewport needs
    // the filter too.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        area->viewport()->installEventFilter(this);
    setKind(kindOf(widget));
}

// The handle may already be gone through dispatchDestroy, which also sets m_destroyed; the modal
// loop is ended so a runModally waiting on it returns.
WindowData::~WindowData()
{
    if (!m_destroyed) {
        m_destroyed = true;
        byHandle().remove(m_handle.asUnsigned());
    }
    byWidget().remove(m_widget);
    if (m_modalLoop)
        m_modalLoop->exit();
    if (m_presSpace)
        m_presSpace->invalidate();
    for (IHandler* handler : m_handlers)
        std::erase(handler->m_windows, this);
    for (IObserver* observer : m_observers)
        std::erase(observer->m_windows, this);
    // The wrapper list is emptied before any wrapper is deleted; each wrapper loses its link to
    // the record first, and only wrappers marked autoDelete are deleted here.
    std::vector<IWindow*> wrappers;
    wrappers.swap(m_wrappers);
    for (IWindow* window : wrappers) {
        window->m_data = nullptr;
        if (window->m_autoDelete)
            delete window;
    }
}

// Creates the record on first use; find, by contrast, never creates one.
WindowData* WindowData::of(QWidget* widget)
{
    if (!widget)
        return nullptr;
    if (WindowData* data = find(widget))
        return data;
    return new WindowData(widget);
}

WindowData* WindowData::find(const QWidget* widget)
{
    return byWidget().value(widget, nullptr);
}

WindowData* WindowData::find(const IWindowHandle& handle)
{
    return byHandle().value(handle.asUnsigned(), nullptr);
}

// Reads the dynamic property "id"; a widget without it has id 0.
unsigned long WindowData::idOf(const QWidget* widget)
{
    QVariant id = widget->property("id");
    return id.isValid() ? id.toULongLong() : 0;
}

// findChildren searches every level below parent, and the first match in its order wins; an id of
// 0 also matches any descendant that has no id property.
QWidget* WindowData::childWithId(QWidget* parent, unsigned long id)
{
    if (!parent)
        return nullptr;
    const auto children = parent->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (idOf(child) == id)
            return child;
    }
    return nullptr;
}

void WindowData::setKind(WindowKind kind)
{
    m_kind = kind;
    connectSignals();
}

// A frame with neither an owner set explicitly nor a parent widget; the program's lifetime follows
// these windows.
bool WindowData::isPrimaryFrame() const
{
    return isFrame() && !m_owner && !m_widget->parentWidget();
}

// An owner set explicitly wins; a frame has no other owner; any other window takes its nearest
// ancestor whose record is a frame or canvas, passing over ancestors without a record.
WindowData* WindowData::owner() const
{
    if (m_owner)
        return m_owner;
    if (isFrame())
        return nullptr;
    for (QWidget* ancestor = m_widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        WindowData* data = find(ancestor);
        if (data && (data->isFrame() || data->m_kind == WindowKind::canvas))
            return data;
    }
    return nullptr;
}

void WindowData::setOwner(WindowData* owner)
{
    m_owner = owner;
}

void WindowData::addWrapper(IWindow* window)
{
    m_wrappers.push_back(window);
}

void WindowData::removeWrapper(IWindow* window)
{
    std::erase(m_wrappers, window);
}

// Detaching first keeps each handler in the list once; a handler attached again moves to the front
// and is asked first.
void WindowData::attach(IHandler* handler)
{
    detach(handler);
    m_handlers.insert(m_handlers.begin(), handler);
    handler->m_windows.push_back(this);
}

void WindowData::detach(IHandler* handler)
{
    std::erase(m_handlers, handler);
    std::erase(handler->m_windows, this);
}

// Observers hear events in the order they were added; adding one again moves it to the end.
void WindowData::addObserver(IObserver* observer)
{
    removeObserver(observer);
    m_observers.push_back(observer);
    observer->m_windows.push_back(this);
}

void WindowData::removeObserver(IObserver* observer)
{
    std::erase(m_observers, observer);
    std::erase(observer->m_windows, this);
}

// Goes through a copy, so observers may add or remove others meanwhile: one removed is skipped,
// and if an observer deletes the window the loop stops.
void WindowData::notifyObservers(const INotificationEvent& event)
{
    if (!notificationsEnabled)
        return;
    QPointer<WindowData> self(this);
    std::vector<IObserver*> observers = m_observers;
    for (IObserver* observer : observers) {
        if (!self)
            return;
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            observer->dispatchNotificationEvent(event);
    }
}

// Handlers are asked in list order until one answers true; an escaping IException counts as
// handled. If a handler deletes the window, the result is true and nothing else runs.
bool WindowData::dispatch(IEvent& event, bool withDefault)
{
    BusyScope busy(this);
    bool handled = false;
    std::vector<IHandler*> handlers = m_handlers;
    for (IHandler* handler : handlers) {
        if (!busy.alive())
            return true;
        if (std::find(m_handlers.begin(), m_handlers.end(), handler) == m_handlers.end())
            continue;
        try {
            handled = handler->dispatchHandlerEvent(event);
        } catch (IException& exception) {
            ReportEscapedException(exception, event);
            handled = true;
        }
        if (handled)
            break;
    }
    if (!busy.alive())
        return true;
    // The default procedure runs only for messages no handler took, when the caller asks for it
    // and the window is not destroyed; its exceptions are reported and the result stays false.
    if (!handled && withDefault && !m_destroyed) {
        try {
            defaultProcedure(event);
        } catch (IException& exception) {
            ReportEscapedException(exception, event);
        }
    }
    return handled;
}

// Calls nest, one per running dispatch, modal run or destroy; busyWindows counts them over all
// windows.
void WindowData::enter()
{
    ++m_busy;
    ++busyWindows;
}

// The widget is deleted only when the outermost scope of this window ends with a deletion pending.
void WindowData::leave()
{
    --busyWindows;
    if (--m_busy == 0 && m_deletePending)
        finishDestroy();
}

// Only frames have a default behaviour; a close from the system menu becomes a WM_CLOSE sent
// through the same dispatch.
void WindowData::defaultProcedure(IEvent& event)
{
    if (!isFrame())
        return;
    switch (event.eventId()) {
    case WM_SYSCOMMAND:
        if (event.parameter1().number1() == SC_CLOSE) {
            IEvent close(m_handle, WM_CLOSE);
            dispatch(close);
        }
        break;
    case WM_HELP:
        IHelpWindow::answerHelpRequest(m_handle);
        break;
    case WM_CLOSE:
        // A dialog treats closing as its Cancel button; other frames close.
        if (m_kind == WindowKind::dialogFrame)
            issueCommand(DID_CANCEL, CMDSRC_OTHER);
        else
            closeFrame();
        break;
    case WM_COMMAND:
        // OK and Cancel that no handler took end a dialog with their value;
        // a dialog that is part of another window (a notebook page) stays.
        if (m_kind == WindowKind::dialogFrame && m_widget->isWindow() &&
            (event.parameter1().number1() == DID_OK || event.parameter1().number1() == DID_CANCEL)) {
            // The dialog's result is stored and its loop ended first, then the close is reported
            // and the frame destroyed or withdrawn.
            dismiss(event.parameter1().number1());
            closeFrame();
        } else if (m_kind == WindowKind::frame) {
            // A command that the frame's handlers left goes on to its client.
            auto* frame = dynamic_cast<IFrameWindow*>(primaryWrapper());
            IWindow* client = frame ? frame->client() : nullptr;
            WindowData* target = client ? find(client->handle()) : nullptr;
            if (target && target != this) {
                IEvent command(target->handle(), WM_COMMAND, event.parameter1(), event.parameter2());
                target->dispatch(command);
                event.setResult(command.result());
            }
        }
        break;
    default:
        break;
    }
}

// parameter1 holds the control's id, cut to 16 bits, and the code; parameter2 holds its handle.
// The control's own handlers see it first without the default procedure, then the owner, with it.
void WindowData::notifyOwner(unsigned short code)
{
    IEventParameter1 parameter1(static_cast<unsigned short>(idOf(m_widget)), code);
    IEventParameter2 parameter2(m_handle.asUnsigned());
    IEvent event(m_handle, WM_CONTROL, parameter1, parameter2);
    QPointer<WindowData> self(this);
    if (dispatch(event, false) || !self)
        return;
    if (WindowData* target = owner()) {
        IEvent ownerEvent(target->handle(), WM_CONTROL, parameter1, parameter2);
        target->dispatch(ownerEvent);
    }
}

// The command id is cut to 16 bits; the source goes in the first half of parameter2.
void WindowData::issueCommand(unsigned long commandId, unsigned short source)
{
    IEvent event(m_handle, WM_COMMAND, IEventParameter1(static_cast<unsigned short>(commandId), 0),
                 IEventParameter2(source, 0));
    dispatch(event);
}

// Observers hear of the close first and may destroy the window themselves, after which nothing
// more is done.
void WindowData::closeFrame()
{
    QPointer<WindowData> self(this);
    if (IWindow* notifier = primaryWrapper())
        notifyObservers(INotificationEvent(IFrameWindow::closeId, *notifier));
    if (!self || m_destroyed)
        return;
    if (destroyOnClose) {
        destroyWindow();
        return;
    }
    WithdrawWindow(m_widget);
    if (m_modalLoop)
        m_modalLoop->exit();
}

// The order is WM_DESTROY to this window, deleteId to its observers, then the descendants, and
// only then the handle removed.
void WindowData::dispatchDestroy()
{
    if (m_destroyed)
        return;
    BusyScope busy(this);
    IEvent event(m_handle, WM_DESTROY);
    dispatch(event);
    if (!busy.alive())
        return;
    if (primaryWrapper())
        notifyObservers(INotificationEvent(IWindow::deleteId, *primaryWrapper()));
    // Children and owned frames after their parent, as the window system does.
    std::vector<QPointer<QWidget>> children;
    // Descends through widgets without a record to find the nearest descendants that have one;
    // each of those then handles its own subtree.
    for (QObject* child : m_widget->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child))
            children.emplace_back(widget);
    }
    std::vector<QPointer<WindowData>> descendants;
    while (!children.empty()) {
        QPointer<QWidget> child = children.back();
        children.pop_back();
        if (!child)
            continue;
        if (WindowData* data = find(child)) {
            descendants.emplace_back(data);
            continue;
        }
        for (QObject* grandChild : child->children()) {
            if (auto* widget = qobject_cast<QWidget*>(grandChild))
                children.emplace_back(widget);
        }
    }
    // Guarded pointers, since destroying one descendant may delete another.
    for (const QPointer<WindowData>& data : descendants) {
        if (data)
            data->dispatchDestroy();
    }
    if (!busy.alive())
        return;
    m_destroyed = true;
    byHandle().remove(m_handle.asUnsigned());
    if (isPrimaryFrame()) {
        // Destroyed windows are no longer in the handle map, this one included, so the test looks
        // only at primary frames still alive.
        const auto windows = byHandle().values();
        if (std::none_of(windows.begin(), windows.end(), [](WindowData* w) { return w->isPrimaryFrame(); }))
            ApplicationLoop::lastFrameDestroyed();
    }
    if (m_modalLoop)
        m_modalLoop->exit();
}

// dispatchDestroy only announces the end; the deletion itself happens in finishDestroy once the
// last busy scope of the window, this one included, is left.
void WindowData::destroyWindow(bool immediately)
{
    BusyScope busy(this);
    dispatchDestroy();
    if (!busy.alive())
        return;
    WithdrawWindow(m_widget);
    m_deletePending = true;
    // A request for immediate deletion stays once made, even if a later call does not ask for it.
    m_deleteImmediately = m_deleteImmediately || immediately;
    // A message box the window's code waits on would keep the window, and the
    // program with it, until someone answers a box that stands alone on the
    // screen: it ends as if Escape were pressed, so the code can return and
    // the window go.
    for (QMessageBox* box : m_widget->findChildren<QMessageBox*>())
        if (box->isVisible())
            box->reject();
}

// The test uses the count over all windows, not just this one: immediate deletion only when no
// dispatch of any window is running.
void WindowData::finishDestroy()
{
    m_deletePending = false;
    // Qt may be inside an event of some widget of the tree while any window
    // dispatches; then the widgets go when control is back in the message loop.
    if (m_deleteImmediately && busyWindows == 0)
        delete m_widget;  // this object goes with it
    else
        m_widget->deleteLater();
}

// m_result is what dismiss stored, 0 when nothing dismissed the dialog; 0 is also returned when
// the window was deleted while the loop ran.
unsigned long WindowData::runModally()
{
    BusyScope busy(this);
    FocusReturn focusReturn(m_widget);
    m_result = 0;
    QWidget* widget = m_widget;
    widget->setWindowModality(Qt::ApplicationModal);
    widget->show();
    widget->raise();
    widget->activateWindow();
    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (!busy.alive())
        return 0;
    m_modalLoop = nullptr;
    widget->setWindowModality(Qt::NonModal);
    return m_result;
}

void WindowData::dismiss(unsigned long result)
{
    m_result = result;
    // Its frame is asked for once it has ended: measured now, while the
    // window manager still has it framed.
    if (m_widget->isWindow())
        FrameRect(m_widget);
    WithdrawWindow(m_widget);
    if (m_modalLoop)
        m_modalLoop->exit();
}

// Created at the first request and made anew whenever the widget's size differs from the
// picture's.
QImage& WindowData::backingImage()
{
    if (m_backing.size() != m_widget->size())
        resizeBackingImage();
    return m_backing;
}

std::shared_ptr<PresSpace> WindowData::presSpace()
{
    backingImage();
    if (!m_presSpace)
        m_presSpace = std::make_shared<PresSpace>(&m_backing, m_widget);
    return m_presSpace;
}

// At least 1 by 1 and filled with the background colour. An old picture 100 high in a new one 150
// high is drawn at y 50, so the bottom rows stay in place.
void WindowData::resizeBackingImage()
{
    QSize size = m_widget->size().expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_RGB32);
    image.fill(m_widget->palette().color(m_widget->backgroundRole()));
    if (!m_backing.isNull()) {
        // Window coordinates start at the bottom, so the old picture keeps its bottom edge.
        QPainter painter(&image);
        painter.drawImage(QPoint(0, size.height() - m_backing.height()), m_backing);
    }
    m_backing = image;
}

// After destroy, events pass through untouched.
bool WindowData::eventFilter(QObject* watched, QEvent* event)
{
    if (m_destroyed)
        return false;
    if (watched != m_widget) {
        // The viewport of a list box or other scrolling control.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return filterMouse(watched, static_cast<QMouseEvent*>(event));
        default:
            return false;
        }
    }
    switch (event->type()) {
    // Only a close from the window system is stopped: it becomes a system-menu close, so the
    // handlers and the default procedure decide; a close made by the program goes ahead.
    case QEvent::Close:
        if (isFrame() && event->spontaneous()) {
            event->ignore();
            IEvent close(m_handle, WM_SYSCOMMAND, IEventParameter1(SC_CLOSE, 0), IEventParameter2(CMDSRC_MENU, 0));
            dispatch(close);
            return true;
        }
        return false;
    // The placement kept for the first show is used once and then dropped; centring a frame takes
    // the place of the kept rectangle.
    case QEvent::Show:
        if (placementBeforeShow) {
            IRectangle placement = *placementBeforeShow;
            placementBeforeShow.reset();
            const bool centre = std::exchange(centreWhenShown, false);
            IWindow* window = primaryWrapper();
            if (auto* frame = centre ? dynamic_cast<IFrameWindow*>(window) : nullptr)
                frame->centerOnParent();
            else if (window && placingBeforeShow == FramePlacing::placeOnly)
                window->moveTo(placement.bottomLeft());
            else if (window)
                window->moveSizeTo(placement);
        }
        return false;
    case QEvent::Paint:
        return filterPaint(static_cast<QPaintEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // A scroll area's clicks are taken from its viewport's filter, so they are not turned into
        // messages twice.
        if (qobject_cast<QAbstractScrollArea*>(m_widget))
            return false;
        return filterMouse(watched, static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
        return filterKey(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const bool gained = event->type() == QEvent::FocusIn;
        const bool staysInWindow = !gained && KeyboardStaysInWindow(m_widget);
        QPointer<WindowData> self(this);
        filterFocus(gained, staysInWindow);
        if (!self || gained || staysInWindow || m_kind != WindowKind::spinButton)
            return false;
        // A spin button reads its text and writes it anew when it loses the
        // keyboard. While its window only lends the keyboard, the text stays
        // as typed: only the entry field in it hears of the loss, which
        // stops its cursor.
        if (auto* edit = m_widget->findChild<QLineEdit*>())
            QCoreApplication::sendEvent(edit, event);
        m_widget->update();
        return true;
    }
    // The backing picture is resized only when one exists; the sizes are cut to 16 bits, and Qt
    // still handles the event.
    case QEvent::Resize: {
        auto* resize = static_cast<QResizeEvent*>(event);
        if (!m_backing.isNull())
            resizeBackingImage();
        IEvent size(m_handle, WM_SIZE,
                    IEventParameter1(static_cast<unsigned short>(resize->oldSize().width()),
                                     static_cast<unsigned short>(resize->oldSize().height())),
                    IEventParameter2(static_cast<unsigned short>(resize->size().width()),
                                     static_cast<unsigned short>(resize->size().height())));
        dispatch(size);
        return false;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
        IEvent activate(m_handle, WM_ACTIVATE,
                        IEventParameter1(static_cast<unsigned short>(event->type() == QEvent::WindowActivate), 0));
        dispatch(activate);
        return false;
    }
    default:
        return false;
    }
}

// Converts to bottom-up coordinates: in a widget 100 high, a rect from left 0, top 10 to right 49,
// bottom 19 becomes (0, 80, 50, 90).
bool WindowData::filterPaint(QPaintEvent* event)
{
    IRectangle area(event->rect().left(), m_widget->height() - event->rect().bottom() - 1,
                    event->rect().right() + 1, m_widget->height() - event->rect().top());
    paintRect = area;
    if (m_presSpace)
        m_presSpace->setPainting(true);
    QPointer<WindowData> self(this);
    IEvent paint(m_handle, WM_PAINT);
    bool handled = dispatch(paint);
    if (!self)
        return true;
    paintRect = IRectangle();
    if (m_presSpace)
        m_presSpace->setPainting(false);
    // When no handler painted and there is no backing picture, Qt paints the widget itself;
    // otherwise the picture is copied over the area.
    if (!handled && m_backing.isNull())
        return false;
    if (!m_backing.isNull()) {
        QPainter painter(m_widget);
        painter.drawImage(event->rect(), backingImage(), event->rect());
    }
    return true;
}

// Only left, right and middle buttons become messages, numbered 0 to 2; other buttons pass to Qt.
bool WindowData::filterMouse(QObject* watched, QMouseEvent* event)
{
    int button;
    switch (event->button()) {
    case Qt::LeftButton: button = 0; break;
    case Qt::RightButton: button = 1; break;
    case Qt::MiddleButton: button = 2; break;
    default: return false;
    }
    // Positions are the window's, also when the event came from a viewport.
    auto* source = static_cast<QWidget*>(watched);
    QPoint local = source->mapTo(m_widget, event->position().toPoint());
    // An event from a widget outside this window's tree keeps its own position.
    if (source != m_widget && !m_widget->isAncestorOf(source))
        local = event->position().toPoint();
    IPoint position = mousePosition(m_widget, local);
    IEventParameter1 parameter1(static_cast<unsigned short>(position.x()), static_cast<unsigned short>(position.y()));
    static constexpr unsigned long down[] = {WM_BUTTON1DOWN, WM_BUTTON2DOWN, WM_BUTTON3DOWN};
    static constexpr unsigned long up[] = {WM_BUTTON1UP, WM_BUTTON2UP, WM_BUTTON3UP};
    static constexpr unsigned long doubleClick[] = {WM_BUTTON1DBLCLK, WM_BUTTON2DBLCLK, WM_BUTTON3DBLCLK};
    static constexpr unsigned long click[] = {WM_BUTTON1CLICK, WM_BUTTON2CLICK, WM_BUTTON3CLICK};

    QPointer<WindowData> self(this);
    bool handled = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        m_pressed[button] = true;
        m_pressPosition = local;
        IEvent message(m_handle, down[button], parameter1);
        handled = dispatch(message);
        break;
    }
    case QEvent::MouseButtonDblClick: {
        m_pressed[button] = false;
        IEvent message(m_handle, doubleClick[button], parameter1);
        handled = dispatch(message);
        break;
    }
    case QEvent::MouseButtonRelease: {
        IEvent message(m_handle, up[button], parameter1);
        handled = dispatch(message);
        // A press and release without a move between them is a click.
        if (self && m_pressed[button] && (local - m_pressPosition).manhattanLength() < QApplication::startDragDistance()) {
            IEvent clicked(m_handle, click[button], parameter1);
            handled = dispatch(clicked) || handled;
        }
        if (self)
            m_pressed[button] = false;
        break;
    }
    default:
        break;
    }
    return handled;
}

bool WindowData::filterKey(QKeyEvent* event)
{
    // F1 in a frame always becomes WM_HELP and never reaches the handlers as a key.
    if (event->key() == Qt::Key_F1 && isFrame()) {
        IEvent help(m_handle, WM_HELP);
        dispatch(help);
        return true;
    }
    IEvent key = keyboardEvent(m_handle, *event);
    QPointer<WindowData> self(this);
    if (dispatch(key))
        return true;
    // Escape that no handler took acts as a dialog's Cancel, as if from an accelerator.
    if (self && m_kind == WindowKind::dialogFrame && event->key() == Qt::Key_Escape) {
        issueCommand(DID_CANCEL, CMDSRC_ACCELERATOR);
        return true;
    }
    return false;
}

// WM_SETFOCUS goes out for every change, with 1 in parameter2 when gained; the owner and observers
// hear only of changes within the window.
void WindowData::filterFocus(bool gained, bool staysInWindow)
{
    QPointer<WindowData> self(this);
    IEvent focus(m_handle, WM_SETFOCUS, IEventParameter1(), IEventParameter2(static_cast<unsigned short>(gained), 0));
    dispatch(focus);
    if (!self)
        return;
    WindowData* window = find(m_widget->window());
    // A loss while the keyboard leaves the window is not reported, and the control stays recorded
    // as the window's, so getting the keyboard back into it is not reported either.
    if (!gained) {
        if (!staysInWindow)
            return;
        if (window && window->m_keyboardControl == this)
            window->m_keyboardControl = nullptr;
        notifyFocusChange(false);
        return;
    }
    // When the keyboard comes to another control while the window had lent it, the recorded
    // control hears of its loss before this one hears of the gain.
    QPointer<WindowData> previous = window ? window->m_keyboardControl : nullptr;
    if (previous == this)
        return;  // the window has the keyboard back
    if (window)
        window->m_keyboardControl = this;
    // The keyboard went to this control while the window had lent it.
    if (previous)
        previous->notifyFocusChange(false);
    if (self)
        notifyFocusChange(true);
}

void WindowData::notifyFocusChange(bool gained)
{
    QPointer<WindowData> self(this);
    if (unsigned short code = focusCode(m_kind, gained))
        notifyOwner(code);
    if (self && primaryWrapper())
        notifyObservers(INotificationEvent(IWindow::focusId, *primaryWrapper(), IEventData(gained ? 1 : 0)));
}

// Each kind's Qt signals become the notification the owner expects; a push button instead sends
// its id to the owner as a command.
void WindowData::connectSignals()
{
    switch (m_kind) {
    case WindowKind::pushButton:
        connect(static_cast<QAbstractButton*>(m_widget), &QAbstractButton::clicked, this, [this] {
            if (WindowData* target = owner())
                target->issueCommand(idOf(m_widget), CMDSRC_PUSHBUTTON);
        });
        break;
    case WindowKind::checkBox:
    case WindowKind::radioButton:
        connect(static_cast<QAbstractButton*>(m_widget), &QAbstractButton::clicked, this,
                [this] { notifyOwner(BN_CLICKED); });
        break;
    case WindowKind::entryField:
        connect(static_cast<QLineEdit*>(m_widget), &QLineEdit::textChanged, this, [this] { notifyOwner(EN_CHANGE); });
        break;
    case WindowKind::listBox: {
        auto* list = static_cast<QListWidget*>(m_widget);
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { notifyOwner(LN_SELECT); });
        connect(list, &QListWidget::itemActivated, this, [this] { notifyOwner(LN_ENTER); });
        break;
    }
    case WindowKind::comboBox: {
        auto* combo = static_cast<QComboBox*>(m_widget);
        // The entry field holds what the user types: completed from the list,
        // a typed value would become a longer item on OK.
        if (combo->lineEdit())
            combo->setCompleter(nullptr);
        // Leaving the entry field makes Qt select the item whose text it
        // holds, and report it as the user's choice: a face name passed with
        // Tab changed the sizes offered with it. Only a pick in the list, by
        // the mouse or the keys, selects an item.
        if (QLineEdit* edit = combo->lineEdit())
            QObject::disconnect(edit, &QLineEdit::editingFinished, combo, nullptr);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { notifyOwner(CBN_LBSELECT); });
        connect(combo, &QComboBox::activated, this, [this] { notifyOwner(CBN_ENTER); });
        connect(combo, &QComboBox::editTextChanged, this, [this] { notifyOwner(CBN_EFCHANGE); });
        break;
    }
    case WindowKind::spinButton:
        connect(static_cast<QSpinBox*>(m_widget), &QSpinBox::valueChanged, this, [this] { notifyOwner(SPBN_CHANGE); });
        break;
    default:
        break;
    }
}
