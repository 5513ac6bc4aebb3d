/*
 * Runs the area-title scan behind a modal dialog. The scan thread posts each title, and its end,
 * to the dialog's own window, where CTitleReaderHandler turns them into OnTitleFound and
 * OnScanEnded. The Cancel button, the close button and the window's close request all lead to
 * OnCancel. The scan's end and OnCancel both reach end, which waits for the thread, dismisses and
 * closes the window, and passes on a failure of the scan.
 */
#include "TitleReaderDlg.h"

#include "Navigator.h"

#include "IHandler.h"
#include "WindowMessages.h"

#include <exception>

// The scan's messages, the window's close request and its destruction.
class CTitleReaderHandler : public IHandler {
public:
    explicit CTitleReaderHandler(CTitleReaderDlg& dialog) : m_dialog(dialog) {}

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        switch (event.eventId()) {
        case CTitleListThread::titleFoundId:
            // A nonzero second parameter marks the scan's end, so a payload is looked for only on
            // title messages. Taking the payload into the unique_ptr frees the title once it has
            // been shown.
            if (event.parameter2().asUnsignedLong() != 0)
                m_dialog.OnScanEnded();
            else if (std::unique_ptr<IString> title = event.takePayload<IString>())
                m_dialog.OnTitleFound(*title);
            return true;
        case WM_CLOSE:
            m_dialog.OnCancel();
            return true;
        case WM_DESTROY:
            // The window goes with its owner, the browser, whose navigator and
            // titles the scan reads: the scan ends first.
            m_dialog.m_thread.Stop(1);
            // False lets the window's own destroy handling go on, and with setAutoDeleteObject
            // that deletes the dialog, after the scan has ended.
            return false;
        default:
            return false;
        }
    }

private:
    CTitleReaderDlg& m_dialog;
};

CTitleReaderDlg::CTitleReaderDlg(CNavigator* navigator, const CAreaHeader& header,
                                 ISortedMap<CAreaTitle, IString>* titles, IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_thread(this, navigator, header, titles),
      m_countText(countId, this),
      m_titleText(titleId, this),
      m_handler(std::make_unique<CTitleReaderHandler>(*this))
{
    m_handler->handleEventsFor(this);
    ICommandHandler::handleEventsFor(this);
    // From here on the dialog deletes itself when its window is destroyed, so its creator must not
    // delete it.
    setAutoDeleteObject();
}

CTitleReaderDlg::~CTitleReaderDlg()
{
    // The scan is stopped first, while the window and the members it posts to still exist.
    m_thread.Stop(1);
    ICommandHandler::stopHandlingEventsFor(this);
    m_handler->stopHandlingEventsFor(this);
}

unsigned long CTitleReaderDlg::showModally()
{
    // When the thread cannot start, the end message is posted at once, so the modal loop below
    // ends through OnScanEnded with 1.
    if (!m_thread.Start())
        postEvent(CTitleListThread::titleFoundId, IEventParameter1(0), IEventParameter2(1));
    // The count starts again at 0 for every showing.
    m_count = 0;
    m_countText.setText(IString::format("%ld", m_count));
    centerOnParent();
    return IFrameWindow::showModally();
}

void CTitleReaderDlg::OnTitleFound(const IString& title)
{
    ++m_count;
    m_countText.setText(IString::format("%ld", m_count));
    m_titleText.setText(title);
}

void CTitleReaderDlg::OnScanEnded()
{
    end(DID_OK);
}

void CTitleReaderDlg::OnCancel()
{
    m_thread.Stop(1);
    end(DID_CANCEL);
}

bool CTitleReaderDlg::command(ICommandEvent& event)
{
    if (event.commandId() != DID_CANCEL)
        return false;
    OnCancel();
    return true;
}

bool CTitleReaderDlg::systemCommand(ICommandEvent& event)
{
    if (event.commandId() != SC_CLOSE)
        return false;
    OnCancel();
    return true;
}

void CTitleReaderDlg::end(unsigned long result)
{
    // end can be reached twice, for instance by Cancel while the scan's end message is still
    // queued; only the first call acts.
    if (m_ended)
        return;
    m_ended = true;
    // Stop waits for the thread, so Failure below is read only once the scan can no longer change
    // it.
    m_thread.Stop(1);
    const std::exception_ptr failure = m_thread.Failure();
    dismiss(failure ? DID_CANCEL : result);
    close();
    // The failure is rethrown only after the window is closed, so the dialog is not left showing.
    if (failure)
        std::rethrow_exception(failure);
}
