#pragma once
// WindowData: what the layer keeps for one Qt widget that is a window of the
// system: handle, id, owner, handlers, observers, wrapping objects, modal state
// and backing image. It is a child of its widget, so it lives exactly as long,
// and it filters the widget's Qt events into window messages.

#include "FramePlacement.h"
#include "IEvent.h"
#include "IFont.h"
#include "INotificationEvent.h"
#include "IRectangle.h"
#include "IWindowHandle.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class IHandler;
class IObserver;
class IWindow;
class PresSpace;
class QEventLoop;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

enum class WindowKind {
    other,
    frame,        // a frame window of code
    dialogFrame,  // a frame window built from a dialog template
    canvas,
    entryField,
    multiLineEdit,
    listBox,
    comboBox,
    checkBox,
    radioButton,
    pushButton,
    staticText,
    spinButton,
    groupBox,
};

class WindowData : public QObject {
public:
    // The data of a widget, made on first use.
    static WindowData* of(QWidget* widget);
    // The data of a widget that has some; null otherwise.
    static WindowData* find(const QWidget* widget);
    static WindowData* find(const IWindowHandle& handle);
    // The window with this id among the descendants of parent, nearest first.
    static QWidget* childWithId(QWidget* parent, unsigned long id);
    // The id a widget carries (its "id" property); 0 when none.
    static unsigned long idOf(const QWidget* widget);

    ~WindowData() override;

    QWidget* widget() const { return m_widget; }
    const IWindowHandle& handle() const { return m_handle; }
    WindowKind kind() const { return m_kind; }
    void setKind(WindowKind kind);
    bool isFrame() const { return m_kind == WindowKind::frame || m_kind == WindowKind::dialogFrame; }
    // The window that receives this one's notifications and commands.
    WindowData* owner() const;
    void setOwner(WindowData* owner);

    IWindow* primaryWrapper() const { return m_wrappers.empty() ? nullptr : m_wrappers.front(); }
    void addWrapper(IWindow* window);
    void removeWrapper(IWindow* window);

    void attach(IHandler* handler);
    void detach(IHandler* handler);
    void addObserver(IObserver* observer);
    void removeObserver(IObserver* observer);
    bool notificationsEnabled = true;
    void notifyObservers(const INotificationEvent& event);

    // Handlers newest first, then the default processing; returns whether a
    // handler handled the event.
    bool dispatch(IEvent& event, bool withDefault = true);
    // A control's notification: its own handlers first, then its owner's.
    void notifyOwner(unsigned short code);
    // A command of a push button, menu item or accelerator for this window.
    void issueCommand(unsigned long commandId, unsigned short source);

    // A frame's close: observers hear IFrameWindow::closeId, then the window is
    // destroyed, or only hidden when it is not to be destroyed on close.
    void closeFrame();
    bool destroyOnClose = true;

    // Destruction in the order of the window system: WM_DESTROY to this window,
    // its children and the windows it owns, then the widgets go.
    // Immediately deletes the widgets at once when no code of the window runs;
    // otherwise they go when control returns to the message loop.
    void destroyWindow(bool immediately = false);
    bool isDestroyed() const { return m_destroyed; }
    // Counts code of this window that is running, so destruction waits for it.
    void enter();
    void leave();

    // Modal loop of a frame window.
    unsigned long runModally();
    void dismiss(unsigned long result);
    bool isModal() const { return m_modalLoop != nullptr; }

    // The backing image for drawing at any time, made on first use.
    QImage& backingImage();
    bool hasBackingImage() const { return !m_backing.isNull(); }
    std::shared_ptr<PresSpace> presSpace();
    // The font given through IWindow::setFont, under the system's face name.
    std::optional<IFont> font;
    // The area being painted while a paint event is dispatched (empty otherwise).
    IRectangle paintRect;
    // Where code placed a window that was not shown yet. The window system
    // tells the size of a window's frame only once it shows, so the window is
    // placed there again then, to cover that rectangle frame and all.
    std::optional<IRectangle> placementBeforeShow;
    FramePlacing placingBeforeShow = FramePlacing::placeAndSize;
    // The frame was centred on its parent before it was shown: it is centred
    // again then, at the size it has grown to meanwhile.
    bool centreWhenShown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowData(QWidget* widget);
    void defaultProcedure(IEvent& event);
    void finishDestroy();
    void dispatchDestroy();
    bool filterPaint(QPaintEvent* event);
    bool filterMouse(QObject* watched, QMouseEvent* event);
    bool filterKey(QKeyEvent* event);
    // The control hears of every focus change; its owner and observers only
    // of the keyboard moving between the controls of its window.
    void filterFocus(bool gained, bool staysInWindow);
    void notifyFocusChange(bool gained);
    bool isPrimaryFrame() const;
    void connectSignals();
    void resizeBackingImage();

    QWidget* m_widget;
    IWindowHandle m_handle;
    WindowKind m_kind = WindowKind::other;
    QPointer<WindowData> m_owner;
    std::vector<IWindow*> m_wrappers;
    std::vector<IHandler*> m_handlers;  // newest first
    std::vector<IObserver*> m_observers;
    int m_busy = 0;
    bool m_destroyed = false;
    bool m_deletePending = false;
    bool m_deleteImmediately = false;
    QEventLoop* m_modalLoop = nullptr;
    unsigned long m_result = 0;
    QImage m_backing;
    std::shared_ptr<PresSpace> m_presSpace;
    QPoint m_pressPosition;
    bool m_pressed[3] = {false, false, false};
    // Of a window: its control that has the keyboard as far as the owners
    // and observers of its controls were told.
    QPointer<WindowData> m_keyboardControl;
};
