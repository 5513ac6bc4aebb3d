/*
 * Handles are looked up among the live windows that WindowData keeps. Posting hands the message to
 * PostedMessages, which decides at delivery whether the window still exists. Sending dispatches at
 * once on the user-interface thread.
 */
#include "IWindowHandle.h"

#include "IWindow.h"
#include "PostedMessages.h"
#include "WindowData.h"

#include "IException.h"

bool IWindowHandle::isValid() const
{
    // A handle is valid when a live window has it; the desktop's handle is also accepted through
    // its own check.
    return WindowData::find(*this) != nullptr || *this == IWindow::desktopWindow()->handle();
}

void IWindowHandle::postEvent(unsigned long eventId, const IEventParameter1& parameter1,
                              const IEventParameter2& parameter2) const
{
    PostedMessages::post(*this, eventId, parameter1, parameter2, nullptr);
}

void IWindowHandle::postEventWithPayload(unsigned long eventId, const IEventParameter1& parameter1,
                                         const IEventParameter2& parameter2,
                                         std::shared_ptr<IEventPayload> payload) const
{
    PostedMessages::post(*this, eventId, parameter1, parameter2, std::move(payload));
}

IEventData IWindowHandle::sendEvent(unsigned long eventId, const IEventParameter1& parameter1,
                                    const IEventParameter2& parameter2) const
{
    IASSERTSTATE(PostedMessages::isUserInterfaceThread());
    IEvent event(*this, eventId, parameter1, parameter2);
    // When no window has the handle, nothing is dispatched and the caller gets the event's result
    // as constructed.
    if (WindowData* window = WindowData::find(*this))
        window->dispatch(event);
    return event.result();
}
