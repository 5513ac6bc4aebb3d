#pragma once
// CMainWindowExceptionFn: the process's answer to an exception that escaped
// the handling of an event in any window: the main window shows it in a
// message box and the program goes on.

#include "IWindow.h"

class CMainWindow;

class CMainWindowExceptionFn : public IWindow::ExceptionFn {
public:
    explicit CMainWindowExceptionFn(CMainWindow* window) : m_window(window) {}

    // Always handled.
    bool handleException(IException& exception, IEvent& event) override;

private:
    CMainWindow* m_window;
};
