/*
 * Serves a browser's lines by number or step by step from one page held in memory. GetLine,
 * NextLine and PrevLine load a page through loadPage only when they need another block, and
 * m_currentLine is the index within that page that the steps move from.
 */
#include "Navigator.h"

#include "IWindow.h"

CNavigator::CNavigator(IWindow* owner) : m_owner(owner)
{
    if (owner)
        m_reader.SetNotifyWindow(owner->handle());
}

CNavigator::~CNavigator()
{
    m_reader.Close();
}

bool CNavigator::loadPage(long number)
{
    if (!m_reader.LoadBlock(number, m_page))
        return false;
    m_pageNumber = number;
    if (m_page.lineCount() == 0)
        m_currentLine = -1;  // a page of a list that shrank meanwhile
    return true;
}

const char* CNavigator::GetLine(long line)
{
    if (line < 0)
        return nullptr;
    const long page = line / CFileReader::linesPerBlock;
    const int slot = static_cast<int>(line % CFileReader::linesPerBlock);
    if (page != m_pageNumber && !loadPage(page))
        return nullptr;
    // Only the last block can be short, so a slot past its lines lies beyond the list.
    if (slot >= m_page.lineCount())
        return nullptr;
    m_currentLine = slot;
    return m_page.line(slot);
}

const char* CNavigator::NextLine()
{
    if (m_pageNumber == -1) {
        if (!loadPage(0))
            return nullptr;
        m_currentLine = -1;
    }
    if (m_currentLine + 1 < m_page.lineCount())
        return m_page.line(++m_currentLine);
    if (!loadPage(m_pageNumber + 1) || m_page.lineCount() == 0)
        return nullptr;
    m_currentLine = 0;
    return m_page.line(0);
}

const char* CNavigator::PrevLine()
{
    if (m_pageNumber == -1)
        return nullptr;
    if (m_currentLine > 0)
        return m_page.line(--m_currentLine);
    if (m_pageNumber == 0 || !loadPage(m_pageNumber - 1) || m_page.lineCount() == 0)
        return nullptr;
    // Stepping back across a block boundary lands on the last line of the previous page.
    m_currentLine = m_page.lineCount() - 1;
    return m_page.line(m_currentLine);
}
