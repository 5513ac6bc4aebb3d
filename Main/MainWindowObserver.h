#pragma once
// CMainWindowObserver: hears the main frame close, so that the alias
// container can shut down before the frame is destroyed.

#include "IObserver.h"

class CMainWindow;

class CMainWindowObserver : public IObserver {
public:
    explicit CMainWindowObserver(CMainWindow* window) : m_window(window) {}

protected:
    IObserver& dispatchNotificationEvent(const INotificationEvent& event) override;

private:
    CMainWindow* m_window;
};
