#include "ThreadDlg.h"

#include "WindowMessages.h"

// Passes the window's close request and the thread's end to the dialog.
class CThreadDlgHandler : public IHandler {
public:
    explicit CThreadDlgHandler(CThreadDlg& dialog) : m_dialog(dialog) {}

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        switch (event.eventId()) {
        case WM_CLOSE:
            // OnClose either keeps the dialog or has ended it itself: nothing
            // is left for the default processing.
            m_dialog.OnClose();
            return true;
        case CThreadDlg::threadDoneId:
            m_dialog.ThreadDone();
            return true;
        default:
            return false;
        }
    }

private:
    CThreadDlg& m_dialog;
};

CThreadDlg::CThreadDlg(unsigned long dialogId, IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), desktopWindow(), owner, IFrameWindow::dialogResource),
      m_handler(std::make_unique<CThreadDlgHandler>(*this))
{
    m_handler->handleEventsFor(this);
    ICommandHandler::handleEventsFor(this);
}

CThreadDlg::~CThreadDlg()
{
    {
        IResourceLock lock(m_lock);
        m_alive = 0;
    }
    Stop(0);
    ICommandHandler::stopHandlingEventsFor(this);
    m_handler->stopHandlingEventsFor(this);
    // The thread may still be inside execute, about to look at the lock and
    // the alive flag: both must outlive it.
    Stop(1);
    join();
}

unsigned long CThreadDlg::showModally()
{
    m_failureReported = false;
    if (!Start())
        postEvent(threadDoneId);  // nothing runs: end the dialog as an ended run would
    return IFrameWindow::showModally();
}

void CThreadDlg::OnThreadDone()
{
    End();
}

int CThreadDlg::OnClose()
{
    if (isStarted()) {
        if (!m_closeRequested) {
            m_closeRequested = 1;
            Stop(0);
        }
        return 1;
    }
    const std::exception_ptr failure = UnreportedFailure();
    End();
    if (failure)
        std::rethrow_exception(failure);
    return 0;
}

int CThreadDlg::execute()
{
    const int result = RunCaught();
    if (Failure())
        SetResult(2);
    PostToDialog(threadDoneId);
    Finish(result);
    return 0;
}

void CThreadDlg::ThreadDone()
{
    // The run posts its end just before it leaves; what is left of it never
    // waits for this thread, so the dialog ends only once the run is over.
    join();
    if (!Failure()) {
        OnThreadDone();
        return;
    }
    // The work's own end would read what the failed run left half made.
    const std::exception_ptr failure = UnreportedFailure();
    End();
    if (failure)
        std::rethrow_exception(failure);
}

std::exception_ptr CThreadDlg::UnreportedFailure()
{
    if (m_failureReported)
        return nullptr;
    m_failureReported = Failure() != nullptr;
    return Failure();
}

int CThreadDlg::Run()
{
    return 0;
}

bool CThreadDlg::command(ICommandEvent& event)
{
    if (event.commandId() != DID_CANCEL)
        return false;
    // A Cancel that nobody else took would end the dialog while its work
    // still runs, and the owner would read results not yet there.
    OnClose();
    return true;
}

bool CThreadDlg::systemCommand(ICommandEvent& event)
{
    if (event.commandId() != SC_CLOSE)
        return false;
    OnClose();
    return true;
}

void CThreadDlg::PostToDialog(unsigned long eventId, const IEventParameter1& parameter1,
                              const IEventParameter2& parameter2)
{
    IResourceLock lock(m_lock);
    if (m_alive)
        postEvent(eventId, parameter1, parameter2);
}

void CThreadDlg::End()
{
    if (m_ended)
        return;
    m_ended = true;
    dismiss(static_cast<unsigned long>(m_dialogResult.load()));
    close();
}
