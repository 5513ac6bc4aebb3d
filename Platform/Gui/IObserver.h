#pragma once
// IObserver: receives the notifications of the windows it observes. An
// observer that is destroyed stops observing every window.

#include "INotificationEvent.h"

#include <vector>

class IObserver {
public:
    IObserver() = default;
    virtual ~IObserver();
    IObserver(const IObserver&) = delete;
    IObserver& operator=(const IObserver&) = delete;

    IObserver& handleNotificationsFor(IWindow& window);
    IObserver& stopHandlingNotificationsFor(IWindow& window);

protected:
    virtual IObserver& dispatchNotificationEvent(const INotificationEvent& event) = 0;

private:
    friend class WindowData;
    std::vector<class WindowData*> m_windows;
};
