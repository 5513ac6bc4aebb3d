#pragma once
// CTitleListThread: the area-title scan. On a thread of its own it reads a
// browser's list line by line through the browser's navigator, recognises the
// area-header lines that an alias's CAreaHeader describes, takes each area's
// title from the header line or from the line before or after it, and fills
// the browser's area-title set. Every title found, and the end of the scan,
// is posted to a window.
//
// Each line is fetched, examined and its title added to the set under the
// navigator mutex, which the scan releases after every line and never holds
// while it waits or yields. While the list's indexer still runs, the scan
// waits for it, so the end of the lines indexed so far is never taken for the
// end of the list.

#include "AreaHeader.h"
#include "AreaTitle.h"
#include "Thread.h"

#include "ISortedMap.h"
#include "IString.h"
#include "IWindowHandle.h"

class CNavigator;
class IWindow;

class CTitleListThread : public CThread {
public:
    // Posted to the notify window. For each title found (a title already in
    // the set included): the title as a heap IString, the message's payload,
    // which the receiver may take over. At the end of the scan, also after a
    // stop request: parameter 1 0, parameter 2 1 and no payload.
    static constexpr unsigned long titleFoundId = 0x1009;

    // notify receives the messages (it may be gone by the time they come);
    // the header is copied; the navigator and the set must outlive the run.
    CTitleListThread(IWindow* notify, CNavigator* navigator, const CAreaHeader& header,
                     ISortedMap<CAreaTitle, IString>* titles);
    // Asks a running scan to stop and waits until it has ended.
    ~CTitleListThread() override;

    // Empties the set, then scans from line 0 to the end of the list or to a
    // stop request; returns 0.
    int Run() override;

    // Whether a line is an area-header line: longer than the header's end
    // column and holding its text, anywhere (ignoring the case of A-Z) or, with
    // a start column, in the columns from there to the end column. A header
    // without text (none defined), or whose end column lies before its start
    // column, matches no line.
    static bool IsHeaderLine(const char* line, const CAreaHeader& header);
    // The title that a title line holds from the header's title column on:
    // frame characters, blanks and control bytes before it skipped, the last
    // character that is not a blank dropped (the closing frame of a boxed
    // title), then what the delimiters leave, without white space at either
    // end. Empty when the line holds no title.
    static IString TitleOf(const char* line, const CAreaHeader& header);

private:
    // The header line n has been found: its title into the set. Returns the
    // last line used, n + 1 when the title stands on the line after it.
    long takeTitle(long n, const char* headerLine);
    void waitForIndexer();
    void post(const IString& title);

    IWindowHandle m_notify;
    CNavigator* m_navigator;
    CAreaHeader m_header;
    ISortedMap<CAreaTitle, IString>* m_titles;
};
