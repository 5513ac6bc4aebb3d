#pragma once
// CThreadDlg: a modal dialog that runs a thread. Showing it starts the
// thread; the thread's end closes it with the result the work chose (2 when
// the work chose none). A close request while the thread runs asks the thread
// to stop, once, and keeps the dialog open until the thread has ended; the
// user-interface thread never waits for the work. When the work ends with an
// exception, the dialog ends with 2 and the exception goes on from the
// dialog's event handling on the user-interface thread, to the process's
// exception function that shows it.

#include "ICommandHandler.h"
#include "IFrameWindow.h"
#include "IResource.h"
#include "Thread.h"

#include <atomic>
#include <exception>
#include <memory>

class CThreadDlgHandler;

class CThreadDlg : public IFrameWindow, public ICommandHandler, public CThread {
public:
    // Posted by the thread to its dialog when the work has ended.
    static constexpr unsigned long threadDoneId = 0x1007;

    // The dialog template of the user resource library, with the desktop as
    // parent and owner as owner.
    CThreadDlg(unsigned long dialogId, IWindow* owner);
    // Waits until the thread has left the dialog for good. A subclass whose
    // Run uses its own members calls Stop(1) in its own destructor first.
    ~CThreadDlg() override;

    // Starts the thread and runs the modal loop; returns the dialog result
    // with which the dialog ended.
    unsigned long showModally() override;
    // On the user-interface thread when the thread has ended: ends the dialog
    // with the dialog result.
    virtual void OnThreadDone();
    // A close request (window close, the system menu's Close, Escape or a
    // Cancel button no one else handles). While the thread runs, asks it once
    // to stop and returns 1: the dialog stays. Otherwise ends the dialog with
    // the dialog result and returns 0, or throws the run's failure.
    virtual int OnClose();
    // Called by the work, on its thread, before Run returns.
    virtual void SetResult(int result) { m_dialogResult = result; }

    int execute() override;
    int Run() override;

protected:
    bool command(ICommandEvent& event) override;
    bool systemCommand(ICommandEvent& event) override;

    // Posts a message to the dialog from the thread, unless the dialog is
    // being destroyed.
    void PostToDialog(unsigned long eventId, const IEventParameter1& parameter1 = IEventParameter1(),
                      const IEventParameter2& parameter2 = IEventParameter2());

private:
    friend class CThreadDlgHandler;

    // The thread's end has arrived: OnThreadDone, or the failure.
    void ThreadDone();
    // The failure of the ended run the first time it is asked for, else null.
    std::exception_ptr UnreportedFailure();
    void End();

    std::atomic<int> m_dialogResult{2};
    IPrivateResource m_lock;
    int m_alive = 1;
    int m_closeRequested = 0;
    bool m_ended = false;
    bool m_failureReported = false;
    std::unique_ptr<CThreadDlgHandler> m_handler;
};
