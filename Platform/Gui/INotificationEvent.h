#pragma once
// INotificationEvent: what a window tells its observers: a notification id,
// the window that sends it and one piece of event data.

#include "IEventData.h"

#include <cstring>

class IWindow;

// Notification ids are texts; two ids are the same when their texts are.
using INotificationId = const char*;

class INotificationEvent {
public:
    INotificationEvent(INotificationId id, IWindow& notifier, const IEventData& eventData = IEventData())
        : m_id(id), m_notifier(notifier), m_eventData(eventData) {}

    INotificationId notificationId() const { return m_id; }
    bool is(INotificationId id) const { return std::strcmp(m_id, id) == 0; }
    IWindow& notifier() const { return m_notifier; }
    const IEventData& eventData() const { return m_eventData; }

private:
    INotificationId m_id;
    IWindow& m_notifier;
    IEventData m_eventData;
};
