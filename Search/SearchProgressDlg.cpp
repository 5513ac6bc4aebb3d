/*
 * Shows a slider while a worker thread steps through a line source from the cursor line, forward
 * or backward, until the search terms match a line or the lines run out. The start is posted
 * before the modal loop, so the thread starts once the dialog runs. The thread reports its
 * position by posted events, which the handler turns into slider moves. A hit is written to the
 * caller's line, and closing the dialog sets the result to DID_CANCEL.
 */
#include "SearchProgressDlg.h"

#include "FileNameOfLine.h"
#include "IHelpWindow.h"
#include "SearchTerms.h"
#include "WindowMessages.h"

#include <chrono>
#include <new>
#include <thread>

namespace {

// Ticks run 0 to 20, 5 percent apart; the labels at 0, 5, 10, 15 and 20 read 0, 25, 50, 75 and
// 100.
constexpr unsigned long sliderTicks = 21;
constexpr unsigned long sliderTickLength = 6;
// Every fifth tick carries its percentage.
constexpr unsigned long labelledTickStep = 5;
// How long the search lets the indexer go on before it asks for a line that
// was missing again.
constexpr std::chrono::milliseconds indexerWait{20};

// a * 100 / b and the like, rounded half up, for a non-negative and b > 0.
long RoundedQuotient(long dividend, long divisor)
{
    const long quotient = dividend / divisor;
    // For 700 / 8 the quotient is 87 and the remainder 4; since 8 >= 8, the result is 88.
    return 2 * (dividend % divisor) >= divisor ? quotient + 1 : quotient;
}

}  // namespace

// The position reports of the search thread and the start of the search.
class CSearchProgressDlgHandler : public IHandler {
public:
    explicit CSearchProgressDlgHandler(CSearchProgressDlg& dialog) : m_dialog(dialog) {}

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        switch (event.eventId()) {
        case CSearchProgressDlg::updatePosId:
            m_dialog.OnUpdate(event.parameter1().asLong(), event.parameter2().asLong());
            return true;
        case CSearchProgressDlg::startThreadId:
            m_dialog.startSearch();
            return true;
        default:
            return false;
        }
    }

private:
    CSearchProgressDlg& m_dialog;
};

CSearchProgressDlg::CSearchProgressDlg(const CSearchInfo& info, CLineSource* lines, long* line, IWindow* owner,
                                       int backwards)
    : CThreadDlg(dialogId, owner),
      m_handler(std::make_unique<CSearchProgressDlgHandler>(*this)),
      m_slider(sliderId, this),
      m_info(info),
      m_lines(lines),
      m_line(line),
      m_current(*line),
      m_backwards(backwards)
{
    SetResult(DID_OK);
    m_handler->handleEventsFor(this);
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);
    centerOnParent();
    m_slider.setTicks(sliderTicks).setTickLength(sliderTickLength);
    for (unsigned long tick = 0; tick < sliderTicks; tick += labelledTickStep)
        m_slider.setTickText(tick, IString(tick * 100 / (sliderTicks - 1)));
    // Shows the first line the search will read, one past the cursor in its direction.
    OnUpdate(m_current + (m_backwards ? -1 : 1), m_lines->LastLine());
}

CSearchProgressDlg::~CSearchProgressDlg()
{
    Stop(1);
    m_handler->stopHandlingEventsFor(this);
}

unsigned long CSearchProgressDlg::showModally()
{
    postEvent(startThreadId);
    return IFrameWindow::showModally();
}

void CSearchProgressDlg::startSearch()
{
    // A start that arrives after the dialog was closed or the search ended starts nothing.
    if (m_ended)
        return;
    if (!Start())
        postEvent(threadDoneId);  // nothing runs: end the dialog as an ended search would
}

void CSearchProgressDlg::OnUpdate(long line, long last)
{
    if (line < 0 || line > last)
        return;
    const long percent = RoundedQuotient(line * 100, last + 1);
    m_slider.moveArmToTick(static_cast<unsigned long>(RoundedQuotient(percent * (sliderTicks - 1), 100)));
}

void CSearchProgressDlg::OnSearchDone()
{
    m_ended = true;
    CThreadDlg::OnThreadDone();
}

void CSearchProgressDlg::OnCancel()
{
    OnClose();
}

void CSearchProgressDlg::OnThreadDone()
{
    OnSearchDone();
}

int CSearchProgressDlg::OnClose()
{
    SetResult(DID_CANCEL);
    const int kept = CThreadDlg::OnClose();
    // Only a close that was not kept marks the search ended.
    if (!kept)
        m_ended = true;
    return kept;
}

int CSearchProgressDlg::Run()
{
    const long direction = m_backwards ? -1 : 1;
    std::unique_ptr<CSearchTerms> terms;
    try {
        terms = std::make_unique<CSearchTerms>(m_info);
    } catch (const std::bad_alloc&) {
        // Without terms the run ends at once, leaving the caller's line as it was.
        return 0;
    }
    const bool fileNamesOnly = m_info.Flags() & CSearchInfo::fileNames;
    char fileName[fileNameBufferSize];
    int counter = 0;
    while (!StopRequested()) {
        m_current += direction;
        bool waitForIndexer = false;
        {
            CLineSourceLock lock(*m_lines);
            // While indexing goes on, a missing line may only not be indexed yet:
            // the search must not take that for the end of the list.
            const bool mayCome = m_current >= 0 && m_lines->Indexing();
            const char* text = m_lines->GetLine(m_current);
            if (!text && mayCome) {
                // The step is undone so that the same line is asked for again after the wait.
                m_current -= direction;
                waitForIndexer = true;
            } else if (!text) {
                // With no more lines the loop ends and the caller's line is left untouched.
                Stop(0);
            } else {
                if (fileNamesOnly)
                    text = FileNameOfLine(text, fileName);
                if (terms->check(text)) {
                    Stop(0);
                    *m_line = m_current;
                } else if (counter == updateInterval) {
                    PostToDialog(updatePosId, m_current, m_lines->LastLine());
                    counter = 0;
                }
            }
        }
        if (waitForIndexer) {
            // Sleeps after the lock is released, so the indexer can take it meanwhile.
            std::this_thread::sleep_for(indexerWait);
            continue;
        }
        // Only lines actually read count toward the next position report.
        ++counter;
    }
    return 0;
}
