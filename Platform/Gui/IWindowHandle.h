#pragma once
// IWindowHandle: the number by which the layer knows a window. Handles are
// never reused, so a handle kept after its window was destroyed finds nothing;
// 0 is no window. Workers keep handles and post to them (postEvent is safe from
// any thread); everything else belongs to the user-interface thread.

#include "IEventData.h"
#include "IEventPayload.h"

#include <memory>

class IWindowHandle {
public:
    IWindowHandle(unsigned long value = 0) : m_value(value) {}

    unsigned long asUnsigned() const { return m_value; }
    // True while a window with this handle exists (user-interface thread only).
    bool isValid() const;

    // Queues a message for the window; it arrives on the user-interface thread in
    // the order of posting. A message for a window that is gone is dropped.
    void postEvent(unsigned long eventId, const IEventParameter1& parameter1 = IEventParameter1(),
                   const IEventParameter2& parameter2 = IEventParameter2()) const;
    // Posts a message that owns payload (passed as parameter 2) until its dispatch
    // has ended; it is freed then unless a handler took it (IEvent::takePayload),
    // or at once when the window no longer exists.
    template <class T>
    void postEvent(unsigned long eventId, const IEventParameter1& parameter1, std::unique_ptr<T> payload) const
    {
        void* pointer = payload.get();
        postEventWithPayload(eventId, parameter1, IEventParameter2(pointer),
                             std::make_shared<IEventPayload>(std::move(payload)));
    }
    // The same with payload passed as parameter 1.
    template <class T>
    void postEvent(unsigned long eventId, std::unique_ptr<T> payload, const IEventParameter2& parameter2) const
    {
        void* pointer = payload.get();
        postEventWithPayload(eventId, IEventParameter1(pointer), parameter2,
                             std::make_shared<IEventPayload>(std::move(payload)));
    }
    // Dispatches a message at once and returns its result (user-interface thread only).
    IEventData sendEvent(unsigned long eventId, const IEventParameter1& parameter1 = IEventParameter1(),
                         const IEventParameter2& parameter2 = IEventParameter2()) const;

    friend bool operator==(const IWindowHandle& a, const IWindowHandle& b) { return a.m_value == b.m_value; }

private:
    void postEventWithPayload(unsigned long eventId, const IEventParameter1& parameter1,
                              const IEventParameter2& parameter2, std::shared_ptr<IEventPayload> payload) const;

    unsigned long m_value;
};
