#pragma once
// CSearchProgressDlg: searches the lines of a browser's list for a search
// request, on a thread of its own, while a modal dialog shows how far it has
// come and offers Cancel. It walks from a start line forwards or backwards
// and stops at the first line that satisfies the request, at the end of the
// list, or when the user cancels. A hit's number goes back to the caller
// through the line number the caller passed; without a hit it is unchanged.
//
// The search examines the lines after the start line (before it, backwards),
// never the start line itself: a search over the whole list starts at -1.
// Lines are read one at a time under the line source's lock, so the browser
// stays responsive. A line not yet indexed is waited for while indexing goes
// on; the search ends when the source has no further line.

#include "IProgressIndicator.h"
#include "LineSource.h"
#include "SearchInfo.h"
#include "ThreadDlg.h"

#include <memory>

class CSearchProgressDlgHandler;

class CSearchProgressDlg : public CThreadDlg {
public:
    static constexpr unsigned long dialogId = 21;
    static constexpr unsigned long sliderId = 254;
    // Posted by the search thread: parameter 1 the line just examined,
    // parameter 2 the source's last line at that moment.
    static constexpr unsigned long updatePosId = 0x1005;
    // Posted to itself by showModally: starts the search once the modal loop runs.
    static constexpr unsigned long startThreadId = 0x1010;
    // The search thread reports its position after this many lines.
    static constexpr int updateInterval = 500;

    // info: the request (copied; slot 1 holds a term); lines: the browser's
    // lines, not owned, outliving the dialog; line: the start line, and the
    // hit line after a hit; backwards non-zero searches towards line 0.
    CSearchProgressDlg(const CSearchInfo& info, CLineSource* lines, long* line, IWindow* owner, int backwards);
    // Asks a running search to stop and waits for it to end.
    ~CSearchProgressDlg() override;

    // Runs the search and the modal loop; returns 1 when the search ended by
    // itself, with or without a hit, 2 when the user cancelled. *line is then
    // final.
    unsigned long showModally() override;

    // Moves the slider to the line's place among last + 1 lines; nothing for a
    // line outside 0 to last.
    void OnUpdate(long line, long last);
    // The search has ended: ends the dialog with its result.
    void OnSearchDone();
    // The result becomes 2; a running search is asked to stop and ends the
    // dialog when it has, otherwise the dialog ends at once.
    void OnCancel();

    void OnThreadDone() override;
    int OnClose() override;
    int Run() override;

private:
    friend class CSearchProgressDlgHandler;

    void startSearch();

    std::unique_ptr<CSearchProgressDlgHandler> m_handler;
    IProgressIndicator m_slider;
    CSearchInfo m_info;
    CLineSource* m_lines;
    long* m_line;
    long m_current;
    int m_backwards;
    bool m_ended = false;
};
