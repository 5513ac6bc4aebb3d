#pragma once
// CNavigator: the line cache of a browser. It owns the list's indexer
// (CFileReader) and one page in memory: the lines of one block of 1024. Any
// line is served by number, loading its page through the block index, and the
// lines around the current one step by step.
//
// Several threads read one navigator: the browser view, the area-title scanner
// and the search thread. Its operations do not lock by themselves: a caller
// takes the navigator mutex (requestMutex, or a CNavigatorLock) before its
// first line access and releases it when it no longer uses the texts. A line
// text points into the page and stays valid only until the next GetLine,
// NextLine or PrevLine on the same navigator. The navigator mutex is always
// taken before the indexer's access mutex, which the reader operations take
// inside. The search reads the lines through CLineSource, whose lock is the
// navigator mutex.

#include "FileReader.h"
#include "LineSource.h"

#include "IMutexSem.h"

class IWindow;

class CNavigator : public CLineSource {
public:
    // Progress of the indexer goes to the owner's window when there is one.
    explicit CNavigator(IWindow* owner);
    // Closes the list, waiting for the indexer.
    ~CNavigator() override;
    CNavigator(const CNavigator&) = delete;
    CNavigator& operator=(const CNavigator&) = delete;

    // The text of a line (counted from 0); null for a negative number, a line
    // beyond the list, or one whose block is not indexed after waiting for it.
    // A line found becomes the current line.
    const char* GetLine(long line) override;
    // The line after the current one, which it becomes; null at the end of the
    // list. On a navigator without a page, line 0.
    virtual const char* NextLine();
    // The line before the current one, which it becomes; null before line 0 or
    // without a page.
    virtual const char* PrevLine();
    // Stores the owner; the indexer keeps reporting where it reported.
    virtual void SetOwner(IWindow* owner) { m_owner = owner; }
    virtual int PercentRead() { return m_reader.PercentRead(); }
    long LastLine() override { return m_reader.LastLine(); }
    virtual long LineOfPos(long offset) { return m_reader.LineOfPos(offset); }
    virtual int LinePercent(long line) { return m_reader.LinePercent(line); }
    virtual long FileSize() { return m_reader.FileSize(); }
    // Opens the list for indexing (the caller starts the indexer, Reader().Start());
    // non-zero when the file is open.
    virtual int Open(const char* path) { return m_reader.Open(path); }
    // Stops the indexer, closes the list and drops the index.
    virtual void Close() { m_reader.Close(); }

    // The navigator mutex, with the semantics of an OS/2 mutex: its owner may
    // take it again. Waits without limit; 1 on success.
    int requestMutex() { return m_mutex.request(IMutexSem::indefiniteWait) ? 1 : 0; }
    int releaseMutex() { return m_mutex.release() ? 1 : 0; }

    // CLineSource: the lock is the navigator mutex.
    bool Indexing() override { return !m_reader.Finished(); }
    int Lock() override { return requestMutex(); }
    int Unlock() override { return releaseMutex(); }

    CFileReader& Reader() { return m_reader; }
    IWindow* Owner() const { return m_owner; }

private:
    // Loads block number into the page; the page number then names it.
    bool loadPage(long number);

    CLinePage m_page;
    IWindow* m_owner;
    int m_currentLine = 0;   // the current line's index in the page, -1 before the first
    long m_pageNumber = -1;  // block held by the page, -1 for none
    CFileReader m_reader;
    IMutexSem m_mutex;
};

// Holds a navigator's mutex for its lifetime.
class CNavigatorLock {
public:
    explicit CNavigatorLock(CNavigator& navigator) : m_navigator(navigator) { m_navigator.requestMutex(); }
    ~CNavigatorLock() { m_navigator.releaseMutex(); }
    CNavigatorLock(const CNavigatorLock&) = delete;
    CNavigatorLock& operator=(const CNavigatorLock&) = delete;

private:
    CNavigator& m_navigator;
};
