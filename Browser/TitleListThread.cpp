#include "TitleListThread.h"

#include "Navigator.h"
#include "StringFunctions.h"

#include "IWindow.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace {

// After this many lines the scan yields the processor for a while.
constexpr int linesPerPause = 1000;
constexpr std::chrono::milliseconds yieldTime{30};
// The indexer is asked once a second whether it has finished; a stop request
// is looked at more often, so that Cancel and a closing browser do not wait.
constexpr std::chrono::milliseconds indexerPoll{1000};
constexpr std::chrono::milliseconds stopPoll{50};

constexpr int titleBefore = 1;
constexpr int titleAfter = 2;

// The umlauts (code pages 437 and 850) that may begin a title.
constexpr unsigned char titleUmlauts[] = {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1};

bool BeginsTitle(unsigned char c)
{
    if (c >= 0x21 && c <= 0x7F)
        return true;
    return std::memchr(titleUmlauts, c, sizeof titleUmlauts) != nullptr;
}

}  // namespace

CTitleListThread::CTitleListThread(IWindow* notify, CNavigator* navigator, const CAreaHeader& header,
                                   ISortedMap<CAreaTitle, IString>* titles)
    : m_notify(notify ? notify->handle() : IWindowHandle()), m_navigator(navigator), m_header(header),
      m_titles(titles)
{
}

CTitleListThread::~CTitleListThread()
{
    Stop(1);
}

int CTitleListThread::Run()
{
    // The end message goes out however the run ends, so that nobody waits
    // for it in vain.
    struct EndMessage {
        IWindowHandle notify;
        ~EndMessage() { notify.postEvent(titleFoundId, IEventParameter1(0), IEventParameter2(1)); }
    } endMessage{m_notify};

    {
        CNavigatorLock lock(*m_navigator);
        m_titles->removeAll();
    }
    long line = 0;
    int examined = 0;
    while (!StopRequested()) {
        if (m_navigator->Indexing()) {
            waitForIndexer();
            continue;
        }
        {
            CNavigatorLock lock(*m_navigator);
            const char* text = m_navigator->GetLine(line);
            if (!text)
                Stop(0);
            else if (IsHeaderLine(text, m_header))
                line = takeTitle(line, text);
        }
        if (++examined == linesPerPause) {
            std::this_thread::sleep_for(yieldTime);
            examined = 0;
        }
        ++line;
    }
    return 0;
}

bool CTitleListThread::IsHeaderLine(const char* line, const CAreaHeader& header)
{
    // Without a header text no header is defined; the comparisons below
    // would take every line for one.
    if (header.HeaderText().length() == 0)
        return false;
    const long length = static_cast<long>(std::strlen(line));
    if (length <= header.EndCol())
        return false;
    if (header.StartCol() < 0)
        return StriStr(line, header.HeaderText()) != nullptr;
    // Only a hand-edited definition has an end column before its start: the
    // comparison would then take no bytes, or bytes after the line's end, and
    // find a header in every line.
    if (header.EndCol() < header.StartCol())
        return false;
    return StrniCmp(header.HeaderText(), line + header.StartCol(), header.EndCol() - header.StartCol() + 1) == 0;
}

IString CTitleListThread::TitleOf(const char* line, const CAreaHeader& header)
{
    const long column = header.TitleCol();
    if (column < 0 || static_cast<long>(std::strlen(line)) <= column)
        return IString();
    const char* from = line + column;
    // Positions from 1: the first character that may begin a title, and the
    // last one that is not a blank.
    const unsigned long length = std::strlen(from);
    unsigned long start = 1;
    while (start <= length && !BeginsTitle(static_cast<unsigned char>(from[start - 1])))
        ++start;
    unsigned long end = length;
    while (end > 0 && from[end - 1] == ' ')
        --end;
    if (end <= start)
        return IString();
    IString text(from + start - 1, end - start);

    const IString& startDelim = header.StartDelim();
    if (startDelim.length() != 0) {
        if (const unsigned long at = text.indexOf(startDelim))
            text.remove(1, at + startDelim.length());
    }
    const IString& endDelim = header.EndDelim();
    if (endDelim.length() != 0) {
        if (const unsigned long at = text.lastIndexOf(endDelim))
            text.remove(at);
    }
    return text.strip();
}

long CTitleListThread::takeTitle(long n, const char* headerLine)
{
    const char* titleLine = headerLine;
    long last = n;
    switch (m_header.TitleLine()) {
    case titleBefore:
        titleLine = n > 0 ? m_navigator->GetLine(n - 1) : nullptr;
        break;
    case titleAfter:
        last = n + 1;
        titleLine = m_navigator->GetLine(last);
        break;
    default:
        break;
    }
    if (!titleLine)
        return last;
    const IString title = TitleOf(titleLine, m_header);
    if (title.length() != 0) {
        m_titles->add(CAreaTitle(title, static_cast<int32_t>(n)));
        post(title);
    }
    return last;
}

void CTitleListThread::waitForIndexer()
{
    for (auto waited = std::chrono::milliseconds::zero(); waited < indexerPoll && !StopRequested();
         waited += stopPoll)
        std::this_thread::sleep_for(stopPoll);
}

void CTitleListThread::post(const IString& title)
{
    m_notify.postEvent(titleFoundId, std::make_unique<IString>(title), IEventParameter2(0));
}
