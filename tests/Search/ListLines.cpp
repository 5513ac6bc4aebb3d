/*
 * Serves fixed lines through CLineSource for search tests. The constructor counts every line as
 * indexed; StartIndexing resets the count and a thread raises it block by block under
 * m_indexMutex, waking GetLine, which waits up to m_wait for its line and otherwise returns
 * nullptr. GetLine also records each request and flags calls made outside Lock.
 */
#include "ListLines.h"

#include <chrono>
#include <new>

namespace {

constexpr size_t maxLineLength = 128;

}  // namespace

ListLines::ListLines(std::vector<std::string> lines)
    : m_lines(std::move(lines)), m_indexedCount(static_cast<long>(m_lines.size()))
{
}

ListLines::~ListLines()
{
    // Joins the indexer, which captures this, before the members it uses are destroyed.
    WaitIndexed();
}

void ListLines::StartIndexing(long blockLines, std::chrono::microseconds pause, std::chrono::microseconds wait)
{
    m_wait = wait;
    {
        std::lock_guard<std::mutex> guard(m_indexMutex);
        m_indexedCount = 0;
        m_indexing = true;
    }
    m_indexer = std::thread([this, blockLines, pause] {
        const long total = static_cast<long>(m_lines.size());
        for (long done = 0; done < total;) {
            std::this_thread::sleep_for(pause);
            // E.g. 10 lines in blocks of 4 are indexed as 4, then 8, then 10.
            done = std::min(total, done + blockLines);
            std::lock_guard<std::mutex> guard(m_indexMutex);
            m_indexedCount = done;
            m_indexed.notify_all();
        }
        std::lock_guard<std::mutex> guard(m_indexMutex);
        // Clearing m_indexing releases waiters on lines past the end at once instead of after
        // m_wait.
        m_indexing = false;
        m_indexed.notify_all();
    });
}

void ListLines::WaitIndexed()
{
    if (m_indexer.joinable())
        m_indexer.join();
}

const char* ListLines::GetLine(long line)
{
    // Only the first fetch after the outermost Lock passes; a second one, or any without the lock,
    // flags misuse.
    if (m_lockDepth.load() == 0 || ++m_fetchedUnderLock > 1)
        m_misused = true;
    m_asked.push_back(line);
    if (m_delay.count())
        std::this_thread::sleep_for(m_delay);
    if (line == m_failAt)
        throw std::bad_alloc();
    if (line < 0)
        return nullptr;
    {
        std::unique_lock<std::mutex> guard(m_indexMutex);
        m_indexed.wait_for(guard, m_wait, [&] { return line < m_indexedCount || !m_indexing; });
        if (line >= m_indexedCount)
            return nullptr;
    }
    // The returned pointer stays valid until the next GetLine overwrites m_text.
    m_text = m_lines[static_cast<size_t>(line)].substr(0, maxLineLength);
    return m_text.c_str();
}

long ListLines::LastLine()
{
    std::lock_guard<std::mutex> guard(m_indexMutex);
    // E.g. 5 indexed lines give 4; none gives 0.
    return m_indexedCount == 0 ? 0 : m_indexedCount - 1;
}

bool ListLines::Indexing()
{
    std::lock_guard<std::mutex> guard(m_indexMutex);
    return m_indexing;
}

int ListLines::Lock()
{
    m_lock.lock();
    if (m_lockDepth++ == 0)
        m_fetchedUnderLock = 0;
    return 1;
}

int ListLines::Unlock()
{
    --m_lockDepth;
    m_lock.unlock();
    return 1;
}

std::vector<long> ListLines::Asked() const
{
    return m_asked;
}

std::vector<std::string> NumberedLines(long count, const std::vector<std::pair<long, std::string>>& special)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i)
        lines.push_back("FILE" + std::to_string(i) + ".ZIP  1234  line " + std::to_string(i));
    for (const auto& [number, text] : special)
        lines[static_cast<size_t>(number)] = text;
    return lines;
}
