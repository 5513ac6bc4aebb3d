#pragma once
// ListLines: a file list's lines served the way the browser's navigator
// serves them to a search: one lock, lines cut after 128 bytes, and an
// indexer thread that makes the lines available block by block, so that a
// line beyond the indexed ones is waited for (one second at most) and then
// missing. It records how the search used it.

#include "LineSource.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ListLines : public CLineSource {
public:
    explicit ListLines(std::vector<std::string> lines);
    ~ListLines() override;

    // Makes blockLines more lines available every pause, on a thread of its
    // own; until then no line is indexed. A line not indexed yet is waited for
    // up to wait (the navigator waits a second).
    void StartIndexing(long blockLines, std::chrono::microseconds pause,
                       std::chrono::microseconds wait = std::chrono::seconds(1));
    // Waits for the indexer.
    void WaitIndexed();

    const char* GetLine(long line) override;
    long LastLine() override;
    bool Indexing() override;
    int Lock() override;
    int Unlock() override;

    // The lines asked for, in order.
    std::vector<long> Asked() const;
    // A line was asked for without the lock, or the lock was still held by
    // someone when a line was fetched a second time under one lock.
    bool Misused() const { return m_misused; }
    // Makes each GetLine take this long.
    void SetDelay(std::chrono::microseconds delay) { m_delay = delay; }
    // Makes GetLine of this line throw, as a reader that runs out of memory does.
    void FailAt(long line) { m_failAt = line; }
    // Someone holds the lock now.
    bool Locked() const { return m_lockDepth.load() > 0; }

private:
    std::vector<std::string> m_lines;
    std::recursive_mutex m_lock;
    std::atomic<int> m_lockDepth{0};
    int m_fetchedUnderLock = 0;
    mutable std::mutex m_indexMutex;
    std::condition_variable m_indexed;
    long m_indexedCount;
    bool m_indexing = false;
    std::thread m_indexer;
    std::vector<long> m_asked;
    std::atomic<bool> m_misused{false};
    std::chrono::microseconds m_delay{0};
    std::optional<long> m_failAt;
    std::chrono::microseconds m_wait{std::chrono::seconds(1)};
    std::string m_text;
};

// count lines "line <n>" with the given lines replaced.
std::vector<std::string> NumberedLines(long count, const std::vector<std::pair<long, std::string>>& special = {});
