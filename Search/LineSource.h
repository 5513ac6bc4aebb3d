#pragma once
// CLineSource: the lines of one file list as a search over them reads them.
// The browser's navigator provides them; the search library only sees this
// interface, so it needs nothing of the browser library.
//
// A reader takes the lock around every GetLine and for as long as it uses the
// returned text. Implementations take any lock of their own only inside the
// calls, never the other way round, so the order is always this lock first.

class CLineSource {
public:
    virtual ~CLineSource() = default;

    // The text of a line counted from 0 (NUL-terminated, at most 128 bytes,
    // without its line end), valid until the next GetLine and only while the
    // lock is held; null when the line is negative, does not exist or cannot
    // be read. A line beyond those indexed so far is waited for a bounded time
    // while indexing goes on, and is null when it is still missing then.
    virtual const char* GetLine(long line) = 0;
    // The number of the last line indexed so far; 0 when none is.
    virtual long LastLine() = 0;
    // True while the list is still being indexed, so that a line missing now
    // may come later; false once indexing has ended (or never started).
    virtual bool Indexing() = 0;
    // Wait without limit for the lock / release it; 1 on success, 0 when the
    // request failed.
    virtual int Lock() = 0;
    virtual int Unlock() = 0;
};

// Holds a line source's lock for its lifetime, so that a search that throws
// does not leave the browser's page loads blocked behind it.
class CLineSourceLock {
public:
    explicit CLineSourceLock(CLineSource& lines) : m_lines(lines) { m_lines.Lock(); }
    ~CLineSourceLock() { m_lines.Unlock(); }
    CLineSourceLock(const CLineSourceLock&) = delete;
    CLineSourceLock& operator=(const CLineSourceLock&) = delete;

private:
    CLineSource& m_lines;
};
