/*
 * Stores a message's names, addresses, subject, written and arrival stamps and text lines; the
 * setters return the message so that calls chain. The text comes back with each line ended by a
 * CR, either cut per line for display through GetText or whole with a closing NUL for storage
 * through storedText.
 */
#include "Mail.h"


namespace {

constexpr unsigned long maxShownLineLength = 127;
constexpr char lineEnd = '\r';

}  // namespace

CMail::CMail() = default;

CMail::~CMail() = default;

int CMail::AddLine(const char* text)
{
    m_text.emplace_back(text);
    return 1;
}

CMail& CMail::DeleteText()
{
    m_text.clear();
    return *this;
}

IString& CMail::GetText(IString& text) const
{
    // subString counts from 1, so a line of 200 bytes keeps bytes 1 to 127; the text passed in is
    // appended to, not replaced.
    for (const IString& line : m_text)
        text += (line.length() > maxShownLineLength ? line.subString(1, maxShownLineLength) : line) + lineEnd;
    return text;
}

IString CMail::storedText() const
{
    IString text;
    for (const IString& line : m_text)
        text += line + lineEnd;
    // Unlike GetText, lines are stored uncut.
    return text + IString('\0');
}

CMail& CMail::SetPath(const char* path)
{
    m_path = path;
    return *this;
}

CMail& CMail::SetToName(const char* name)
{
    m_toName = name;
    return *this;
}

CMail& CMail::SetFromName(const char* name)
{
    m_fromName = name;
    return *this;
}

CMail& CMail::SetSubject(const char* subject)
{
    m_subject = subject;
    return *this;
}

CMail& CMail::SetTimeWritten(const ITime& time)
{
    m_timeWritten = time;
    return *this;
}

CMail& CMail::SetDateWritten(const IDate& date)
{
    m_dateWritten = date;
    return *this;
}

CMail& CMail::SetOrigAddr(const CFidoAddr& addr)
{
    m_origAddr = addr;
    return *this;
}

CMail& CMail::SetDestAddr(const CFidoAddr& addr)
{
    m_destAddr = addr;
    return *this;
}

void CMail::setArrived(const IDate& date, const ITime& time)
{
    m_dateArrived = date;
    m_timeArrived = time;
}
