#pragma once
// CFileReader: the indexer of a file list. Its thread reads the list once from
// start to end and records, for every block of 1024 lines, the byte offset of
// the block's first line; it reports its progress to a window with
// progressId messages. A page load reads one block through the index, so any
// line of a list of any size is at most one seek and one read away.
//
// Locking: the thread's access mutex guards the block index and the file. The
// indexer holds it while it counts and gives it up for a moment after every
// second block; every operation below that touches the index takes it for its
// own duration. A lookup of a block that is not indexed yet waits, without the
// mutex, until the indexer has added a block (at most a second per block) and
// fails when it is still missing.

#include "File.h"
#include "LinePage.h"
#include "Thread.h"

#include "IWindowHandle.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

class CFileReader : public CThread {
public:
    static constexpr int linesPerBlock = CLinePage::maxLines;
    // The progress message: parameter 1 the percent indexed, parameter 2 zero.
    static constexpr unsigned long progressId = 0x1003;
    CFileReader();
    ~CFileReader() override;

    // Clears the flag that lookups read as "the indexer has finished", then
    // starts the thread.
    bool Start() override;
    // Asks the indexer to stop and wakes lookups that wait for it.
    void Stop(int wait) override;
    // Indexes the open list and posts progressId with the percent
    // indexed after every second block and a last time with 100 when it ends,
    // at the real end of the file, on a read error or when asked to stop. A
    // list that is not open ends the run at once without a message. Returns 0.
    int Run() override;
    // Runs the indexing; when it throws, the index is given up and the end is
    // reported as after a read error: lookups stop waiting, and the window gets
    // its 100.
    int execute() override;

    // Closes first, then opens the list for reading while others may only read
    // it. 1 when it is open, 0 otherwise.
    virtual int Open(const char* path);
    // Stops the indexer, waits until its run has ended, closes the list and
    // drops the index.
    virtual void Close();
    virtual void Lock() { lockIndex(); }
    virtual void Unlock() { releaseAccessSem(); }
    virtual void SetNotifyWindow(const IWindowHandle& window) { m_notifyWindow = window; }
    // How far the indexer has come in percent of the file size: the start of
    // the last indexed block, 100 once the indexer has finished; 0 before the
    // first block.
    virtual int PercentRead();
    // The number of the last indexed line; 0 when nothing is indexed.
    virtual long LastLine();
    // The first line of the block that holds the byte offset; -1 when there is
    // no block yet. At the last indexed block it waits up to 300 ms once for the
    // next block while the indexer runs.
    virtual long LineOfPos(long offset);
    // The position of a line in percent of the lines indexed, rounded half up.
    virtual int LinePercent(long line);
    // The size of the list when it was opened.
    virtual long FileSize() { return m_fileSize; }

    // Reads the lines of block number into page. False, with the page
    // untouched, when the block is not indexed after waiting for it or the
    // file cannot be positioned on it.
    bool LoadBlock(long number, CLinePage& page);

    // True once the indexer is not running: never started, asked to stop, or
    // its run has ended.
    bool Finished() const { return StopRequested() || m_runEnded; }

private:
    struct Block {
        long offset;  // of the block's first line in the file
        int lines;    // 0 to linesPerBlock
    };

    // Counts the lines of the block that starts at offset into block; the
    // offset of the next block goes to nextOffset, and endOfData tells that
    // the file ended or could not be read. False when the block holds no line.
    bool countBlock(long offset, Block& block, long& nextOffset, bool& endOfData);
    void addBlock(const Block& block);
    // Takes the access mutex, counted as a waiter meanwhile, so that the
    // indexer yields the processor when it gives the mutex up.
    void lockIndex();
    void postProgress(int percent) const;
    void endRun();
    // With the access mutex held once: gives it up, waits up to timeoutMs for
    // another block or the end of the run, and takes it again.
    void waitForBlock(long timeoutMs);

    CFile m_file;
    IWindowHandle m_notifyWindow;
    std::vector<Block> m_blocks;
    bool m_opened = false;
    long m_fileSize = 0;
    std::atomic<bool> m_runEnded{true};
    std::atomic<int> m_waiters{0};

    // The indexer's own read buffer and the file offset of its first byte.
    std::vector<char> m_chunk;
    long m_chunkStart = 0;
    long m_chunkValid = 0;

    // Wakes lookups that wait for a block: counts the blocks added and runs ended.
    std::mutex m_progressGuard;
    std::condition_variable m_progress;
    unsigned long m_progressCount = 0;
};
