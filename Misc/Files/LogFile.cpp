/*
 * Lines collect in m_pending. Commit writes them while holding the AppendFile lock and releases
 * the lock at once; the destructor commits whatever is still pending.
 */
#include "LogFile.h"

namespace {

const char* const lineEnd = "\r\n";

}  // namespace

CLogFile::CLogFile(const char* name)
{
    if (name)
        m_file.open(name);
}

CLogFile::~CLogFile()
{
    Commit();
}

int CLogFile::AddLine(const char* text)
{
    if (!IsOpen())
        return 0;
    m_pending += IString("  ") + (text ? text : "") + lineEnd;
    return 1;
}

int CLogFile::EndSection()
{
    if (!IsOpen())
        return 0;
    m_pending += lineEnd;
    return 1;
}

int CLogFile::Commit()
{
    const IString text = m_pending;
    m_pending = IString();
    if (!IsOpen())
        return 0;
    // An empty batch returns 1 without taking the lock.
    if (text.length() == 0)
        return 1;
    if (!m_file.lock())
        return 0;
    const bool written = m_file.appendLines(text);
    // Others may add their requests now; the next commit locks again.
    m_file.unlock();
    return written ? 1 : 0;
}
