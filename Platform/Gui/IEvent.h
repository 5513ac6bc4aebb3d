#pragma once
// IEvent: one window message as handlers see it: the window it is for, the
// message number, two parameters and a result. A posted message may carry a
// heap object (its payload, also given as one of the parameters): the message owns it
// until its dispatch has ended and then frees it, unless a handler took it
// over with takePayload. A message for a window that is gone frees its payload
// without being dispatched.

#include "IEventData.h"
#include "IEventPayload.h"
#include "IWindowHandle.h"

#include <memory>

class IWindow;

class IEvent {
public:
    IEvent(const IWindowHandle& handle, unsigned long eventId,
           const IEventParameter1& parameter1 = IEventParameter1(),
           const IEventParameter2& parameter2 = IEventParameter2());

    // The window the message is dispatched to; null when no object wraps it.
    IWindow* window() const;
    const IWindowHandle& handle() const { return m_handle; }
    unsigned long eventId() const { return m_eventId; }
    const IEventParameter1& parameter1() const { return m_parameter1; }
    const IEventParameter2& parameter2() const { return m_parameter2; }

    const IEventData& result() const { return m_result; }
    IEvent& setResult(const IEventData& result) { m_result = result; return *this; }

    bool hasPayload() const { return m_payload && m_payload->object(); }
    // Takes the payload over; null when there is none or another handler has it.
    template <class T>
    std::unique_ptr<T> takePayload() { return std::unique_ptr<T>(m_payload ? static_cast<T*>(m_payload->release()) : nullptr); }
    void setPayload(std::shared_ptr<IEventPayload> payload) { m_payload = std::move(payload); }

private:
    IWindowHandle m_handle;
    unsigned long m_eventId;
    IEventParameter1 m_parameter1;
    IEventParameter2 m_parameter2;
    IEventData m_result;
    // Shared by the copies that handlers make, so a take through any of them counts.
    std::shared_ptr<IEventPayload> m_payload;
};
