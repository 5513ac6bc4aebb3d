#pragma once
// IWindow: a window of the user interface as system code sees it: a numeric
// id, a handle, a parent and an owner, handlers that receive its messages,
// observers of its notifications, and a position and size in Presentation
// Manager coordinates: relative to the parent window, origin at the lower
// left corner, y growing upwards. The layer converts at the Qt boundary.
//
// An IWindow object either created its window (it destroys it with itself) or
// wraps one that exists (a control of a dialog template). Several objects may
// wrap the same window; its handlers and observers belong to the window.
// Everything but postEvent belongs to the user-interface thread.

#include "FramePlacement.h"
#include "IEvent.h"
#include "IEventData.h"
#include "INotificationEvent.h"
#include "IPresSpaceHandle.h"
#include "IWindowHandle.h"

#include "IColor.h"
#include "IPoint.h"
#include "IRectangle.h"
#include "IString.h"

#include <memory>

class IException;
class IFont;
class QWidget;
class WindowData;

class IWindow {
public:
    // Wraps the window with this handle; IInvalidParameter when there is none.
    explicit IWindow(const IWindowHandle& handle);
    // Wraps the child window with this id inside parent (a control of a dialog
    // template); IInvalidParameter when parent holds none.
    IWindow(unsigned long id, IWindow* parent);
    virtual ~IWindow();
    IWindow(const IWindow&) = delete;
    IWindow& operator=(const IWindow&) = delete;

    // The screen: parent of every frame window, size of the display.
    static IWindow* desktopWindow();
    // The first object that wraps the window with this handle; null when none does.
    static IWindow* windowWithHandle(const IWindowHandle& handle);

    IWindowHandle handle() const { return m_handle; }
    // False once the window has been destroyed.
    bool isValid() const;
    unsigned long id() const;
    IWindow& setId(unsigned long id);
    // The objects that wrap the parent and the owner; null when none does.
    // A frame window's parent is the desktop.
    IWindow* parent() const;
    IWindow* owner() const;
    IWindowHandle ownerHandle() const;

    IEventData sendEvent(unsigned long eventId, const IEventParameter1& parameter1 = IEventParameter1(),
                         const IEventParameter2& parameter2 = IEventParameter2()) const;
    void postEvent(unsigned long eventId, const IEventParameter1& parameter1 = IEventParameter1(),
                   const IEventParameter2& parameter2 = IEventParameter2()) const;
    // Posts a message that owns payload (passed as parameter 2) until its dispatch
    // has ended; it is freed then unless a handler took it, or at once when the
    // window no longer exists. Safe from any thread.
    template <class T>
    void postEvent(unsigned long eventId, const IEventParameter1& parameter1, std::unique_ptr<T> payload) const
    {
        m_handle.postEvent(eventId, parameter1, std::move(payload));
    }

    virtual IWindow& show(bool visible = true);
    IWindow& hide() { return show(false); }
    bool isVisible() const;
    virtual IWindow& enable(bool enabled = true);
    IWindow& disable() { return enable(false); }
    bool isEnabled() const;
    IWindow& setFocus();
    bool hasFocus() const;

    // The window's text: a frame's title, a control's contents or caption.
    virtual IString text() const;
    virtual IWindow& setText(const char* text);

    virtual IWindow& setFont(const IFont& font);
    IFont font() const;
    IWindow& setForegroundColor(const IColor& color);
    IWindow& setBackgroundColor(const IColor& color);
    IColor foregroundColor() const;
    IColor backgroundColor() const;
    // Colours of presentation parameters (PresParams.h) that the window's own
    // painting uses; color gives defaultColor where none is set.
    IColor color(unsigned long presParam, const IColor& defaultColor) const;
    IWindow& setColor(unsigned long presParam, const IColor& color);

    // The window's style word, as its kind of window defines the bits; a new
    // style repaints the window (WS_VISIBLE in it neither shows nor hides it).
    unsigned long style() const;
    IWindow& setStyle(unsigned long style);

    // Position of the lower left corner in the parent, size, and both together.
    IPoint position() const;
    ISize size() const;
    IRectangle rect() const;
    virtual IWindow& moveTo(const IPoint& position);
    virtual IWindow& sizeTo(const ISize& size);
    virtual IWindow& moveSizeTo(const IRectangle& rect);
    // A point of window from in the coordinates of window to (either may be
    // the desktop).
    static IPoint mapPoint(const IPoint& point, const IWindowHandle& from, const IWindowHandle& to);

    // Asks for the window to be painted again (all of it, or one rectangle).
    IWindow& refresh();
    IWindow& refresh(const IRectangle& rect);
    // A presentation space for drawing at any time: drawing goes into the
    // window's backing image, which its paint events copy to the screen.
    IPresSpaceHandle presSpace() const;

    // Destroys the window and its children now; each sees WM_DESTROY first.
    IWindow& destroy();
    // An auto-delete object is deleted by the layer when its window is destroyed.
    IWindow& setAutoDeleteObject(bool autoDelete = true);
    bool isAutoDeleteObject() const { return m_autoDelete; }
    // Whether deleting this object destroys its window too.
    IWindow& setAutoDestroyWindow(bool autoDestroy = true);
    bool isAutoDestroyWindow() const { return m_ownsWindow; }

    // Notifications to observers are on from the start.
    IWindow& enableNotification(bool enabled = true);
    IWindow& disableNotification() { return enableNotification(false); }
    bool isEnabledForNotification() const;
    IWindow& notifyObservers(const INotificationEvent& event);
    // Sent to observers when the window is destroyed.
    static const INotificationId deleteId;
    // Sent to observers when the window gains (event data 1) or loses (0) the
    // input focus.
    static const INotificationId focusId;

    // Called with every IException that escapes a handler of any window; it
    // answers whether it handled the exception. Without one the exception is
    // written to standard error and the event counts as handled.
    class ExceptionFn {
    public:
        virtual ~ExceptionFn() = default;
        virtual bool handleException(IException& exception, IEvent& event) = 0;
    };
    static void setExceptionFunction(ExceptionFn* function);
    static ExceptionFn* exceptionFunction();

    // The Qt widget behind the window, for the layer itself and for tests.
    QWidget* widget() const;

protected:
    // For classes that create their window: bind must follow.
    IWindow();
    // Makes this object the wrapper of widget; ownsWindow means the object
    // destroys the window with itself.
    void bind(QWidget* widget, bool ownsWindow);
    // Makes an object of the default constructor the wrapper of the window
    // with this handle (IInvalidParameter when there is none); deleting the
    // object leaves the window.
    IWindow& startHandlingEventsFor(const IWindowHandle& handle);
    WindowData* data() const { return m_data; }

private:
    friend class WindowData;

    // Places a top-level window's frame (the Presentation Manager's coordinates).
    IWindow& placeFrame(const IRectangle& rect, FramePlacing placing);

    WindowData* m_data = nullptr;
    IWindowHandle m_handle;
    bool m_ownsWindow = false;
    bool m_autoDelete = false;
    bool m_isDesktop = false;
};
